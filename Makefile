# em5: set-up, build, run and test on Debian 12.
#   make run   installs missing packages, builds, starts the program
#   make test  installs missing packages, builds, runs every test through ctest
#   make package  the same set-up, then the Debian package build-package/em5_*.deb, checked by lintian
# The builds of run, test, sanitize and fuzz treat warnings as errors (WERROR=OFF lets them pass).

BUILD_DIR ?= build
PACKAGE_DIR ?= build-package
PACKAGES := cmake g++ make clang qt6-base-dev libxlsxwriter-dev libssl-dev python3-jsonschema python3-openpyxl qt6-translations-l10n libgtest-dev libgmock-dev libbenchmark-dev \
            fonts-liberation2 fonts-dejavu-core xvfb xauth poppler-utils time \
            libqcustomplot-dev qt6-svg-dev librsvg2-bin dpkg-dev libqt6sql6-sqlite \
            lintian desktop-file-utils libxml2-utils appstream clang-tidy zsh fish
JOBS := $(shell nproc)
WERROR ?= ON

.PHONY: all setup configure build run test package bench sanitize fuzz lint mutants clean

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

test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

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

bench: build
	@for b in $(BUILD_DIR)/bin/bench_*; do $$b; done
	@bench/whole_process.sh $(BUILD_DIR)/bin
	@bench/report_whole_ring.sh $(BUILD_DIR)
	@bench/fleet_scan.sh $(BUILD_DIR)/bin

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
	@rm -rf $(BUILD_DIR) $(PACKAGE_DIR) build-sanitize build-fuzz build-mutants
