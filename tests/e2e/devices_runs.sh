#!/usr/bin/env bash
# The real programs in a real terminal (tmux, 80x25) with real devices: a FIFO for the
# printer, a pseudo-terminal for the drawer on COM1, the tones in a log (VIRMO_SOUND=log).
#  1. A counter day: the drawer line gets "COM1 OK" and "OPEN UP" byte for byte; then the
#     printer's reader and the drawer line go away, and the day goes on with notices, the
#     no-drawer signal and a complete journal.
#  2. Start-up with a printer that opens but takes nothing and a drawer adapter that is
#     pulled out: the port report comes after one write timeout (measured).
#  3. An office run whose printer goes away before the report: the run goes on to the
#     ledgers and the finish tune.
# Usage: bash devices_runs.sh <build-dir>
set -euo pipefail

build_dir="${1:?usage: devices_runs.sh <build-dir>}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=lib/tmux_screen.sh
source "$root/tests/e2e/lib/tmux_screen.sh"
e2e_begin devices_runs
find_programs "$build_dir"
fixtures="$root/tests/office/fixtures"
command -v python3 >/dev/null || fail "python3 is not installed"
command -v faketime >/dev/null || fail "faketime is not installed"

missing_adapter="/dev/ttyVIRMO$$"
helpers=()
at_exit 'for pid in "${helpers[@]}"; do kill "$pid" 2>/dev/null; done'
at_exit 'rm -f "$missing_adapter"'

# The other ends of the devices. pty: a pseudo-terminal held until the helper ends,
# reached through the link LINK in the run's folder (the program never gets a /dev/pts
# path, whose number another terminal may get once the pair is let go), everything sent
# to it copied to OUT; SIGUSR1 cuts the line (the master is closed, then the link goes)
# while the slave stays held.
# reader: a FIFO reader copying to OUT. stuck: a FIFO reader that never reads, the pipe
# filled up.
cat > "$work/ends.py" <<'PY'
import errno, os, select, signal, sys, time
signal.signal(signal.SIGTERM, lambda *_: os._exit(0))
mode = sys.argv[1]
if mode == "pty":
    master, slave = os.openpty()
    out = open(sys.argv[3], "ab", buffering=0)
    cut = []
    signal.signal(signal.SIGUSR1, lambda *_: cut.append(True))
    os.symlink(os.ttyname(slave), sys.argv[2])
    while not cut:
        if select.select([master], [], [], 0.05)[0]:
            out.write(os.read(master, 4096))
    os.close(master)
    os.unlink(sys.argv[2])
    while True:
        time.sleep(1)
elif mode == "reader":
    os.mkfifo(sys.argv[2])
    fd = os.open(sys.argv[2], os.O_RDONLY | os.O_NONBLOCK)
    out = open(sys.argv[3], "ab", buffering=0)
    while True:
        try:
            data = os.read(fd, 4096)
        except BlockingIOError:
            data = b""
        if data:
            out.write(data)
        else:
            time.sleep(0.02)
elif mode == "stuck":
    os.mkfifo(sys.argv[2])
    fd = os.open(sys.argv[2], os.O_RDONLY | os.O_NONBLOCK)
    w = os.open(sys.argv[2], os.O_WRONLY | os.O_NONBLOCK)
    for size in (65536, 1):
        try:
            while True:
                os.write(w, b"f" * size)
        except BlockingIOError:
            pass
    os.close(w)
    open(sys.argv[3], "w").close()
    while True:
        time.sleep(1)
PY

# Starts a helper in the background and waits (at most 5 s) for the file it makes.
start_end() {
  local ready="$1"
  shift
  python3 "$work/ends.py" "$@" &
  helpers+=("$!")
  local tries=50
  until [ -e "$ready" ]; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "the device end $1 did not come up"
    sleep 0.1
  done
}

# The tone lines of a sound log, one per line.
tones_of() { grep '^tone' "$1" || true; }

# ---- 1. A counter day ----
day="$work/day"
mkdir "$day"
sed '6s/SERIAL0/SERIAL1/' "$root/sample/SHOPDATA.EVC" > "$day/SHOPDATA.EVC"
cp "$root/sample/PRICELST.EVC" "$day/"
start_end "$day/com1" pty "$day/com1" "$day/drawer.out"
drawer_pid="${helpers[-1]}"
start_end "$day/lpt1" reader "$day/lpt1" "$day/printer.out"
printer_pid="${helpers[-1]}"

