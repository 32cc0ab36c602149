# Shared helpers for the end-to-end tests: each test sources this file, runs a
# program in its own private tmux server (80 x 25, UTF-8, no user
# configuration), sends it keys, waits for texts by polling the pane, and reads
# the pane's text and colours. The server is killed when the test exits, and
# its socket, in the test's temporary folder, goes with that folder.
#
#   e2e_start DIR [NAME=VALUE ...] -- PROGRAM [ARG ...]
#       runs PROGRAM in DIR with the given environment, as a shell's foreground
#       job. When it ends the pane shows "E2E-EXIT <code>" and the output of
#       `stty -a` for its tty; when it stops, "E2E-STOPPED" and the same.
#   e2e_keys KEY ...        tmux key names: Enter, Escape, F1, Up, NPage, C-c
#   e2e_type TEXT           the text as typed (UTF-8)
#   e2e_wait_for TEXT [SECONDS]   polls the pane until it shows TEXT
#   e2e_wait_for_colours TEXT [SECONDS]   the same with the colour escapes
#   e2e_screen / e2e_colours      the pane as text / with colour escapes
#   e2e_resize COLUMNS ROWS
#   e2e_signal SIGNAL       sends the signal to the running program
#   e2e_wait_for_exit [SECONDS]   waits for the program's end, sets E2E_EXIT_CODE
#   e2e_card_record FIELD ...  writes one card record from its twelve fields
#                           (UTF-8, in record order; missing ones are empty);
#                           run it with LC_ALL=C so that lengths count bytes
#   e2e_quit                Esc in the main menu, yes to the quit question, and
#                           e2e_wait_for_exit
#   e2e_wait_for_stop / e2e_resume   the program's next stop, and fg for it
#   e2e_expect_tty_restored  the tty and cursor as a shell expects them
#   e2e_fail MESSAGE        reports the message and the pane, ends the test
#   e2e_batch DIR PROGRAM [ARG ...]   runs PROGRAM in DIR with no terminal (TERM
#                           unset, standard input empty, at most 10 s); sets
#                           status, out and err
# E2E_TERM (default tmux-256color) is the terminal type the program sees.

set -euo pipefail

E2E_TMP=$(mktemp -d)
E2E_SOCKET="$E2E_TMP/tmux-0"
E2E_STARTS=0
E2E_SESSION=e2e
E2E_TERM=${E2E_TERM:-tmux-256color}
E2E_TIMEOUT=${E2E_TIMEOUT:-10}
E2E_EXIT_CODE=

# A killed server leaves its socket behind, so the sockets go too.
e2e_cleanup() {
  local n
  for n in $(seq 0 "$E2E_STARTS"); do tmux -S "$E2E_TMP/tmux-$n" kill-server 2>/dev/null || true; done
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

e2e_tmux() { LC_ALL=C.UTF-8 tmux -u -S "$E2E_SOCKET" -f /dev/null "$@"; }

# Runs in the pane as a shell with job control would: the program as the
# foreground job (its pid in a file for e2e_signal), then how it ended and the
# state it left the tty in. A stopped program is reported the same way and
# brought back with fg once a line is typed.
cat >"$E2E_TMP/run.sh" <<'RUNNER'
set -m
pidfile=$1
shift
sh -c 'echo $$ >"$0.new" && mv "$0.new" "$0" && exec "$@"' "$pidfile" "$@"
status=$?
stops=0
while [ -n "$(jobs -s)" ]; do
  stops=$((stops + 1))
  echo "E2E-STOPPED $stops"
  stty -a
  read -r _
  fg >/dev/null
  status=$?
done
echo "E2E-EXIT $status"
stty -a
exec sleep 3600
RUNNER

e2e_start() {
  local dir=$1
  shift
  local environment=(-e LANG=C.UTF-8 -e LC_ALL=C.UTF-8)
  while [ "$1" != "--" ]; do
    environment+=(-e "$1")
    shift
  done
  shift
  # A server that is still shutting down could take the next start's
  # connection with it, so every start gets a server of its own.
  e2e_tmux kill-server 2>/dev/null || true
  E2E_STARTS=$((E2E_STARTS + 1))
  E2E_SOCKET="$E2E_TMP/tmux-$E2E_STARTS"
  rm -f "$E2E_TMP/pid"
  E2E_EXIT_CODE=
  E2E_STOPS=0
  e2e_tmux start-server \; set-option -g default-terminal "$E2E_TERM" \; \
    new-session -d -s "$E2E_SESSION" -x 80 -y 25 -c "$dir" "${environment[@]}" -- \
    bash "$E2E_TMP/run.sh" "$E2E_TMP/pid" "$@"
}

e2e_keys() { e2e_tmux send-keys -t "$E2E_SESSION" "$@"; }
e2e_type() { e2e_tmux send-keys -t "$E2E_SESSION" -l "$1"; }
e2e_screen() { e2e_tmux capture-pane -p -t "$E2E_SESSION"; }
e2e_colours() { e2e_tmux capture-pane -p -e -t "$E2E_SESSION"; }
e2e_resize() { e2e_tmux resize-window -t "$E2E_SESSION" -x "$1" -y "$2"; }

e2e_fail() {
  echo "FAIL: $1" >&2
  echo "--- the pane:" >&2
  e2e_screen >&2 || true
  exit 1
}

# Succeeds once the capture (e2e_screen or e2e_colours) shows the text; fails
# the test after the timeout.
e2e_wait_in() {
  local capture=$1 text=$2 seconds=${3:-$E2E_TIMEOUT}
  local deadline=$((SECONDS + seconds))
  until grep -qF -- "$text" <<<"$("$capture")"; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no \"$text\" within $seconds s"
    sleep 0.05
  done
}
e2e_wait_for() { e2e_wait_in e2e_screen "$@"; }
e2e_wait_for_colours() { e2e_wait_in e2e_colours "$@"; }

# Succeeds once the pane no longer shows the text; fails the test after the
# timeout.
e2e_wait_gone() {
  local text=$1 seconds=${2:-$E2E_TIMEOUT}
  local deadline=$((SECONDS + seconds))
  while grep -qF -- "$text" <<<"$(e2e_screen)"; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "\"$text\" still shown after $seconds s"
    sleep 0.05
  done
}

e2e_signal() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until [ -s "$E2E_TMP/pid" ]; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the program did not start"
    sleep 0.05
  done
  kill -s "$1" "$(cat "$E2E_TMP/pid")"
}

