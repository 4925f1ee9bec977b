#!/bin/sh
# Runs the hardened build in BUILD (clang, AddressSanitizer, UBSan and the
# libFuzzer targets, see `make fuzz`): every fuzz target over its committed
# corpus, then the tests. The first sanitizer report ends the run with
# failure; only regressions are looked for here, never new inputs.
# Usage: tools/check-hardened.sh BUILD [JOBS]
set -e
build=$(cd "$1" && pwd)
jobs=${2:-2}
source=$(cd "$(dirname "$0")/.." && pwd)

export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$source/tools/lsan-suppressions.txt:print_suppressions=0

for target in "$build"/bin/fuzz_*; do
  name=$(basename "$target")
  echo "== $name over fuzz/corpus/$name"
  # Absolute paths: a target may move the working directory as the program
  # does. Each file runs once.
  "$target" "$source/fuzz/corpus/$name"/* 2>"$build/$name.log" || { cat "$build/$name.log"; exit 1; }
  grep -c '^Executed' "$build/$name.log" | sed 's/$/ inputs, no report/'
done

echo "== tests under AddressSanitizer and UBSan"
cd "$build"
# Whole stacks for every allocation, so that the suppressions can name the
# Qt functions whose blocks live to the end of the process (the stacks are
# cut short inside Qt's libraries otherwise).
ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=0 ctest --output-on-failure -j "$jobs"
