# em5: set-up, build, run and test on Debian 12.
#   make run   installs missing packages, builds, starts the program
#   make test  installs missing packages, builds, runs every test through ctest, then builds the
#              toolkit-free core and its tests with emscripten (make wasm) and runs those under Node.js,
#              then builds the page (make web) and runs its tests in Debian's headless Chromium
#   make web   the same set-up, then the page in build-web/em5-web/: index.html, em5.js, em5.css
#   make package  the same set-up, then the Debian package build-package/em5_*.deb, checked by lintian
# The builds of run, test, sanitize and fuzz treat warnings as errors (WERROR=OFF lets them pass).

BUILD_DIR ?= build
PACKAGE_DIR ?= build-package
WASM_DIR ?= build-wasm
WEB_DIR ?= build-web
PACKAGES := cmake g++ make clang qt6-base-dev libxlsxwriter-dev libssl-dev python3-jsonschema python3-openpyxl \
            qt6-translations-l10n libgtest-dev libgmock-dev libbenchmark-dev \
            fonts-liberation2 fonts-dejavu-core xvfb xauth poppler-utils time \
            libqcustomplot-dev qt6-svg-dev librsvg2-bin dpkg-dev libqt6sql6-sqlite \
            lintian desktop-file-utils libxml2-utils appstream clang-tidy zsh fish libfmt-dev \
            emscripten nodejs googletest chromium chromium-driver \
            postgresql libqt6sql6-psql
JOBS := $(shell nproc)
WERROR ?= ON

.PHONY: all setup configure build run test wasm web web-test package bench sanitize fuzz lint mutants clean

all: build

setup:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	  else \
	    echo "Missing packages:$$missing"; \
	    echo "Run: sudo apt-get update && sudo apt-get install -y$$missing"; \
	    exit 1; \
	  fi; \
	fi

configure: setup
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DEM5_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@$(BUILD_DIR)/bin/em5

test: build wasm web
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	@cd $(WASM_DIR) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory web-test

# The toolkit-free core and its GoogleTest suites as WebAssembly, with
# Debian's emscripten and GoogleTest built from Debian's sources (package
# googletest), in $(WASM_DIR); ctest runs them under Node.js.
wasm: setup
	@emcmake cmake -S . -B $(WASM_DIR) -DCMAKE_BUILD_TYPE=Release -DEM5_WITH_QT=OFF -DEM5_WERROR=$(WERROR) >/dev/null
	@cmake --build $(WASM_DIR) -j $(JOBS)

# The page: the module (web/module, the screen model and em5-cli's listings
# built with emscripten in $(WASM_DIR)) bundled with the page's TypeScript
# by esbuild into $(WEB_DIR)/em5-web/, which opens from disk as it is. The
# npm packages come from web/package-lock.json (npm ci).
web: setup
	@emcmake cmake -S . -B $(WASM_DIR) -DCMAKE_BUILD_TYPE=Release -DEM5_WITH_QT=OFF -DEM5_WERROR=$(WERROR) >/dev/null
	@cmake --build $(WASM_DIR) -j $(JOBS) --target em5-web-module
	@cd web && npm ci --no-audit --no-fund --loglevel=error
	@node web/build.mjs $(WASM_DIR)/web $(WEB_DIR)