start_program day "$day" VIRMO_LPT1="$day/lpt1" VIRMO_COM1="$day/com1" VIRMO_SOUND="log:$day/tones.log" "$virmo"
wait_for "POINT of SALE - MODULE"
keys Enter
wait_for "CHECKING for files"
keys Enter
wait_for "TESTING SERIAL AND PARALLEL PORTS"
wait_for "The \`open_cash_register\` signal send to COM1"
screen_text | grep -qF "Found a printer connected" || fail "the FIFO printer was not found"
keys Enter
wait_for "D O N E"
keys Enter

# Z is no sales person: the attention tone. Then a sale by A, paid with 10.00 cash.
wait_for "Sales Person Code >"
keys Z
sleep 0.5
keys A
wait_for "Sales Person Code >       A"
keys BR0001
wait_for "White bread 750g"
keys Y 2 Enter
wait_for "White bread 750g             2 X"
keys MK0001
wait_for "Milk full cream 1l"
keys Y 1 Enter
wait_for "Milk full cream 1l           1 X"
keys F Enter
wait_for "The Total is >"
keys C 1 0 Enter
wait_for "Type DAYEND or"
sleep 0.3
printf 'COM1 OK\r\nOPEN UP\r\n' | cmp -s - "$day/drawer.out" ||
  fail "the drawer line got $(od -An -c "$day/drawer.out" | tr -s ' \n' ' ')"
grep -aqF "    Served by ALICE at " "$day/printer.out" || fail "the first receipt was not printed"

# The printer's reader and the drawer line go away. The next entry, a drawer opening by
# B, finds both gone; the one after it gives the no-drawer signal.
kill -USR1 "$drawer_pid"
kill "$printer_pid"
wait "$printer_pid" 2>/dev/null || true
tries=50
while [ -L "$day/com1" ]; do
  tries=$((tries - 1))
  [ "$tries" -gt 0 ] || fail "the drawer line was not cut"
  sleep 0.1
done
printed_before="$(wc -c < "$day/printer.out")"
keys Enter
wait_for "Sales Person Code >"
keys B
wait_for "Printer not answering - receipts off"
keys DRAWER
wait_for "Cash drawer on COM1 not answering - drawer off"
wait_for "Type DAYEND or"
keys Enter
wait_for "Sales Person Code >"
keys C
# Keys that wait together at the sales-person prompt all count as keys, the last deciding:
# the code goes only once C has been taken.
wait_for "Sales Person Code >       C"
keys DRAWER
wait_for "No cach drawer found!"
wait_for "Type DAYEND or"
keys DAYEND
wait_for "TODAYS TAKINGS ARE"
screen_text | grep -qF "CASH IN TILL  \$        5.80" || fail "the takings are not on the screen"
keys Enter
wait_for "F I N I S H"
keys Enter
wait_for "file SOLD.EVC."
keys Enter
wait_for_exit

[ "$(wc -c < "$day/printer.out")" = "$printed_before" ] || fail "the printer got bytes after it went away"
journal="$day/RESULT.EVC"
[ "$(grep -c '' "$journal")" = 6 ] || fail "the journal has $(grep -c '' "$journal") lines, not 6"
[ "$(grep -c $'\r$' "$journal")" = 6 ] || fail "journal lines without CR LF"
[ "$(grep -c '^# Total' "$journal")" = 3 ] || fail "the journal lacks a total line"
grep -q '^A BR0001         2 ' "$journal" && grep -q '^A MK0001         1 ' "$journal" || fail "item lines missing"
# Beep of the refused key and of each notice; the no-drawer signal of a configured drawer.
expected_tones=$'tone 293 160\ntone 293 160\ntone 293 160\ntone 600 160\ntone 150 260'
[ "$(tones_of "$day/tones.log")" = "$expected_tones" ] ||
  fail "the tones were: $(tones_of "$day/tones.log" | tr '\n' ',')"
tmux -L "$socket" kill-session -t day

