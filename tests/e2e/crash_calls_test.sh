# The short deterministic crash-safety run: the program killed at the key
# calls of each change's commit (tests/crash/kill_at_calls.sh has the whole).
# Usage: bash crash_calls_test.sh <path-to-dorano>
exec bash "$(dirname "$0")/../crash/kill_at_calls.sh" "$1" short
