#!/usr/bin/env bash
# Two runs of the real virmoo in a real terminal (tmux, 80x25) on a fixed date
# (faketime, 5 January 1994 09:07) over the same journal:
#  1. with a printer file and "Y" to the print question;
#  2. without a printer, "NO printer found !" instead of the question.
# After each run every output file and the printer bytes are compared with the fixtures;
# the second run doubles the ledgers. Usage: bash office_run.sh <build-dir>
set -euo pipefail

build_dir="${1:?usage: office_run.sh <build-dir>}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=lib/tmux_screen.sh
source "$root/tests/e2e/lib/tmux_screen.sh"
e2e_begin office_run
virmoo="$(cd "$build_dir" && pwd)/virmoo"
fixtures="$root/tests/office/fixtures"

[ -x "$virmoo" ] || fail "no program at $virmoo"
command -v tmux >/dev/null || fail "tmux is not installed"
command -v faketime >/dev/null || fail "faketime is not installed"

cp "$fixtures/SHOPDATA.EVC" "$fixtures/PRICELST.EVC" "$fixtures/RESULT.EVC" "$work/"

# The program on the fixed date in session $2; $1 is the printer path (empty: no printer).
start_run() { start_program "$2" "$work" VIRMO_LPT1="$1" "${fixed_clock[@]}" "$virmoo"; }

same_bytes() {
  cmp -s "$1" "$2" || fail "$(basename "$1") differs from the fixture $(basename "$2")"
}

# Both of the result screens, the working box and the finish screen.
result_screens_and_finish() {
  wait_for "Daily RESULT of   5 Jan 94           8.30  * * *   5.1.1994   9.7"
  expect_row 3 "Wholesale cost     \$        3.00"
  expect_row 23 "Balance            \$        4.35"
  keys Enter
  wait_for "Salesperson      Items sold        Total \$"
  expect_row 11 "ANNA           2                5.90"
  keys Enter
  wait_for "F I N I S H"
  wait_for "Press any key"
  keys Enter
  wait_for_exit
}

# Run 1: printer file, "N" to renaming, "Y" to printing.
start_run "$work/PRINTER.TXT" first
wait_for "OFFICE   MODULE"
wait_for "Press any key to continue"
keys Enter
wait_for "All files must be  OK  or the program will not work."
expect_row 13 "The file RESULT.EVC  is  >> OK <<"
keys Enter
wait_for "D O N E"
keys Enter
wait_for "TODAY\`S DATE IS  5.JAN.1994"
wait_for "DO YOU WANT THE FILES DAYBYDAY AND SPERSON RENAMED ? Y/N"
keys n
wait_for "DO YOU WANT THE RESULTS PRINTED ?  Y/N"
keys y
wait_for "Switch printer on and press > ENTER <"
keys Enter
result_screens_and_finish

same_bytes "$work/DAYBYDAY.EVC" "$fixtures/expected/DAYBYDAY.EVC"
same_bytes "$work/SPERSON.EVC" "$fixtures/expected/SPERSON.EVC"
same_bytes "$work/SOLD.EVC" "$fixtures/expected/SOLD-first.EVC"
same_bytes "$work/PRINTER.TXT" "$fixtures/expected/PRINTER.TXT"
[ ! -e "$work/SOLD" ] || fail "the work file SOLD was left behind"
tmux -L "$socket" kill-session -t first

# Run 2: no printer; the same journal again, folded again on "Y" to the question.
start_run "" second
wait_for "OFFICE   MODULE"
keys Enter
wait_for "All files must be  OK  or the program will not work."
keys Enter
wait_for "FOLDED ON 5 Jan 94"
expect_row 5 "RESULT.EVC STILL HOLDS THE $(grep -c '' "$fixtures/RESULT.EVC") LINES FOLDED ON 5 Jan 94"
wait_for "DO YOU WANT THEM FOLDED AGAIN ?  Y/N"
keys y
wait_for "DO YOU WANT THE FILES DAYBYDAY AND SPERSON RENAMED ? Y/N"
keys n
wait_for "NO printer found !"
screen_text | grep -qF "DO YOU WANT THE RESULTS PRINTED" && fail "the print question was asked without a printer"
result_screens_and_finish

cat "$fixtures/expected/DAYBYDAY.EVC" "$fixtures/expected/DAYBYDAY.EVC" > "$work/expected_day"
cat "$fixtures/expected/SPERSON.EVC" "$fixtures/expected/SPERSON.EVC" > "$work/expected_person"
same_bytes "$work/DAYBYDAY.EVC" "$work/expected_day"
same_bytes "$work/SPERSON.EVC" "$work/expected_person"
same_bytes "$work/SOLD.EVC" "$fixtures/expected/SOLD-second.EVC"
same_bytes "$work/PRINTER.TXT" "$fixtures/expected/PRINTER.TXT"
for input in SHOPDATA.EVC PRICELST.EVC RESULT.EVC; do
  same_bytes "$work/$input" "$fixtures/$input"
done
echo "office_run: passed"
