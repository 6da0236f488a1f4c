# Shared by tests/e2e/crash_*.sh: builds the kill shim, runs the scripted runs of
# drive_day in a directory (under the shim or not), and keeps the tally.
# Expects $build_dir and $root; sets $work (removed on exit), $driver and $shim.

work="$(mktemp -d)"
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
driver="$(cd "$build_dir" && pwd)/drive_day"
[ -x "$driver" ] || { echo "no driver at $driver" >&2; exit 1; }
shim="$work/kill_shim.so"
cc -shared -fPIC -O1 -Wall -o "$shim" "$root/tests/tools/kill_shim.c" -ldl
# A sanitizer build wants its runtime first in the library list; the shim goes ahead of
# it and passes every call on. A killed run has no leaks to report.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0:detect_leaks=0"

tried=0
failures=0

# drive <dir> <run> [VAR=value ...]: runs the driver's run in dir; status as it ended.
# (The braces keep the shell's own "Killed" notice off the test's output.)
drive() {
  local dir="$1" run="$2"
  shift 2
  { (cd "$dir" && exec env "$@" "$driver" "$run") >"$dir.out" 2>&1; } 2>/dev/null
}

# drive_killed <dir> <run> [VAR=value ...]: the same under the shim.
drive_killed() {
  local dir="$1" run="$2"
  shift 2
  drive "$dir" "$run" LD_PRELOAD="$shim" "$@"
}

# fresh <from> <to>: a copy of a directory's files.
fresh() {
  rm -rf "$2"
  cp -a "$1" "$2"
}

failed() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# same_as_one_of <file> <candidate>...: true when the file equals one of the candidates
# (a missing file equals a missing candidate).
same_as_one_of() {
  local file="$1" c
  shift
  for c in "$@"; do
    if [ ! -e "$file" ] && [ ! -e "$c" ]; then return 0; fi
    if [ -e "$file" ] && [ -e "$c" ] && cmp -s "$file" "$c"; then return 0; fi
  done
  return 1
}
