#!/usr/bin/env bash
# The command line of the real programs:
#  1. --help and --version on stdout with exit 0, without a terminal; the version is the
#     one of project(VERSION) in CMakeLists.txt;
#  2. a wrong command line: the usage on stderr, nothing on stdout, exit 2;
#  3. -C to a folder that is not there: exit 1, no file made;
#  4. virmo -C SHOP in a real terminal (tmux) started elsewhere: the journal and the lock
#     file appear in SHOP, nothing in the folder it was started in;
#  5. virmo --check-devices: exit 0 with a printer file, 1 with a FIFO nobody reads as the
#     drawer; with no file made, no lock taken and no terminal needed; and, as an
#     unprivileged user (setpriv), a printer of group lp it may not write names the group;
#  6. a terminal that cannot place the cursor (TERM=dumb) and one of no known type: exit 1
#     and the reason on stderr, with nothing drawn and no file made.
# Usage: bash options.sh <build-dir>
set -euo pipefail

build_dir="${1:?usage: options.sh <build-dir>}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=lib/tmux_screen.sh
source "$root/tests/e2e/lib/tmux_screen.sh"
e2e_begin options
find_programs "$build_dir"

version="$(sed -n 's/^project(virmo VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
[ -n "$version" ] || fail "no version in CMakeLists.txt"

# run NAME PROGRAM ARGS...: the program without a terminal (stdin from /dev/null, TERM
# unset); its stdout, stderr and exit code in $work/NAME.{out,err,code}.
run() {
  local name="$1"
  shift
  set +e
  env -u TERM VIRMO_LPT1= VIRMO_COM1= VIRMO_COM2= "$@" </dev/null >"$work/$name.out" 2>"$work/$name.err"
  echo $? >"$work/$name.code"
  set -e
}
expect_code() { [ "$(cat "$work/$1.code")" = "$2" ] || fail "$1: exit code $(cat "$work/$1.code"), not $2"; }
expect_empty() { [ ! -s "$work/$1" ] || fail "$1 is not empty: $(head -3 "$work/$1")"; }
expect_in() { grep -qF -- "$2" "$work/$1" || fail "$1 does not hold: $2"; }

# 1.
for program in virmo virmoo; do
  binary="$virmo"
  [ "$program" = virmoo ] && binary="$virmoo"
  run "$program-help" "$binary" --help
  expect_code "$program-help" 0
  head -1 "$work/$program-help.out" | grep -q "^Usage: $program " || fail "$program --help: no usage line"
  expect_in "$program-help.out" "VIRMO_LPT1"
  expect_empty "$program-help.err"
  run "$program-version" "$binary" --version
  expect_code "$program-version" 0
  [ "$(cat "$work/$program-version.out")" = "$program $version" ] ||
    fail "$program --version: '$(cat "$work/$program-version.out")', not '$program $version'"
  # 2.
  for wrong in --bogus -x extra "-C"; do
    run "$program-wrong" "$binary" $wrong
    expect_code "$program-wrong" 2
    expect_empty "$program-wrong.out"
    expect_in "$program-wrong.err" "Usage: $program "
  done
done
run virmoo-check "$virmoo" --check-devices
expect_code virmoo-check 2
expect_in virmoo-check.err "virmoo: unknown option '--check-devices'"

# 3.
mkdir "$work/elsewhere"
(cd "$work/elsewhere" && run no-folder "$virmo" -C "$work/none")
expect_code no-folder 1
expect_in no-folder.err "virmo: cannot change to the shop folder '$work/none': No such file or directory"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "-C to a missing folder left files behind"

# 4.
sample_shop "$work/shop"
start_program counter "$work/elsewhere" "$virmo" -C "$work/shop"
wait_for "POINT of SALE - MODULE"
keys Enter
wait_for "The file  RESULT.EVC    is >>   OK   <<"
[ -e "$work/shop/RESULT.EVC" ] || fail "-C: no journal in the shop folder"
[ -e "$work/shop/VIRMO.LCK" ] || fail "-C: no lock file in the shop folder"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "-C: files in the folder the program was started in"
tmux -L "$socket" kill-server
session=""

# 5.
mkdir "$work/devices"
cp "$root/sample/SHOPDATA.EVC" "$work/devices/"
mkfifo "$work/devices/com1"
sed -i 's/^SERIAL0/SERIAL1/' "$work/devices/SHOPDATA.EVC"
set +e
VIRMO_LPT1="$work/devices/PRINTER.TXT" VIRMO_COM1="$work/devices/com1" VIRMO_COM2= \
  "$virmo" -C "$work/devices" --check-devices </dev/null >"$work/check.out" 2>"$work/check.err"
code=$?
set -e
[ "$code" = 1 ] || fail "--check-devices with an unread drawer FIFO: exit code $code, not 1"
expect_in check.out "  opens for writing: no, No such device or address - nothing reads this FIFO"
expect_in check.out "Not usable: COM1"
sed -i 's/^SERIAL1/SERIAL0/' "$work/devices/SHOPDATA.EVC"
run check-ok env VIRMO_LPT1="$work/devices/PRINTER.TXT" VIRMO_COM1="$work/devices/com1" VIRMO_COM2= \
  "$virmo" -C "$work/devices" --check-devices
expect_code check-ok 0
expect_in check-ok.out "Every device the shop needs is usable."
[ "$(ls -A "$work/devices" | sort | tr '\n' ' ')" = "SHOPDATA.EVC com1 " ] ||
  fail "--check-devices made files: $(ls -A "$work/devices")"

if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null && getent group lp >/dev/null; then
  chmod 755 "$work" "$work/devices"
  chmod 644 "$work/devices/SHOPDATA.EVC"
  : >"$work/devices/lp0"
  chown root:lp "$work/devices/lp0"
  chmod 660 "$work/devices/lp0"
  run no-permission setpriv --reuid=65534 --regid=65534 --clear-groups \
    env VIRMO_LPT1="$work/devices/lp0" VIRMO_COM1= VIRMO_COM2= "$virmo" -C "$work/devices" --check-devices
  expect_code no-permission 1
  expect_in no-permission.out "  opens for writing: no, Permission denied - the user needs group lp"
  expect_in no-permission.out "  group lp may write it; this user is not in it"
else
  echo "options: the no-permission run needs root, setpriv and a group lp; skipped"
fi
# 6.
for term in dumb no-such-terminal-type; do
  sample_shop "$work/term-$term"
  # Curses never frees what it set up for a type it does not know; the program ends at
  # once there, so a sanitizer build is not asked to count that.
  leaks=()
  [ "$term" = dumb ] || leaks=(ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0")
  start_program "term-$term" "$work/term-$term" TERM="$term" "${leaks[@]}" "$virmo"
  wait_for_exit 1
  case "$term" in
    dumb) reason="virmo: cannot start: the terminal of type 'dumb' cannot place the cursor" ;;
    *) reason="virmo: cannot start: cannot drive the terminal of type '$term'" ;;
  esac
  [ "$(cat "$run_out/stderr")" = "$reason" ] || fail "TERM=$term: stderr is '$(cat "$run_out/stderr")'"
  [ "$(ls "$work/term-$term" | tr '\n' ' ')" = "PRICELST.EVC SHOPDATA.EVC " ] ||
    fail "TERM=$term: files made: $(ls "$work/term-$term")"
  [ -z "$(screen_text | tr -d ' \n')" ] || fail "TERM=$term: the pane shows $(screen_text)"
done
tmux -L "$socket" kill-server 2>/dev/null || true
session=""

echo "options: passed"
