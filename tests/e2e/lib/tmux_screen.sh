# Shared helpers of the end-to-end scripts that drive a program in a tmux session.
# A script calls e2e_begin NAME first: it sets e2e_name (for messages), work (a fresh
# temporary folder), socket (a private tmux socket) and session (the session name, empty
# before one runs), and cleans up at exit. start_program runs a program in a session.

# e2e_begin NAME: the script's set-up; at exit the commands given to at_exit run, then the
# tmux server ends and $work goes.
e2e_begin() {
  e2e_name="$1"
  work="$(mktemp -d)"
  e2e_runs="$(mktemp -d)"  # apart from $work, which may be the shop itself
  socket="virmo-$1-$$"
  session=""
  e2e_exit_commands=()
  trap e2e_clean_up EXIT
}

# find_programs BUILD_DIR: virmo and virmoo of that build, both there, and tmux to run them.
find_programs() {
  virmo="$(cd "$1" && pwd)/virmo"
  virmoo="$(cd "$1" && pwd)/virmoo"
  [ -x "$virmo" ] && [ -x "$virmoo" ] || fail "no programs in $1"
  command -v tmux >/dev/null || fail "tmux is not installed"
}

# at_exit COMMAND: a shell command for the clean-up, such as ending a helper process.
at_exit() { e2e_exit_commands+=("$1"); }

e2e_clean_up() {
  local command
  for command in "${e2e_exit_commands[@]}"; do eval "$command" 2>/dev/null || true; done
  tmux -L "$socket" kill-server 2>/dev/null || true
  rm -rf "$work" "$e2e_runs"
}

# sample_shop DIR: a fresh folder holding the sample shop's SHOPDATA.EVC and PRICELST.EVC.
sample_shop() {
  local root
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)"
  rm -rf "$1"
  mkdir -p "$1"
  cp "$root/sample/SHOPDATA.EVC" "$root/sample/PRICELST.EVC" "$1/"
}

# The words that put a program on the fixed date 5 January 1994 09:07 (faketime comes in
# by LD_PRELOAD, which a sanitizer build must allow): start_program ... "${fixed_clock[@]}" PROGRAM.
fixed_clock=(ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" FAKETIME_DONT_FAKE_MONOTONIC=1
  faketime -f '@1994-01-05 09:07:00')

# start_program SESSION DIR [-u NAME | NAME=VALUE ...] PROGRAM [ARG ...]: the program in
# the folder DIR in a fresh session of the private server, 80x25 (e2e_width and
# e2e_height change that), with a UTF-8 locale, no devices, no sound and the shortest
# pauses unless the settings given say otherwise. Its stderr and, once it ends, its exit
# code go to $run_out/stderr and $run_out/exit_code; then the commands in e2e_after run
# and the pane stays open, showing the last screen. A session of the same name ends first.
start_program() {
  session="$1"
  local dir="$2" command
  shift 2
  run_out="$e2e_runs/$session"
  tmux -L "$socket" kill-session -t "$session" 2>/dev/null || true
  rm -rf "$run_out"
  mkdir -p "$run_out"
  # The second env takes the script's settings, -u among them, over the defaults.
  command="$(printf '%q ' env LANG=C.UTF-8 LC_ALL=C.UTF-8 VIRMO_LPT1= VIRMO_COM1= VIRMO_COM2= \
    VIRMO_SOUND=off VIRMO_LOOPS_PER_MS=0 env "$@")"
  command+="2>$(printf '%q' "$run_out/stderr"); echo \$? >$(printf '%q' "$run_out/exit_code"); ${e2e_after:-} sleep 600"
  tmux -L "$socket" -f /dev/null -u new-session -d -s "$session" -x "${e2e_width:-80}" -y "${e2e_height:-25}" \
    -c "$dir" "$command"
}

# Ends the script with a message and, when a session runs, the screen it shows.
fail() {
  echo "$e2e_name: FAILED: $*" >&2
  if [ -n "${session:-}" ] && tmux -L "$socket" has-session -t "$session" 2>/dev/null; then
    echo "---- screen ----" >&2
    tmux -L "$socket" capture-pane -p -t "$session" >&2 || true
  fi
  exit 1
}

screen_text() { tmux -L "$socket" capture-pane -p -t "$session"; }

keys() { tmux -L "$socket" send-keys -t "$session" "$@"; }

# Waits (at most 15 s) until the screen shows the text.
wait_for() { e2e_wait_screen -F "$1" "the screen never showed"; }

# The same for an extended regular expression.
wait_for_match() { e2e_wait_screen -E "$1" "the screen never matched"; }

e2e_wait_screen() {
  local kind="$1" text="$2" what="$3" tries=300
  while ! screen_text | grep -q "$kind" -- "$text"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "$what: $text"
    sleep 0.05
  done
}

# The screen row (1-25) shows the text.
expect_row() {
  local row="$1" text="$2"
  screen_text | sed -n "${row}p" | grep -qF -- "$text" || fail "row $row does not show: $text"
}

# Waits (at most 20 s) for the session's program to end; its exit code must be CODE
# (default 0).
wait_for_exit() {
  local code="${1:-0}" tries=200
  until [ -s "$run_out/exit_code" ]; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "the program did not end"
    sleep 0.1
  done
  [ "$(cat "$run_out/exit_code")" = "$code" ] || fail "exit code $(cat "$run_out/exit_code"), not $code"
}
