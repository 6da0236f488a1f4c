#!/usr/bin/env bash
# A run of virmoo over a scripted day's journal, on ledgers of an earlier run, killed with
# SIGKILL at each of its file changes in turn. After every kill: DAYBYDAY.EVC and
# SPERSON.EVC hold whole blocks (the earlier ledger, or it and this run's block) and
# SOLD.EVC is the old or the new complete ledger. A following normal run must then give
# each file exactly what one normal run gives from the state the kill left: the same files
# as an uninterrupted run for every ledger the kill stopped short of, and no work file.
# Usage: bash crash_office.sh <build-dir>
set -euo pipefail
build_dir="${1:?usage: crash_office.sh <build-dir>}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$root/tests/tools/crash_common.sh"

ledgers=(DAYBYDAY.EVC SPERSON.EVC SOLD.EVC)

# The shop after a day at the counter and one office run: every ledger has content.
mkdir "$work/base"
drive "$work/base" ShopFiles && drive "$work/base" PointOfSaleDay && drive "$work/base" OfficeRun ||
  { echo "cannot prepare the shop" >&2; exit 1; }
# ref: one more uninterrupted run, counted; ref2: two more.
fresh "$work/base" "$work/ref"
drive_killed "$work/ref" OfficeRun KILL_SHIM_LOG="$work/ref.log" ||
  { cat "$work/ref.out" >&2; echo "the uninterrupted run failed" >&2; exit 1; }
fresh "$work/ref" "$work/ref2"
drive "$work/ref2" OfficeRun || { echo "the second run failed" >&2; exit 1; }
for f in "${ledgers[@]}"; do
  cmp -s "$work/base/$f" "$work/ref/$f" && { echo "$f does not change in a run" >&2; exit 1; }
done
calls=$(wc -l <"$work/ref.log")

for n in $(seq 1 "$calls"); do
  run="$work/run"
  what="kill at call $n ($(sed -n "${n}p" "$work/ref.log" | cut -d' ' -f2-3))"
  fresh "$work/base" "$run"
  status=0
  drive_killed "$run" OfficeRun KILL_SHIM_AT="$n" || status=$?
  tried=$((tried + 1))
  [ "$status" -eq 137 ] || { failed "$what: ended with $status, not by the kill"; continue; }

  declare -A after_kill=()
  for f in "${ledgers[@]}"; do
    if same_as_one_of "$run/$f" "$work/base/$f"; then
      after_kill[$f]=old
    elif same_as_one_of "$run/$f" "$work/ref/$f"; then
      after_kill[$f]=new
    else
      failed "$what: $f is neither the earlier nor this run's complete ledger"
      after_kill[$f]=broken
    fi
  done
  for f in RESULT.EVC PRICELST.EVC SHOPDATA.EVC; do
    cmp -s "$run/$f" "$work/base/$f" || failed "$what: $f was changed"
  done

  drive "$run" OfficeRun || { failed "$what: the following run did not run to its end"; continue; }
  for f in "${ledgers[@]}"; do
    case "${after_kill[$f]}" in
      old) same_as_one_of "$run/$f" "$work/ref/$f" || failed "$what: after the following run $f differs from an uninterrupted run's" ;;
      new) same_as_one_of "$run/$f" "$work/ref2/$f" || failed "$what: after the following run $f differs from two runs'" ;;
    esac
  done
  for f in SOLD SOLD.EVC.tmp; do [ ! -e "$run/$f" ] || failed "$what: $f is left after the following run"; done
done

echo "crash_office: $tried kill points, $failures failures"
[ "$failures" -eq 0 ]
