#!/usr/bin/env bash
# The counter's command words in the real program, in a real terminal: one day with a
# return, a petty-cash entry and a sale of a new article, closed with DAYEND. Checks the
# journal, the printer output, the takings on the screen and the untouched price list.
#
# Usage: pos_commands.sh <build-dir>
set -u

build_dir=$(cd "${1:?usage: pos_commands.sh <build-dir>}" && pwd) || exit 1
here=$(cd "$(dirname "$0")" && pwd)
sample="$here/../../sample"
binary="$build_dir/virmo"
[ -x "$binary" ] || { echo "no program at $binary"; exit 1; }
command -v tmux >/dev/null || { echo "tmux is not installed"; exit 1; }

work=$(mktemp -d)
socket="virmo_pos_commands_$$"
tmx() { tmux -L "$socket" "$@"; }
cleanup() {
  tmx kill-server 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

cp "$sample/SHOPDATA.EVC" "$sample/PRICELST.EVC" "$work/"
printer="$work/printer.out"
: >"$printer"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

screen_text() { tmx capture-pane -p -t day; }

# Waits (at most 15 s) until the screen matches the extended regular expression.
wait_for() {
  local pattern=$1
  for _ in $(seq 150); do
    if screen_text | grep -Eq -- "$pattern"; then return 0; fi
    sleep 0.1
  done
  echo "timed out waiting for: $pattern"
  screen_text
  exit 1
}

type_text() { tmx send-keys -t day -l -- "$1"; }
press_enter() { tmx send-keys -t day Enter; }

tmx new-session -d -x 80 -y 25 -s day \
  "cd '$work' && VIRMO_SOUND=off VIRMO_LOOPS_PER_MS=0 VIRMO_LPT1='$printer' VIRMO_COM1= VIRMO_COM2= '$binary'; echo \"EXITED \$?\"; sleep 60" ||
  { echo "tmux could not start"; exit 1; }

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
grep -Eq "PETTYCASH +\\$ +-12\\.50" <<<"$takings" || fail "takings: PETTYCASH -12.50 not shown"
grep -Eq "CASH IN TILL +\\$ +2\\.50" <<<"$takings" || fail "takings: CASH IN TILL 2.50 not shown"
grep -Eq "CASH +\\$ +15\\.00" <<<"$takings" || fail "takings: CASH 15.00 not shown"

# Finish screens, then the program ends.
for _ in 1 2 3; do
  sleep 0.3
  type_text x
done
wait_for "EXITED 0"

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
  fail "RESULT.EVC differs"
  diff <(cat -A <<<"$expected_journal") <(cat -A <<<"$actual_journal")
}
head -c 8 "$work/RESULT.EVC" | grep -q '^\* START ' || fail "RESULT.EVC does not start with its start line"
[ "$(grep -c $'\r$' "$work/RESULT.EVC")" = 7 ] || fail "RESULT.EVC should hold 7 CR LF lines"

# The printer: the three receipts' own lines and the printed takings.
lamp_line=" LAMP$(printf '%22s' '')   3 x       6.50      19.50"
while IFS= read -r line; do
  grep -qF -- "$line"$'\r' "$printer" || fail "printer: missing line [$line]"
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

cmp -s "$sample/PRICELST.EVC" "$work/PRICELST.EVC" || fail "PRICELST.EVC was changed"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "pos_commands: all checks passed"