e2e_wait_for_exit() {
  e2e_wait_for "E2E-EXIT" "${1:-$E2E_TIMEOUT}"
  E2E_EXIT_CODE=$(e2e_screen | sed -n 's/^E2E-EXIT \([0-9]*\)$/\1/p')
}

e2e_wait_for_stop() {
  E2E_STOPS=$((E2E_STOPS + 1))
  e2e_wait_for "E2E-STOPPED $E2E_STOPS" "${1:-$E2E_TIMEOUT}"
}
e2e_resume() { e2e_keys Enter; }

# After e2e_wait_for_exit or e2e_wait_for_stop: the tty is in canonical mode
# with echo, signals and flow control as a shell expects, the cursor is
# visible, and a paste reaches the shell unmarked (tmux marks it only while the
# program's request for marked pastes stands; the echo would show the marks).
e2e_expect_tty_restored() {
  local screen flag
  # Only what the shell printed after the latest report counts.
  screen=$(e2e_screen | sed -n '/^E2E-\(EXIT\|STOPPED\) /h; //!H; ${x;p}')
  for flag in icanon echo isig ixon icrnl; do
    grep -qE "(^| )$flag( |$)" <<<"$screen" || e2e_fail "the tty was left without $flag"
  done
  [ "$(e2e_tmux display-message -p -t "$E2E_SESSION" '#{cursor_flag}')" = 1 ] || e2e_fail "the cursor was left hidden"
  e2e_tmux set-buffer -b tty-probe -- "E2E-PASTE" \; paste-buffer -p -d -b tty-probe -t "$E2E_SESSION"
  e2e_wait_for "E2E-PASTE"
  ! grep -qF "[200~" <<<"$(e2e_screen)" || e2e_fail "the terminal was left marking pastes"
}

e2e_quit() {
  e2e_keys Escape
  e2e_wait_for "Opravdu chcete skončit (A/N)?"
  e2e_keys a
  e2e_wait_for_exit
}

# Each field is its length byte, its CP852 text and zeros up to its capacity.
e2e_batch() {
  local dir=$1
  shift
  status=0
  (cd "$dir" && env -u TERM LC_ALL=C.UTF-8 timeout 10 "$@" </dev/null >"$E2E_TMP/out" 2>"$E2E_TMP/err") || status=$?
  out=$(cat "$E2E_TMP/out")
  err=$(cat "$E2E_TMP/err")
}

e2e_card_record() {
  local capacities=(30 30 30 30 6 20 20 40 40 40 40 40) text i
  for i in "${!capacities[@]}"; do
    text=$(printf '%s' "${1:-}" | iconv -f UTF-8 -t CP852)
    shift || true
    printf "\\$(printf '%03o' "${#text}")"
    printf '%s' "$text"
    head -c $((capacities[i] - ${#text})) /dev/zero
  done
}
