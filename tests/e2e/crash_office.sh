#!/usr/bin/env bash
# A run of virmoo over the next day's journal, on the books of an earlier run, killed with
# SIGKILL at each of its file changes in turn (every ledger write, flush, rename, link and
# removal, and every write once more after half of its bytes), once answering N to the
# rename question and once Y; and the shop's first run, with no ledger yet, in the same
# way. After every kill the
# books (DAYBYDAY.EVC, SPERSON.EVC, SOLD.EVC, FOLDED.EVC and the dated ledgers) are either
# all as before the run or all as after it, unless the run's record OFFICE.RUN is there
# (the start-up opens make a new DAYBYDAY.EVC or SPERSON.EVC empty: that is no ledger).
# One more run then gives exactly the shop folder of one uninterrupted run: it undoes the
# cut-short run first when its record is there, and answers N to folding the journal
# again when the killed run had finished. The run that undoes a cut-short run is killed
# at each of its calls as well, with the same rule for the run after it.
# Usage: bash crash_office.sh <build-dir>
set -euo pipefail
build_dir="${1:?usage: crash_office.sh <build-dir>}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$root/tests/tools/crash_common.sh"

# The shop after a day at the counter, the office run and the journal archived, and then
# a second day at the counter: every ledger has content, and the journal is new.
mkdir "$work/base"
drive "$work/base" ShopFiles && drive "$work/base" PointOfSaleDay && drive "$work/base" OfficeRun ||
  { echo "cannot prepare the shop" >&2; exit 1; }
mv "$work/base/RESULT.EVC" "$work/base/RESULT-20260314.EVC"
drive "$work/base" PointOfSaleDay || { echo "cannot prepare the second day" >&2; exit 1; }
# The shop before its first office run: a day at the counter, no ledger.
mkdir "$work/first"
drive "$work/first" ShopFiles && drive "$work/first" PointOfSaleDay || { echo "cannot prepare the first day" >&2; exit 1; }

# books_of <dir>: the names and checksums of the books, one per line.
books_of() {
  (cd "$1" && for f in DAYBYDAY*.EVC SPERSON*.EVC SOLD.EVC FOLDED.EVC; do
    case "$f" in DAYBYDAY.EVC | SPERSON.EVC) [ -s "$f" ] || continue ;; esac
    [ -e "$f" ] && echo "$f $(cksum <"$f")"
  done) || true
}

# same_folder <dir> <dir>: the same files with the same bytes, nothing more or less.
# The lock file holds the pid of whichever program ran last, so it is not part of the books.
same_folder() { diff -r -q -x VIRMO.LCK "$1" "$2" >/dev/null; }

# after_kill <dir> <what> <run driver> <rerun after an undo> <ref dir> <base dir>: the
# books of a killed run are whole; one more run gives the folder of the uninterrupted run.
after_kill() {
  local run="$1" what="$2" run_driver="$3" undo_driver="$4" ref="$5" base="$6" rerun f
  for f in RESULT.EVC PRICELST.EVC SHOPDATA.EVC; do
    cmp -s "$run/$f" "$base/$f" || failed "$what: $f was changed"
  done
  if [ -e "$run/OFFICE.RUN" ]; then
    rerun="$undo_driver"
  elif [ "$(books_of "$run")" = "$(books_of "$base")" ]; then
    rerun="$run_driver"
  elif [ "$(books_of "$run")" = "$(books_of "$ref")" ]; then
    rerun=OfficeRunDeclined
  else
    failed "$what: the books changed in part, and no record of the run is left"
    return
  fi
  drive "$run" "$rerun" || { failed "$what: the following $rerun did not run as scripted"; return; }
  same_folder "$run" "$ref" ||
    failed "$what: after the following $rerun the shop folder differs from one uninterrupted run's:" \
      "$(diff -r -q -x VIRMO.LCK "$run" "$ref" | tr '\n' ';')"
}

# kill_at_each_call <start dir> <run> <log> <run driver> <rerun after an undo> <ref dir>
# <base dir> <label>: the driver's run, from a copy of the start dir, killed at each call
# of the log in turn; with TEAR=1 only at its writes, each after half of its bytes.
kill_at_each_call() {
  local start="$1" test="$2" log="$3" label="$8" n status what
  for n in $(seq 1 "$(wc -l <"$log")"); do
    [ -z "${TEAR:-}" ] || sed -n "${n}p" "$log" | grep -q ' write ' || continue
    what="$label killed at call $n ($(sed -n "${n}p" "$log" | cut -d' ' -f2-3))${TEAR:+, torn}"
    fresh "$start" "$work/run"
    status=0
    drive_killed "$work/run" "$test" KILL_SHIM_AT="$n" KILL_SHIM_TEAR="${TEAR:-0}" || status=$?
    tried=$((tried + 1))
    [ "$status" -eq 137 ] || { failed "$what: ended with $status, not by the kill"; continue; }
    after_kill "$work/run" "$what" "$4" "$5" "$6" "$7"
  done
}

# kill_each_call <base dir> <label> <run driver> <rerun after an undo>: the run from the
# base dir killed at each of its calls; then, killed where it has the most to undo (its
# last change before the record goes), the run that undoes it killed at each of its calls.
kill_each_call() {
  local base="$1" label="$2" run_driver="$3" undo_driver="$4" ref="$work/ref-$2" status
  fresh "$base" "$ref"
  drive_killed "$ref" "$run_driver" KILL_SHIM_LOG="$ref.log" ||
    { cat "$ref.out" >&2; echo "the uninterrupted $label failed" >&2; exit 1; }
  for f in DAYBYDAY.EVC SPERSON.EVC SOLD.EVC FOLDED.EVC; do
    cmp -s "$base/$f" "$ref/$f" && { echo "$f does not change in $label" >&2; exit 1; }
  done
  kill_at_each_call "$base" "$run_driver" "$ref.log" "$run_driver" "$undo_driver" "$ref" "$base" "$label"
  TEAR=1 kill_at_each_call "$base" "$run_driver" "$ref.log" "$run_driver" "$undo_driver" "$ref" "$base" "$label"

  local cut="$work/cut-$2" last_change
  last_change=$(($(grep -n ' unlink OFFICE.RUN ' "$ref.log" | cut -d: -f1) - 1))
  fresh "$base" "$cut"
  status=0
  drive_killed "$cut" "$run_driver" KILL_SHIM_AT="$last_change" || status=$?
  [ "$status" -eq 137 ] && [ -e "$cut/OFFICE.RUN" ] || { echo "$label was not cut short" >&2; exit 1; }
  fresh "$cut" "$cut-undo"
  drive_killed "$cut-undo" "$undo_driver" KILL_SHIM_LOG="$cut.log" || { echo "the undo run failed" >&2; exit 1; }
  kill_at_each_call "$cut" "$undo_driver" "$cut.log" "$run_driver" "$undo_driver" "$ref" "$base" \
    "$undo_driver after a cut-short $label"
}

kill_each_call "$work/base" OfficeRun OfficeRun OfficeRunAfterUndo
kill_each_call "$work/base" OfficeRunRenaming OfficeRunRenaming OfficeRunRenamingAfterUndo
kill_each_call "$work/first" FirstOfficeRun OfficeRun OfficeRunAfterUndo

echo "crash_office: $tried kill points, $failures failures"
[ "$failures" -eq 0 ]
