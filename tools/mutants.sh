#!/usr/bin/env bash
# make mutants: puts one small fault at a time into the decoders and their
# tables (two offsets swapped, a constant changed, a comparison flipped, a
# table row dropped), builds the test programs that should notice it, runs
# them, and prints whether they did: "killed" (a test failed, or the build
# stopped at an assertion) or "SURVIVED". A tool for judging the tests, not a
# test: it is not part of make test. Each source is restored after its mutant.
#
#   tools/mutants.sh [BUILD_DIR]      default build-mutants (toolkit-free, Debug)
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-mutants}
jobs=${JOBS:-2}

# name | file | perl substitution | test programs
mutants=(
  "power-on and load time sections swapped|src/image/layout.h|s/kPowerOnTimeSection\{122, 5\}/kPowerOnTimeSection{127, 5}/; s/kLoadTimeSection\{127, 5\}/kLoadTimeSection{122, 5}/|image_tests"
  "current and previous day sections swapped|src/image/layout.h|s/kCurrentDaySection\{137, 8\}/kCurrentDaySection{145, 8}/; s/kPreviousDaySection\{145, 8\}/kPreviousDaySection{137, 8}/|image_tests"
  "mechanism times section one byte early|src/image/layout.h|s/kMechanismTimesSection\{105, 17\}/kMechanismTimesSection{104, 17}/|image_tests"
  "total mass section one byte late|src/image/layout.h|s/kTotalMassSection\{132, 5\}/kTotalMassSection{133, 5}/|image_tests"
  "characteristic number and total mass sections swapped|src/image/layout.h|s/kCharacteristicNumberSection\{0, 5\}/kCharacteristicNumberSection{132, 5}/; s/kTotalMassSection\{132, 5\}/kTotalMassSection{0, 5}/|image_tests"
  "backup copy one byte late|src/image/layout.h|s/kBackupCopyOffset = 0x801143/kBackupCopyOffset = 0x801144/|image_tests"
  "primary and backup copies swapped|src/image/layout.h|s/kCopyOffsets = \{kPrimaryCopyOffset, kBackupCopyOffset\}/kCopyOffsets = {kBackupCopyOffset, kPrimaryCopyOffset}/|image_tests"
  "crane block one byte late|src/image/layout.h|s/kCraneBlockOffset = 34/kCraneBlockOffset = 35/|image_tests"
  "counter block one byte late|src/image/layout.h|s/kCounterBlockOffset = 140/kCounterBlockOffset = 141/|image_tests"
  "overload pointer copies 2 and 3 swapped|src/image/layout.h|s/\{0x800819, 0x80081B, 0x80081D\}/{0x800819, 0x80081D, 0x80081B}/|image_tests"
  "frame pointer copy 3 one byte late|src/image/layout.h|s/\{0x800810, 0x800813, 0x800816\}/{0x800810, 0x800813, 0x800817}/|image_tests"
  "limiter recorder version one byte early|src/image/identification.h|s/kRecorderVersion = 12/kRecorderVersion = 11/|image_tests"
  "crane maker one byte late|src/image/identification.h|s/kMaker = 25, kMakerWidth = 40/kMaker = 26, kMakerWidth = 40/|image_tests"
  "installation month and day swapped|src/image/identification.h|s/kInstallationMonth = 23/kInstallationMonth = 24/; s/kInstallationDay = 24/kInstallationDay = 23/|image_tests"
  "u32 sections take the smaller copy|src/image/counters.cpp|s/const bool preferBackup = readU32le\(copies.backup, 0\) > readU32le\(copies.primary, 0\);/const bool preferBackup = readU32le(copies.backup, 0) < readU32le(copies.primary, 0);/|image_tests"
  "block check starts at 0|src/image/integrity.h|s/std::uint8_t s = 1;/std::uint8_t s = 0;/|image_tests"
  "overload pointer: copy 1 one behind copy 3|src/image/pointers.cpp|s/std::uint32_t\{c3\} \+ 1/std::uint32_t{c3} - 1/|image_tests"
  "last voltage text dropped|src/image/frame_texts.h|s/, \"РПК\",/,/|image_tests"
  "overload rated load and radius swapped|src/image/overload.h|s/kRadius = 0;/kRadius = 2;/; s/kRatedLoad = 2;/kRatedLoad = 0;/|image_tests"
  "operator record: owner one byte early|src/files/operator_record.cpp|s/&OperatorTexts::owner, 128, 24/&OperatorTexts::owner, 127, 24/|files_tests"
  "operator record: date of reading one byte late|src/files/operator_record.cpp|s/&OperatorTexts::readingDate, 0, 16/&OperatorTexts::readingDate, 1, 16/|files_tests"
  "group table row Q3 all A8|src/analysis/classification.cpp|s/\{0, 1, 2, 3, 4, 5, 6, 7, 7, 7\}/{7, 7, 7, 7, 7, 7, 7, 7, 7, 7}/|analysis_tests"
  "group table Q1 U2 is A2|src/analysis/classification.cpp|s/\{0, 0, 0, 1, 2, 3, 4, 5, 6, 7\}/{0, 0, 1, 1, 2, 3, 4, 5, 6, 7}/|analysis_tests"
  "group table row Q4 dropped|src/analysis/classification.cpp|s/    \{1, 2, 3, 4, 5, 6, 7, 7, 7, 7\},\n//|analysis_tests"
  "utilisation limit of U5 one higher|src/analysis/classification.cpp|s/500000, 1000000, 2000000/500001, 1000000, 2000000/|analysis_tests"
  "normative number of A2 changed|src/analysis/classification.cpp|s/\{8000,   16000,/{8000,   16001,/|analysis_tests"
  "load spectrum bound belongs to the class below|src/analysis/classification.cpp|s/factor >= kLoadSpectrumBounds\[index\]/factor > kLoadSpectrumBounds[index]/|analysis_tests"
  "M > 125% from 121|src/analysis/event_kinds.h|s/return load >= 120;/return load > 120;/|analysis_tests"
  "load kinds re-armed from 90|src/analysis/event_kinds.h|s/kLoadRearmBelow = 90;/kLoadRearmBelow = 91;/|analysis_tests"
  "power-on re-armed only by message 0|src/analysis/event_kinds.h|s/\.rearms = event_rule::IsNot<event_rule::IsPowerOnMessage>/.rearms = [](std::uint8_t m) { return m == 0; }/|analysis_tests"
  "dates of 31 days in every month|src/analysis/calendar.cpp|s/if \(!date.ok\(\)\) return std::nullopt;/if (!date.day().ok()) return std::nullopt;/|analysis_tests"
)

