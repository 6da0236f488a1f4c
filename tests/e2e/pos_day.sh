#!/usr/bin/env bash
# A whole shop day of the real virmo in a real terminal (tmux, 80x25): title, file check,
# port report, printer test, one sale of two articles paid in cash with change, DAYEND,
# the takings and the closing screens. Then the journal, the printer file and the shop
# data are checked. Usage: bash pos_day.sh <build-dir>
set -euo pipefail

build_dir="${1:?usage: pos_day.sh <build-dir>}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=lib/tmux_screen.sh
source "$root/tests/e2e/lib/tmux_screen.sh"
e2e_begin pos_day
virmo="$(cd "$build_dir" && pwd)/virmo"

[ -x "$virmo" ] || fail "no program at $virmo"
command -v tmux >/dev/null || fail "tmux is not installed"

sample_shop "$work"
start_program day "$work" VIRMO_LPT1="$work/PRINTER.TXT" "$virmo"

# Title: Ctrl-C is an ordinary key there and does not stop the program.
wait_for "POINT of SALE - MODULE"
wait_for "Press any key to continue"
keys C-c
sleep 0.5
expect_row 3 "POINT of SALE - MODULE"
keys Enter

wait_for "CHECKING for files PRICELST.EVC ,RESULT.EVC and SHOPDATA.EVC"
expect_row 12 "The file  PRICELST.EVC  is >>   OK   <<"
expect_row 15 "The file  RESULT.EVC    is >>   OK   <<"
expect_row 18 "The file  SHOPDATA.EVC  is >>   OK   <<"
keys Enter

wait_for "TESTING SERIAL AND PARALLEL PORTS"
expect_row 9 "Found a printer connected"
expect_row 12 "NO cash register connected"
expect_row 21 "NO \`open_cash_register\` signal will be send"
keys Enter

wait_for "TESTING THE PRINTER"
wait_for "D O N E"
keys Enter

# The sale: sales person A, two breads and a milk, paid with 10.00 cash.
wait_for "Sales Person Code >"
keys C-z 'C-\'   # not sales-person keys: refused, nothing stops
sleep 0.5
keys A
wait_for "Sales Person Code >       A"
keys BR0001
wait_for "White bread 750g"
keys Y 2 Enter
wait_for "White bread 750g             2 X \$       1.95 = \$        3.90 + \$    0.39"
keys MK0001
wait_for "Milk full cream 1l"
keys Y 1 Enter
wait_for "Milk full cream 1l           1 X \$       1.39 = \$        1.39 + \$    0.14"
keys F Enter
wait_for "TOTAL and TAX   =    \$       5.81"
expect_row 3 "The Total is >         5.80"
keys C 1 0 Enter
wait_for "*  O K  *"
expect_row 11 "Change is >            4.20"
expect_row 9 "Payed  >              10.00"

wait_for "Type DAYEND or"
keys DAYEND
wait_for "TODAYS TAKINGS ARE"
expect_row 7 "TOTAL         \$        5.81"
expect_row 9 "ROUNDING      \$       -0.01"
expect_row 11 "CASH          \$        5.80"
expect_row 19 "TAX           \$        0.52"
expect_row 21 "CASH IN TILL  \$        5.80"
keys Enter

wait_for "F I N I S H"
keys Enter
wait_for "file SOLD.EVC."
expect_row 7 "VIRMO3.3 is now finish and all results of your"
keys Enter

wait_for_exit

# Every file line ends in CR LF.
crlf_only() {
  local file="$1"
  [ -s "$file" ] || fail "$file is empty or missing"
  local lines crlf
  lines=$(grep -ac '' "$file")
  crlf=$(grep -ac $'\r$' "$file")
  [ "$lines" = "$crlf" ] || fail "$(basename "$file"): $((lines - crlf)) lines without CR LF"
}
line_of() { sed -n "$2p" "$1" | tr -d '\r'; }

journal="$work/RESULT.EVC"
crlf_only "$journal"
[ "$(grep -c '' "$journal")" = 4 ] || fail "the journal has $(grep -c '' "$journal") lines, not 4"
line_of "$journal" 1 | grep -qE '^\* START +[0-9]{1,2} (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Okt|Nov|Dez) [0-9]{2} +[0-9]{1,2}\.[0-9]{2}$' ||
  fail "journal start line: $(line_of "$journal" 1)"
case "$(line_of "$journal" 2)" in
  "A BR0001         2      1.20      1.95      1.95        3.90 "*) ;;
  *) fail "journal line 2: $(line_of "$journal" 2)" ;;
esac
case "$(line_of "$journal" 3)" in
  "A MK0001         1      0.85      1.39      1.39        1.39 "*) ;;
  *) fail "journal line 3: $(line_of "$journal" 3)" ;;
esac
case "$(line_of "$journal" 4)" in
  "# Total*      5.80      0.00      0.00      0.52        5.80       10.00    4.20 ") ;;
  *) fail "journal total line: $(line_of "$journal" 4)" ;;
esac

printer="$work/PRINTER.TXT"
crlf_only "$printer"
printed() {
  tr -d "\r" < "$printer" | grep -aqxF -- "$1" || fail "the printer file has no line: $1"
}
printed " PRINTER OK"
printed "-------------------------------"
printed "      THE CORNER SHOP"
printed "White bread 750g              2 x       1.95       3.90"
printed "Milk full cream 1l            1 x       1.39       1.39"
printed "       TAX \$       0.52            TOTAL \$         5.80"
printed "     CASH TENDER   \$       10.00"
printed "     CHANGE        \$        4.20"
printed "      Thank you for shopping with us"
printed "     TOTAL        \$        5.81"
printed "     TAX          \$        0.52"
printed "     CASH IN TILL \$        5.80"
tr -d "\r" < "$printer" | grep -aqE '^    Served by ALICE at [0-9]{1,2}\.[0-9]{2}  ' || fail "no served-by line"
# The takings start with ESC w 0 and end with the 3 feed lines of the sample shop.
grep -aqF "$(printf '\033w')" "$printer" || fail "the takings lack ESC w"
tail -c 40 "$printer" | od -An -c | tr -s ' \n' ' ' | grep -qF '5 . 8 0 \r \n \r \n \r \n \r \n' ||
  fail "the takings do not end with CASH IN TILL and 3 feed lines"

cmp -s "$work/SHOPDATA.EVC" "$root/sample/SHOPDATA.EVC" || fail "SHOPDATA.EVC changed at the shut-down"

echo "pos_day: a whole day ran; journal, printer file and shop data are as expected"
