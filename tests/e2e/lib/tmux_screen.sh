# Shared helpers of the end-to-end scripts that drive a program in a tmux session.
# The sourcing script sets: e2e_name (for messages), socket (a private tmux socket),
# session (the session name, or empty before one runs).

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
wait_for() {
  local text="$1" tries=300
  while ! screen_text | grep -qF -- "$text"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "the screen never showed: $text"
    sleep 0.05
  done
}

# The screen row (1-25) shows the text.
expect_row() {
  local row="$1" text="$2"
  screen_text | sed -n "${row}p" | grep -qF -- "$text" || fail "row $row does not show: $text"
}

# Waits (at most 20 s) for the program to write its exit code into DIR/exit_code; it must
# be CODE (default 0).
wait_for_exit() {
  local dir="$1" code="${2:-0}" tries=200
  until [ -s "$dir/exit_code" ]; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "the program did not end"
    sleep 0.1
  done
  [ "$(cat "$dir/exit_code")" = "$code" ] || fail "exit code $(cat "$dir/exit_code"), not $code"
}