mkdir -p "$build"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DEM5_WITH_QT=OFF >/dev/null || exit 2
fi

file=""
restore() { if [ -n "$file" ] && [ -f "$build/original" ]; then cp "$build/original" "$file"; fi; }
trap restore EXIT INT TERM

survivors=0
printf '%-55s %s\n' "mutant" "result"
for line in "${mutants[@]}"; do
  IFS='|' read -r name file substitution tests <<<"$line"
  if [ ! -f "$file" ]; then
    printf '%-55s %s\n' "$name" "no such file"
    file=""
    continue
  fi
  cp "$file" "$build/original"
  perl -0pi -e "$substitution" "$file"
  if cmp -s "$file" "$build/original"; then
    result="NOT APPLIED (the source has changed)"
  elif ! cmake --build "$build" --target $tests -j "$jobs" >"$build/mutant.log" 2>&1; then
    result="killed (build)"
  else
    result="SURVIVED"
    for test in $tests; do
      if ! "$build/tests/$test" --gtest_brief=1 >>"$build/mutant.log" 2>&1; then
        result="killed"
        break
      fi
    done
  fi
  restore
  file=""
  [ "$result" = "SURVIVED" ] && survivors=$((survivors + 1))
  printf '%-55s %s\n' "$name" "$result"
done
echo "$survivors of ${#mutants[@]} survived"
