#!/usr/bin/env bash
# The counter's command words in the real program, in a real terminal: one day with a
# return, a petty-cash entry and a sale of a new article, closed with DAYEND. Checks the
# journal, the printer output, the takings on the screen and the untouched price list.
#
# Usage: pos_commands.sh <build-dir>
set -u

build_dir="${1:?usage: pos_commands.sh <build-dir>}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=lib/tmux_screen.sh
source "$root/tests/e2e/lib/tmux_screen.sh"
e2e_begin pos_commands
sample="$root/sample"
binary="$(cd "$build_dir" && pwd)/virmo"
[ -x "$binary" ] || fail "no program at $binary"
command -v tmux >/dev/null || fail "tmux is not installed"

sample_shop "$work"
printer="$work/printer.out"
: >"$printer"

# A check that fails is counted and the day goes on, so that one run names every wrong
# file; a screen that never comes ends the script (fail).
failures=0
miss() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Screens are told by extended regular expressions here.
wait_for() { wait_for_match "$1"; }

type_text() { keys -l -- "$1"; }
press_enter() { keys Enter; }

start_program day "$work" VIRMO_LPT1="$printer" "$binary"

# Start-up: title, file check, ports, printer test.
for screen in "POINT of SALE" "CHECKING for files" "TESTING SERIAL AND PARALLEL PORTS" "TESTING THE PRINTER"; do
  wait_for "$screen"
  type_text x
done

# The sales person's key is read with every key waiting, so it goes alone.
start_entry() {
  wait_for "Item Code or \`F\` >"
  type_text "$1"
  wait_for "Sales Person Code > +$1"
}

# Between sales: Enter, then a key to leave the idle screen.
next_entry() {
  wait_for "Type DAYEND or"
  press_enter
  sleep 0.5
  type_text x
  wait_for "Item Code or \`F\` >"
}

# A return of 2 shoes at 1.50 / 2.95, refunded in cash (10 % tax in the sample shop).
start_entry A
type_text RETURN
wait_for "RETURN SCREEN"
type_text "Shoes"; press_enter
type_text "SH0001"
type_text "1.50"; press_enter
type_text "2.95"; press_enter
type_text "Y2"; press_enter
wait_for "Any other Returns"
type_text "N"
wait_for "Is the REFUND by"
type_text "C"
wait_for "CASH REFUND incl. TAX +\\$ +-6.45"

# Petty cash: postage of 12.50.
next_entry
start_entry B
type_text PETTY; press_enter
wait_for "PETTY CASH SCREEN"
type_text "Postage"; press_enter
type_text "12.50"; press_enter
type_text "Y"
type_text "N"
wait_for "TOTAL EXPENCE +=  \\$ +-12.50"

# A sale of 3 of a new article at 6.50, paid with 30.00 in cash.
next_entry
start_entry C
type_text NEW; press_enter
wait_for "NEW ARTICLES SCREEN"
type_text "Lamp"; press_enter
type_text "ABC123"
type_text "4"; press_enter
type_text "6.5"; press_enter
type_text "Y"
wait_for "Item Code or \`F\` > +ABC123"
type_text "3"; press_enter
type_text "F"; press_enter
type_text "C"
type_text "30"; press_enter
wait_for "This Sale is"

wait_for "Type DAYEND or"
type_text DAYEND
wait_for "TODAYS TAKINGS ARE"
takings=$(screen_text)
grep -Eq "PETTYCASH +\\$ +-12\\.50" <<<"$takings" || miss "takings: PETTYCASH -12.50 not shown"
grep -Eq "CASH IN TILL +\\$ +2\\.50" <<<"$takings" || miss "takings: CASH IN TILL 2.50 not shown"
grep -Eq "CASH +\\$ +15\\.00" <<<"$takings" || miss "takings: CASH 15.00 not shown"

# Finish screens, then the program ends.
for _ in 1 2 3; do
  sleep 0.3
  type_text x
done
wait_for_exit

# The journal: a start line, then the three entries; item times vary with the clock.
expected_journal=$(printf '%s\r\n' \
  "@ SH0001        -2     -1.50     -2.95     -2.95       -5.90<time>" \
  "# Total*     -6.45      0.00      0.00     -0.59       -6.45        0.00    0.00 " \
  "\$ PETTY          0      0.00      0.00      0.00      -12.50<time>" \
  "# Total*      0.00      0.00      0.00      0.00        0.00      -12.50    0.00 " \
  "C ABC123         3      4.00      6.50      6.50       19.50<time>" \
  "# Total*     21.45      0.00      0.00      1.95       21.45       30.00    8.55 ")
actual_journal=$(tail -n +2 "$work/RESULT.EVC" | LC_ALL=C sed -E $'s/[ 0-9]{9}\xF7[0-9]{2}\r$/<time>\r/')
[ "$actual_journal" = "$expected_journal" ] || {
  miss "RESULT.EVC differs"
  diff <(cat -A <<<"$expected_journal") <(cat -A <<<"$actual_journal")
}
head -c 8 "$work/RESULT.EVC" | grep -q '^\* START ' || miss "RESULT.EVC does not start with its start line"
[ "$(grep -c $'\r$' "$work/RESULT.EVC")" = 7 ] || miss "RESULT.EVC should hold 7 CR LF lines"

# The printer: the three receipts' own lines and the printed takings.
lamp_line=" LAMP$(printf '%22s' '')   3 x       6.50      19.50"
while IFS= read -r line; do
  grep -qF -- "$line"$'\r' "$printer" || miss "printer: missing line [$line]"
done <<EOF
 SHOES                      -2 x       -2.95      -5.90
       TAX \$      -0.59            TOTAL \$        -6.45
     CASH   REFUND   \$        -6.45
 PETTY     POSTAGE                       \$       -12.50
                                  TOTAL  \$       -12.50
     CASH PAID     \$      -12.50
$lamp_line
       TAX \$       1.95            TOTAL \$        21.45
     CASH TENDER   \$       30.00
     PETTYCASH    \$      -12.50
     CASH IN TILL \$        2.50
EOF

cmp -s "$sample/PRICELST.EVC" "$work/PRICELST.EVC" || miss "PRICELST.EVC was changed"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "pos_commands: all checks passed"