# ---- 2. Start-up with devices that are there in name only ----
startup="$work/startup"
mkdir "$startup"
cp "$day/SHOPDATA.EVC" "$root/sample/PRICELST.EVC" "$startup/"
start_end "$startup/stuck_ready" stuck "$startup/lpt1" "$startup/stuck_ready"
start_program startup "$startup" VIRMO_LPT1="$startup/lpt1" VIRMO_COM1="$missing_adapter" "$virmo"
wait_for "POINT of SALE - MODULE"
keys Enter
wait_for "CHECKING for files"
started=$(date +%s%N)
keys Enter
wait_for "Found NO printer connected"
took_ms=$((($(date +%s%N) - started) / 1000000))
echo "devices_runs: start-up to the port report with a printer that takes nothing: ${took_ms} ms"
[ "$took_ms" -ge 1800 ] && [ "$took_ms" -lt 3000 ] || fail "the port report took ${took_ms} ms"
screen_text | grep -qF "NO cash register found on COM1" || fail "the pulled adapter counted as a drawer"
[ ! -e "$missing_adapter" ] || fail "a file was made in place of the pulled adapter"
tmux -L "$socket" kill-session -t startup

# ---- 3. An office run whose printer goes away before the report ----
office="$work/office"
mkdir "$office"
cp "$fixtures/SHOPDATA.EVC" "$fixtures/PRICELST.EVC" "$fixtures/RESULT.EVC" "$office/"
start_end "$office/lpt1" reader "$office/lpt1" "$office/printer.out"
printer_pid="${helpers[-1]}"
start_program office "$office" VIRMO_LPT1="$office/lpt1" VIRMO_SOUND="log:$office/tones.log" \
  "${fixed_clock[@]}" "$virmoo"
wait_for "OFFICE   MODULE"
keys Enter
wait_for "All files must be  OK  or the program will not work."
keys Enter
wait_for "D O N E"
keys Enter
wait_for "DO YOU WANT THE FILES DAYBYDAY AND SPERSON RENAMED ? Y/N"
keys q n
wait_for "DO YOU WANT THE RESULTS PRINTED ?  Y/N"
keys x y
wait_for "Switch printer on and press > ENTER <"
kill "$printer_pid"
wait "$printer_pid" 2>/dev/null || true
keys Enter
wait_for "Printer not answering - nothing more is printed"
keys Enter
wait_for "Daily RESULT of"
keys Enter
wait_for "Salesperson      Items sold        Total \$"
keys Enter
wait_for "F I N I S H"
wait_for "Press any key"
keys Enter
wait_for_exit

printf 'X\r\n-------------------------------\r\n1\r\n2\r\n3\r\n4\r\n5\r\n' | cmp -s - "$office/printer.out" ||
  fail "the printer got: $(od -An -c "$office/printer.out" | head -3 | tr -s ' \n' ' ')"
for ledger in DAYBYDAY.EVC SPERSON.EVC; do
  cmp -s "$office/$ledger" "$fixtures/expected/$ledger" || fail "$ledger differs from the fixture"
done
cmp -s "$office/SOLD.EVC" "$fixtures/expected/SOLD-first.EVC" || fail "SOLD.EVC differs from the fixture"
# The refusals of the two questions, the printer's notice, then the finish tune.
expected_tones=$'tone 300 550\ntone 200 550\ntone 293 160\ntone 750 500\ntone 1000 500\ntone 1300 700'
[ "$(tones_of "$office/tones.log")" = "$expected_tones" ] ||
  fail "the office tones were: $(tones_of "$office/tones.log" | tr '\n' ',')"

# The office alarm: the same run without a printer stops short at "NO printer found !".
rm -f "$office/tones.log"
# Over the same journal again as if it had never been folded: no question before it.
rm -f "$office/FOLDED.EVC"
start_program office2 "$office" VIRMO_SOUND="log:$office/tones.log" "$virmoo"
wait_for "OFFICE   MODULE"
keys Enter
wait_for "All files must be  OK  or the program will not work."
keys Enter
wait_for "DO YOU WANT THE FILES DAYBYDAY AND SPERSON RENAMED ? Y/N"
keys n
wait_for "NO printer found !"
sleep 0.5
[ "$(tones_of "$office/tones.log" | head -1)" = "tone 200 800" ] ||
  fail "the office alarm was: $(tones_of "$office/tones.log" | tr '\n' ',')"

echo "devices_runs: passed"
