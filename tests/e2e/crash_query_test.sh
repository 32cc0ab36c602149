# Address queries while another copy commits: the program in tmux changes a
# card file of 10,000 cards (an edit, a deletion, the emptying) and is killed
# with SIGKILL at a seeded random moment of the commit, while queries of the
# same file run one after another beside it. Every query's answer must be the
# whole answer for the old file or for the new one, never a mixture, and no
# query may fail.
# Usage: bash crash_query_test.sh <path-to-dorano> [TRIALS [SEED]]
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../crash/crash_lib.sh"

trials=${2:-6}
seed=${3:-${CRASH_SEED:-15}}
RANDOM=$seed
crash_setup "$1"
operations=(edit delete empty)

mkfifo "$E2E_TMP/never"
exec {never}<>"$E2E_TMP/never"
pause_us() { read -r -t "$(printf '%d.%06d' $(($1 / 1000000)) $(($1 % 1000000)))" -u "$never" || true; }

# The answer to an empty text (every card with an e-mail): its digest and
# the exit status (1 for a file without any).
answer_of() {
  local status=0
  "$CRASH_DORANO" --query "" "$1" >"$E2E_TMP/answer" || status=$?
  echo "$(sha1sum <"$E2E_TMP/answer" | cut -d' ' -f1) $status"
}

# query_loop DIR: queries until DIR/stop appears; each answer's digest, exit
# status and message, one line each, in DIR/answers.
query_loop() {
  local dir=$1 status
  until [ -e "$dir/stop" ]; do
    status=0
    "$CRASH_DORANO" --query "" "$CRASH_WORK/$CRASH_FILE" >"$dir/out" 2>"$dir/err" || status=$?
    echo "$(sha1sum <"$dir/out" | cut -d' ' -f1) $status $(head -c 200 "$dir/err")" >>"$dir/answers"
  done
}

declare -A window_us old_answer new_answer
for op in "${operations[@]}"; do
  crash_time_change "$op"
  window_us[$op]=$CRASH_WINDOW_US
  old_answer[$op]=$(answer_of "$(crash_old_file "$op")")
  new_answer[$op]=$(answer_of "$CRASH_FIXTURES/$op.new")
  [ "${old_answer[$op]}" != "${new_answer[$op]}" ] || e2e_fail "$op: the query cannot tell the old file from the new"
done

answers=0
declare -A seen
for ((trial = 0; trial < trials; trial++)); do
  op=${operations[trial % ${#operations[@]}]}
  delay_us=$(((RANDOM * 32768 + RANDOM) % (window_us[$op] + 1)))
  crash_prepare "$op"
  crash_start "$op"
  pid=$(cat "$E2E_TMP/pid")
  loop="$E2E_TMP/loop$trial"
  mkdir -p "$loop"
  query_loop "$loop" &
  looper=$!
  crash_trigger "$op"
  pause_us "$delay_us"
  kill -KILL "$pid"
  crash_wait_for_kill
  # A last query of the file as the kill left it.
  sleep 0.2
  touch "$loop/stop"
  wait "$looper"
  while read -r digest status message; do
    answers=$((answers + 1))
    [ "$digest $status" = "${old_answer[$op]}" ] && seen[old]=$((${seen[old]:-0} + 1))
    [ "$digest $status" = "${new_answer[$op]}" ] && seen[new]=$((${seen[new]:-0} + 1))
    [ "$digest $status" = "${old_answer[$op]}" ] || [ "$digest $status" = "${new_answer[$op]}" ] ||
      e2e_fail "$op: trial $trial: a query's answer (exit $status $message) is neither the old file's nor the new one's"
  done <"$loop/answers"
  crash_check_after_kill "$op"
done
echo "crash_query_test (seed $seed): $trials kills during commits, $answers queries beside them, each one a whole" \
  "answer: the old file's ${seen[old]:-0} times, the new one's ${seen[new]:-0}"
