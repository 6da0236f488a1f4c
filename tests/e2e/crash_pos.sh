#!/usr/bin/env bash
# A scripted day of virmo (two sales, a return, petty cash, DAYEND) killed with SIGKILL
# at each of its file changes in turn, and once more at each write after half of its
# bytes (a power cut in the middle of a line). After every kill: RESULT.EVC is exactly
# the bytes written before the kill, so every entry closed before it is there with its
# total line, and after a plain kill it holds whole lines only; SHOPDATA.EVC is the old
# or the new complete file. Then a normal day in the same directory must run to its end
# and append its lines behind a line end, torn tail or not.
# Usage: bash crash_pos.sh <build-dir>
set -euo pipefail
build_dir="${1:?usage: crash_pos.sh <build-dir>}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$root/tests/tools/crash_common.sh"

mkdir "$work/base"
drive "$work/base" ShopFiles || { echo "cannot write the shop files" >&2; exit 1; }
base_size=$(stat -c %s "$work/base/RESULT.EVC")

fresh "$work/base" "$work/ref"
drive_killed "$work/ref" PointOfSaleDay KILL_SHIM_LOG="$work/ref.log" ||
  { cat "$work/ref.out" >&2; echo "the uninterrupted day failed" >&2; exit 1; }
calls=$(wc -l <"$work/ref.log")
[ "$calls" -gt 10 ] || { echo "only $calls file changes counted" >&2; exit 1; }
grep -q ' write RESULT.EVC ' "$work/ref.log" || { echo "no journal write counted" >&2; exit 1; }

# Bytes RESULT.EVC must hold after a kill at call n (torn: half of call n's bytes too).
expected_size() {
  awk -v n="$1" -v torn="$2" -v base="$base_size" '
    $3 == "RESULT.EVC" && $2 == "write" && $1 < n { size += $4 }
    $3 == "RESULT.EVC" && $2 == "write" && $1 == n && torn { size += int($4 / 2) }
    END { print base + size }' "$work/ref.log"
}

check_kill() {
  local n="$1" torn="$2" run="$work/run" what
  what="kill at call $n ($(sed -n "${n}p" "$work/ref.log" | cut -d' ' -f2-3))${torn:+, torn}"
  fresh "$work/base" "$run"
  local status=0
  drive_killed "$run" PointOfSaleDay KILL_SHIM_AT="$n" ${torn:+KILL_SHIM_TEAR=1} || status=$?
  tried=$((tried + 1))
  [ "$status" -eq 137 ] || { failed "$what: ended with $status, not by the kill"; return; }

  local size
  size=$(expected_size "$n" "$torn")
  if [ "$(stat -c %s "$run/RESULT.EVC")" -ne "$size" ] || ! cmp -s -n "$size" "$run/RESULT.EVC" "$work/ref/RESULT.EVC"; then
    failed "$what: RESULT.EVC is not the $size bytes written before the kill"
  fi
  local tail_bytes
  tail_bytes=$(tail -c 2 "$run/RESULT.EVC" | od -An -tx1 | tr -d ' \n')
  if [ -z "$torn" ] && [ "$tail_bytes" != "0d0a" ]; then failed "$what: RESULT.EVC does not end with a whole line"; fi
  same_as_one_of "$run/SHOPDATA.EVC" "$work/base/SHOPDATA.EVC" "$work/ref/SHOPDATA.EVC" ||
    failed "$what: SHOPDATA.EVC is neither the old nor the new file"

  # The next day: it runs to its end and its lines follow a line end.
  cp "$run/RESULT.EVC" "$work/killed.evc"
  drive "$run" PointOfSaleDay || { failed "$what: the next day did not run to its end"; return; }
  case "$tail_bytes" in
    *0a) mend="" ;;
    *0d) mend="\n" ;;
    *) mend="\r\n" ;;
  esac
  { cat "$work/killed.evc"; printf "$mend"; tail -c +"$((base_size + 1))" "$work/ref/RESULT.EVC"; } >"$work/next.evc"
  cmp -s "$run/RESULT.EVC" "$work/next.evc" || failed "$what: the next day's journal is not the killed one, a line end and the day"
  cmp -s "$run/SHOPDATA.EVC" "$work/ref/SHOPDATA.EVC" || failed "$what: the next day left SHOPDATA.EVC wrong"
  [ ! -e "$run/SHOPDATA.EVC.tmp" ] || failed "$what: SHOPDATA.EVC.tmp is left after the next day"
}

torn_points=0
for n in $(seq 1 "$calls"); do
  check_kill "$n" ""
  if awk -v n="$n" '$1 == n && $2 == "write" && $4 > 1 { found = 1 } END { exit !found }' "$work/ref.log"; then
    check_kill "$n" 1
    torn_points=$((torn_points + 1))
  fi
done

echo "crash_pos: $tried kill points ($calls file changes, $torn_points of them also torn), $failures failures"
[ "$failures" -eq 0 ]
