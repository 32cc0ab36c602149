#!/usr/bin/env bash
# The full crash-safety runs on the test build: the program killed before
# every file system call of the commit of an add, an edit, a deletion and the
# emptying of a large card file, then 200 kills at seeded random moments
# (TRIALS and SEED in the environment change them). Builds what is missing first.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
"$root/scripts/setup.sh" test
bash "$root/tests/crash/kill_at_calls.sh" "$root/build/test/dorano"
bash "$root/tests/crash/kill_at_random.sh" "$root/build/test/dorano" "${TRIALS:-200}" "${SEED:-9}"
