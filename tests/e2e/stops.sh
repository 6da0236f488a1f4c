#!/usr/bin/env bash
# The stops of the real programs in a real terminal (tmux, 80x25), each checked after the
# program has ended: its last screen stays on the terminal's normal screen in colour, the
# exit code is 1 and stderr holds one line naming the file, the shop folder and the error.
#  1. virmo with no price list: the file check's NOT OK line and its stop line;
#  2. virmoo with no journal: the office file check's NOT OK line;
#  3. virmo whose journal cannot be opened mid-day: "Writefile  NOT  open!";
#  4. virmoo started while a virmo holds the shop: who has it; after the virmo is killed
#     (SIGKILL) the shop is free again.
# Usage: bash stops.sh <build-dir>
set -euo pipefail

build_dir="${1:?usage: stops.sh <build-dir>}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=lib/tmux_screen.sh
source "$root/tests/e2e/lib/tmux_screen.sh"
e2e_begin stops
find_programs "$build_dir"

holder_pid=""
at_exit '[ -z "$holder_pid" ] || kill -9 "$holder_pid"'

# Text with the frame's sides and line breaks taken out and every run of blanks made one,
# so that a text wrapped over rows reads as one.
flat() { sed 's/║/ /g' | tr -s ' \n' '  '; }

# After the end of the session's program: the text is still on the pane, on the normal
# screen, in white on blue; stderr is exactly the line.
stop_stays() {
  local text="$1" line="$2"
  wait_for_exit 1
  screen_text | flat | grep -qF -- "$(printf '%s' "$text" | flat)" || fail "after the end the pane does not show: $text"
  [ "$(tmux -L "$socket" display -p -t "$session" '#{alternate_on}')" = 0 ] || fail "still on the alternate screen"
  tmux -L "$socket" capture-pane -p -e -t "$session" | grep -qF $'\e[44m' || fail "the last screen lost its colours"
  [ "$(cat "$run_out/stderr")" = "$line" ] || fail "stderr holds '$(cat "$run_out/stderr")', not '$line'"
}

# 1. virmo without its price list.
sample_shop "$work/shop1"
rm "$work/shop1/PRICELST.EVC"
start_program one "$work/shop1" "$virmo"
wait_for "POINT of SALE - MODULE"
keys Enter
stop_stays "The file  PRICELST.EVC  is >> NOT OK <<" \
  "virmo: PRICELST.EVC in $work/shop1: No such file or directory"
screen_text | grep -qF "ABOVE FILE IS MISSING !!!    PROGRAM STOPPED" || fail "the stop line is gone"

# 2. virmoo without a journal.
sample_shop "$work/shop2"
start_program two "$work/shop2" "$virmoo"
wait_for "OFFICE   MODULE"
keys Enter
stop_stays "The file RESULT.EVC  is  >> NOT OK <<" \
  "virmoo: RESULT.EVC in $work/shop2: No such file or directory"
screen_text | grep -qF "The file PRICELST.EVC is >> OK <<" || fail "the rows above the stop are gone"

# 3. virmo whose journal cannot be opened again after start-up.
sample_shop "$work/shop3"
start_program three "$work/shop3" "$virmo"
wait_for "POINT of SALE - MODULE"
keys Enter
wait_for "CHECKING for files PRICELST.EVC ,RESULT.EVC and SHOPDATA.EVC"
keys Enter
wait_for "TESTING SERIAL AND PARALLEL PORTS"
keys Enter
wait_for "Sales Person Code >"
rm "$work/shop3/RESULT.EVC"
mkdir "$work/shop3/RESULT.EVC"
keys A
stop_stays "Writefile  NOT  open! Program stopped." \
  "virmo: RESULT.EVC in $work/shop3: Is a directory"

# 4. virmoo while a virmo holds the shop, then after the virmo is killed.
sample_shop "$work/shop4"
start_program holder "$work/shop4" "$virmo"
wait_for "POINT of SALE - MODULE"
read -r held_by holder_pid < "$work/shop4/VIRMO.LCK"
holder_pid="${holder_pid%$'\r'}"
[ "$held_by" = virmo ] || fail "VIRMO.LCK names '$held_by'"
[ "$(cat "/proc/$holder_pid/comm" 2>/dev/null)" = virmo ] || fail "VIRMO.LCK names process $holder_pid, not the virmo"
start_program office "$work/shop4" "$virmoo"
reason="the shop in $work/shop4 is in use by virmo, process $holder_pid"
stop_stays "$reason" "virmoo: $reason"
screen_text | grep -qF "PROGRAM STOPPED" || fail "no headline on the refusal"
[ ! -e "$work/shop4/DAYBYDAY.EVC" ] && [ ! -e "$work/shop4/SOLD" ] || fail "the refused run touched the ledgers"
kill -9 "$holder_pid"
holder_pid=""
start_program office "$work/shop4" "$virmoo"
wait_for "OFFICE   MODULE"

echo "stops: passed"
