#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz, and runs each for a bounded time from its seed
# corpus in tests/fuzz/corpus/<target>/ (new inputs go to a scratch copy, not the repo;
# an input that crashes is kept in build-fuzz/findings/<target>/).
# Usage: bash scripts/fuzz.sh [seconds per target, default 12]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-12}"
command -v clang++ >/dev/null || { echo "fuzz: clang++ is not installed" >&2; exit 1; }
flags="-g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DVIRMO_FUZZ=ON -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
targets=()
for src in tests/fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
build_log="$(mktemp)"
if ! cmake --build build-fuzz --target "${targets[@]}" >"$build_log" 2>&1; then
  echo "fuzz: the fuzz targets do not build with clang:" >&2
  grep -E "error" "$build_log" >&2 || tail -40 "$build_log" >&2
  rm -f "$build_log"
  exit 1
fi
rm -f "$build_log"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
status=0
for t in "${targets[@]}"; do
  findings="build-fuzz/findings/$t"
  mkdir -p "$scratch/$t" "$findings"
  seeds="tests/fuzz/corpus/$t"
  log="$scratch/$t.log"
  if ! (cd "$findings" && TMPDIR="$scratch" UBSAN_OPTIONS=print_stacktrace=1 \
        "$OLDPWD/build-fuzz/$t" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=1024 -max_len=12000 \
        -print_final_stats=1 "$scratch/$t" "$OLDPWD/$seeds") >"$log" 2>&1; then
    echo "fuzz: $t FOUND A FAULT:" >&2
    grep -E "ERROR|SUMMARY|runtime error|Test unit written" "$log" >&2 || tail -20 "$log" >&2
    echo "fuzz: the input that found it is in $findings" >&2
    status=1
  fi
  runs=$(grep -oE "stat::number_of_executed_units: *[0-9]+" "$log" | grep -oE "[0-9]+$" || echo "?")
  echo "fuzz: $t: $runs executions in ${seconds}s"
done
exit "$status"
