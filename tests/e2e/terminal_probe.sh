#!/usr/bin/env bash
# Runs the terminal probe in a real terminal (tmux): the frame and the key panel show with
# the right glyphs and colours, keys arrive with the original keyboard's codes (Ctrl-C,
# Ctrl-Z and Ctrl-\ as plain keys), a terminal that is too small gets a notice until it
# grows, and the terminal is put back after a normal end, SIGTERM and SIGHUP.
# Usage: bash terminal_probe.sh BUILD_DIR
set -uo pipefail

build=${1:?usage: terminal_probe.sh BUILD_DIR}
probe="$(cd "$build" && pwd)/term_probe"
if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP: tmux is not installed"
  exit 0
fi
[ -x "$probe" ] || { echo "FAIL: $probe not built"; exit 1; }

root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=lib/tmux_screen.sh
source "$root/tests/e2e/lib/tmux_screen.sh"
e2e_begin terminal_probe
tm() { tmux -L "$socket" "$@" 2>/dev/null; }

failures=0
checks=0
check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  checks=$((checks + 1))
  if "$@"; then
    echo "ok: $what"
  else
    echo "FAIL: $what"
    failures=$((failures + 1))
  fi
}

# Waits up to 5 s for a command to succeed.
wait_until() {
  local i
  for i in $(seq 1 50); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

pane_text() { tm capture-pane -p -t probe; }
pane_colours() { tm capture-pane -p -e -t probe; }
pane_has() { pane_text | grep -qF -- "$1"; }
pane_lacks() { ! pane_has "$1"; }
# "CURSOR_VISIBLE ALTERNATE_SCREEN", 1 or 0 each.
flags_are() { [ "$(tm display -p -t probe '#{cursor_flag} #{alternate_on}')" = "$1" ]; }
top_row_is() { [ "$(pane_text | head -1)" = "$1" ]; }
top_row_colours_have() { pane_colours | head -1 | grep -qF -- "$1"; }
bottom_row_colours_have() { pane_colours | tail -1 | grep -qF -- "$1"; }
keys_are() { [ "$(cat "$work/keys" 2>/dev/null)" = "$1" ]; }
status_is() { [ "$(cat "$run_out/exit_code" 2>/dev/null)" = "$1" ]; }
modes_restored() { grep -qw icanon "$work/stty" && grep -qw echo "$work/stty" && ! grep -qw -- -icanon "$work/stty"; }

# start WIDTH HEIGHT ENV...: the probe in a fresh session; after it ends, the terminal
# modes are recorded and the pane stays open.
start() {
  rm -f "$work/keys" "$work/pid" "$work/stty"
  e2e_width=$1 e2e_height=$2 e2e_after="stty -a >$(printf '%q' "$work/stty");" start_program probe "$work" \
    "${@:3}" VIRMO_PROBE_KEYS="$work/keys" VIRMO_PROBE_PID="$work/pid" "$probe"
  tm set-option -t probe window-size manual
}

frame_top="╔$(printf '═%.0s' $(seq 1 76))╗"
glyph_line="glyphs ☺←⌂░█ß≈ end"
panel=" Press any key to continue "

run_keys() {  # LABEL ENV...: frame, glyphs, colours and keys on an 80x25 terminal
  local label=$1
  shift
  start 80 25 "$@"
  check "$label: frame, glyphs and key panel show" wait_until pane_has "$panel"
  check "$label: double frame in the top row" top_row_is " $frame_top"
  check "$label: control and upper-half bytes show as glyphs" pane_has "$glyph_line"
  check "$label: frame white on blue (97 on 44)" top_row_colours_have $'\e[97m\e[44m ╔'
  check "$label: panel black on cyan (30 on 46)" bottom_row_colours_have $'\e[30m\e[46m Press any key'
  tm send-keys -t probe Escape
  tm send-keys -t probe Up
  tm send-keys -t probe F1
  tm send-keys -t probe C-c C-z 'C-\' BSpace Enter KP1 KP7 KPEnter
  check "$label: Esc, Up, F1, Ctrl-C, Ctrl-Z, Ctrl-\\, Backspace, Enter, keypad arrive as codes" \
    wait_until keys_are $'27\n0 72\n0 59\n3\n26\n28\n8\n13\n49\n55\n13'
  tm send-keys -t probe q
  check "$label: ends with exit code 0" wait_until status_is 0
  check "$label: terminal modes restored" modes_restored
  check "$label: cursor visible, main screen back" wait_until flags_are "1 0"
}

run_keys "UTF-8 locale" TERM=xterm-256color LANG=C.UTF-8
run_keys "LANG unset" -u LANG -u LC_ALL -u LC_CTYPE TERM=xterm-256color

# An 8-colour terminal: bright foregrounds as bold.
start 80 25 TERM=linux LANG=C.UTF-8
check "8 colours: frame shows" wait_until pane_has "$panel"
check "8 colours: white as bold light grey on blue" top_row_colours_have $'\e[1m\e[37m\e[44m ╔'

# Too small: a notice until the terminal is resized, then the screen.
start 70 20 TERM=xterm-256color LANG=C.UTF-8
check "small terminal: notice shows" wait_until pane_has "Please enlarge the terminal to 80 x 25"
check "small terminal: no screen drawn yet" pane_lacks "$panel"
tm resize-window -t probe -x 80 -y 25
check "small terminal: resize draws the screen" wait_until pane_has "$panel"

for signal in TERM HUP; do
  start 80 25 TERM=xterm-256color LANG=C.UTF-8
  wait_until pane_has "$panel" >/dev/null
  wait_until test -s "$work/pid"
  check "SIG$signal: cursor hidden, alternate screen while running" flags_are "0 1"
  kill -"$signal" "$(cat "$work/pid")"
  check "SIG$signal: ends with exit code 0" wait_until status_is 0
  check "SIG$signal: terminal modes restored" modes_restored
  check "SIG$signal: cursor visible, main screen back" wait_until flags_are "1 0"
done

# An error and a crash: the terminal comes back too; the error is reported after it.
for way in "e 1 error" "a 134 crash"; do
  read -r key code label <<<"$way"
  start 80 25 TERM=xterm-256color LANG=C.UTF-8
  wait_until pane_has "$panel" >/dev/null
  tm send-keys -t probe Enter "$key"
  check "$label: exit code $code" wait_until status_is "$code"
  check "$label: terminal modes restored" modes_restored
  check "$label: cursor visible, main screen back" wait_until flags_are "1 0"
  if [ "$label" = error ]; then
    check "error: message on stderr" grep -q "stopped by an error: the probe was asked to fail" "$run_out/stderr"
  fi
done

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
