# Crash safety, random: the program is killed with SIGKILL at a seeded random
# moment after the key that starts a change of a large card file (an add, an
# edit, a deletion, the emptying), and the card file must be the old or the
# new one, byte for byte; a later start must neither trip over nor keep a
# temporary file. The moments spread over the time an uninterrupted change
# takes to reach its rename, measured first.
# Usage: bash kill_at_random.sh <path-to-dorano> [TRIALS [SEED]]
#   TRIALS (default 200) are shared out over the four changes in turn.
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/crash_lib.sh"

trials=${2:-200}
seed=${3:-9}
RANDOM=$seed
crash_setup "$1"

# Waits without starting a process, so that the kill follows the delay
# closely: a read with a timeout on a pipe nothing writes to.
mkfifo "$E2E_TMP/never"
exec {never}<>"$E2E_TMP/never"
pause_us() { read -r -t "$(printf '%d.%06d' $(($1 / 1000000)) $(($1 % 1000000)))" -u "$never" || true; }

# Each change once uninterrupted, timed from its key to its rename.
declare -A window_us
for op in "${CRASH_OPERATIONS[@]}"; do
  crash_time_change "$op"
  window_us[$op]=$CRASH_WINDOW_US
done

declare -A outcomes
for ((trial = 0; trial < trials; trial++)); do
  op=${CRASH_OPERATIONS[trial % ${#CRASH_OPERATIONS[@]}]}
  delay_us=$(((RANDOM * 32768 + RANDOM) % (window_us[$op] + 1)))
  crash_prepare "$op"
  crash_start "$op"
  pid=$(cat "$E2E_TMP/pid")
  crash_trigger "$op"
  pause_us "$delay_us"
  kill -KILL "$pid"
  crash_wait_for_kill
  # A change that was already complete ends the program only when it is left.
  if [ "$E2E_EXIT_CODE" != 137 ]; then
    e2e_fail "$op: trial $trial ended with $E2E_EXIT_CODE instead of the kill"
  fi
  crash_check_after_kill "$op"
  outcomes[$op.$CRASH_OUTCOME]=$((${outcomes[$op.$CRASH_OUTCOME]:-0} + 1))
done

inside=0
for op in "${CRASH_OPERATIONS[@]}"; do
  printf '%-6s kills within %4d ms of the key: old file %d, old file and a temporary %d, new file %d\n' \
    "$op" $((window_us[$op] / 1000)) "${outcomes[$op.old]:-0}" "${outcomes[$op.old+temporary]:-0}" \
    "${outcomes[$op.new]:-0}"
  inside=$((inside + ${outcomes[$op.old+temporary]:-0}))
done
echo "kill_at_random (seed $seed): $trials trials, $inside hit a commit between its temporary file and its rename;" \
  "every one left the old or the new file"
