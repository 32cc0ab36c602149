# A hang-up or a termination that arrives during a long full-text search (a
# sparse card file of 40 GB, a hundred million empty records) ends the program
# at once, as at a key wait: the exit code 128 + N, the tty given back, and
# neither the card file nor the history file written. A terminal that goes
# away (its window closed) ends it as well.
# Usage: bash long_scan_signal_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"

dorano=$(realpath "$1")
work="$E2E_TMP/work"
mkdir -p "$work"
truncate -s 40G "$work/velka.krt"

start_scan() {
  e2e_start "$work" -- "$dorano" velka.krt
  e2e_wait_for "Seznam položek: velka.krt"
  e2e_keys F6
  e2e_wait_for "Hledat podle:"
  e2e_keys Down Down Down Down Enter
  e2e_wait_for "Vložte hledaný řetězec:"
  e2e_type "Novák"
  before=$(ls -l --time-style=full-iso "$work"; md5sum "$work/dorano.his")
  e2e_keys Enter
  # Well inside the scan, which takes minutes; the screen shows nothing new
  # until it ends.
  sleep 1
}

for signal in HUP TERM; do
  start_scan
  e2e_signal "$signal"
  e2e_wait_for_exit 3
  expected=$((128 + $(kill -l "$signal")))
  [ "$E2E_EXIT_CODE" = "$expected" ] || e2e_fail "SIG$signal: exit code $E2E_EXIT_CODE instead of $expected"
  e2e_expect_tty_restored
  after=$(ls -l --time-style=full-iso "$work"; md5sum "$work/dorano.his")
  [ "$before" = "$after" ] || e2e_fail "SIG$signal: files written: $before / $after"
done
start_scan
pid=$(cat "$E2E_TMP/pid")
e2e_tmux kill-server
for _ in $(seq 60); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
if kill -0 "$pid" 2>/dev/null; then
  kill -KILL "$pid"
  e2e_fail "the program ran on for 3 s after its terminal went away"
fi
echo "long_scan_signal_test: passed"