# The page's checks and its end-to-end tests in Debian's Chromium, headless,
# against em5-cli of $(BUILD_DIR); the screenshots into $(WEB_DIR)/screenshots.
web-test:
	@cd web && npx --no-install tsc --noEmit -p . && npx --no-install biome check --error-on-warnings
	@EM5_CLI=$(CURDIR)/$(BUILD_DIR)/bin/em5-cli EM5_SAMPLES=$(CURDIR)/$(BUILD_DIR)/samples \
	  EM5_PAGE=$(CURDIR)/$(WEB_DIR)/em5-web EM5_SCREENSHOTS=$(CURDIR)/$(WEB_DIR)/screenshots \
	  node --test $(WEB_DIR)/tests/*.test.mjs

# The Debian package, left in $(PACKAGE_DIR): a Release build of the
# installed files alone, with the distribution's build flags as
# dpkg-buildflags gives them with every hardening feature on (FORTIFY, the
# stack protector, -z relro -z now), then CPack; lintian must report no
# error and no warning.
PACKAGE_FLAGS := DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
package: setup
	@cmake -S . -B $(PACKAGE_DIR) -DCMAKE_BUILD_TYPE=Release -DEM5_TESTS=OFF \
	  -DCMAKE_CXX_FLAGS="$$($(PACKAGE_FLAGS) CPPFLAGS) $$($(PACKAGE_FLAGS) CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(PACKAGE_FLAGS) LDFLAGS)" >/dev/null
	@cmake --build $(PACKAGE_DIR) -j $(JOBS)
	@rm -f $(PACKAGE_DIR)/em5_*.deb
	@cd $(PACKAGE_DIR) && cpack
	@lintian --fail-on error,warning --display-info $(PACKAGE_DIR)/em5_*.deb

bench: build web
	@for b in $(BUILD_DIR)/bin/bench_*; do $$b; done
	@bench/whole_process.sh $(BUILD_DIR)/bin
	@bench/report_whole_ring.sh $(BUILD_DIR)
	@bench/fleet_scan.sh $(BUILD_DIR)/bin
	@bench/fleet_server.sh $(BUILD_DIR)/bin
	@node bench/web_page.mjs $(BUILD_DIR) $(WEB_DIR)

# The toolkit-free libraries and their tests under AddressSanitizer and UBSan.
sanitize: setup
	@cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DEM5_SANITIZE=ON -DEM5_WITH_QT=OFF \
	  -DEM5_WERROR=$(WERROR) >/dev/null
	@cmake --build build-sanitize -j $(JOBS)
	@cd build-sanitize && ctest --output-on-failure -j $(JOBS)

# Coverage-guided fuzzing (clang, libFuzzer): every target in turn for
# FUZZ_SECONDS, from a seed corpus cut from the sample images, with inputs of
# any length up to the target's longest (-len_control=0). Under the
# sanitizers the targets of one frame, the records and the blocks run some
# ten thousand inputs a second, the slice of the ring hundreds to thousands
# (by its length), the whole ring's about ten.
FUZZ_TARGETS := frame_fuzz record_fuzz block_fuzz ring_slice_fuzz whole_ring_fuzz
FUZZ_SECONDS ?= 60
# The longest input of each target: what it lays on the image, and its choice bytes.
frame_fuzz_MAX_LEN := 33
record_fuzz_MAX_LEN := 227
block_fuzz_MAX_LEN := 609
ring_slice_fuzz_MAX_LEN := 8193
whole_ring_fuzz_MAX_LEN := 8192
fuzz: setup
	@CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEM5_FUZZ=ON -DEM5_SANITIZE=ON \
	  -DEM5_WITH_QT=OFF -DEM5_WERROR=$(WERROR) >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGETS) $(addsuffix _samples,$(FUZZ_TARGETS))
	@$(foreach target,$(FUZZ_TARGETS), \
	  mkdir -p build-fuzz/corpus/$(target) build-fuzz/seeds/$(target) && \
	  build-fuzz/bin/$(target)_samples build-fuzz/seeds/$(target) $($(target)_MAX_LEN) && \
	  build-fuzz/bin/$(target) -max_total_time=$(FUZZ_SECONDS) -max_len=$($(target)_MAX_LEN) -len_control=0 \
	    -print_final_stats=1 build-fuzz/corpus/$(target) build-fuzz/seeds/$(target) || exit 1;)

# clang-tidy over the sources with the checks of .clang-tidy, on the compile
# commands of the build; a finding fails it. Not part of make test.
lint: build
	@run-clang-tidy -quiet -p $(BUILD_DIR) -j $(JOBS) '$(CURDIR)/(src|tests|bench|fuzz)/.*\.cpp$$'

# One small fault at a time in the decoders and their tables, and whether the
# tests notice it (tools/mutants.sh). Not part of make test.
mutants: setup
	@tools/mutants.sh build-mutants

clean:
	@rm -rf $(BUILD_DIR) $(PACKAGE_DIR) $(WASM_DIR) $(WEB_DIR) build-sanitize build-fuzz build-mutants
