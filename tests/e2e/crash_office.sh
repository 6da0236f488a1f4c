#!/usr/bin/env bash
# A run of virmoo over the next day's journal, on the books of an earlier run, killed with
# SIGKILL at each of its file changes in turn (every ledger write, flush, rename, link and
# removal), once answering N to the rename question and once Y. After every kill the
# books (DAYBYDAY.EVC, SPERSON.EVC, SOLD.EVC, FOLDED.EVC and the dated ledgers) are either
# all as before the run or all as after it, unless the run's record OFFICE.RUN is there.
# One more run then gives exactly the shop folder of one uninterrupted run: it undoes the
# cut-short run first when its record is there, and answers N to folding the journal
# again when the killed run had finished.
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

# books_of <dir>: the names and checksums of the books, one per line.
books_of() {
  (cd "$1" && for f in DAYBYDAY*.EVC SPERSON*.EVC SOLD.EVC FOLDED.EVC; do
    [ -e "$f" ] && echo "$f $(cksum <"$f")"
  done) || true
}

# same_folder <dir> <dir>: the same files with the same bytes, nothing more or less.
same_folder() { diff -r -q "$1" "$2" >/dev/null; }

# kill_each_call <run driver> <rerun after an undo>
kill_each_call() {
  local run_driver="$1" undo_driver="$2" ref="$work/ref-$1" n
  fresh "$work/base" "$ref"
  drive_killed "$ref" "$run_driver" KILL_SHIM_LOG="$ref.log" ||
    { cat "$ref.out" >&2; echo "the uninterrupted $run_driver failed" >&2; exit 1; }
  for f in DAYBYDAY.EVC SPERSON.EVC SOLD.EVC FOLDED.EVC; do
    cmp -s "$work/base/$f" "$ref/$f" && { echo "$f does not change in $run_driver" >&2; exit 1; }
  done
  local base_books ref_books calls
  base_books="$(books_of "$work/base")"
  ref_books="$(books_of "$ref")"
  calls=$(wc -l <"$ref.log")

  for n in $(seq 1 "$calls"); do
    local run="$work/run" status=0 rerun what
    what="$run_driver killed at call $n ($(sed -n "${n}p" "$ref.log" | cut -d' ' -f2-3))"
    fresh "$work/base" "$run"
    drive_killed "$run" "$run_driver" KILL_SHIM_AT="$n" || status=$?
    tried=$((tried + 1))
    [ "$status" -eq 137 ] || { failed "$what: ended with $status, not by the kill"; continue; }
    for f in RESULT.EVC PRICELST.EVC SHOPDATA.EVC; do
      cmp -s "$run/$f" "$work/base/$f" || failed "$what: $f was changed"
    done

    if [ -e "$run/OFFICE.RUN" ]; then
      rerun="$undo_driver"
    elif [ "$(books_of "$run")" = "$base_books" ]; then
      rerun="$run_driver"
    elif [ "$(books_of "$run")" = "$ref_books" ]; then
      rerun=OfficeRunDeclined
    else
      failed "$what: the books changed in part, and no record of the run is left"
      continue
    fi
    drive "$run" "$rerun" || { failed "$what: the following $rerun did not run as scripted"; continue; }
    same_folder "$run" "$ref" ||
      failed "$what: after the following $rerun the shop folder differs from one uninterrupted run's:" \
        "$(diff -r -q "$run" "$ref" | tr '\n' ';')"
  done
}

kill_each_call OfficeRun OfficeRunAfterUndo
kill_each_call OfficeRunRenaming OfficeRunRenamingAfterUndo

echo "crash_office: $tried kill points, $failures failures"
[ "$failures" -eq 0 ]
