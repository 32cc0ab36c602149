# The short random crash-safety run: a few seeded kills during each change
# (tests/crash/kill_at_random.sh runs 200 by default).
# Usage: bash crash_random_test.sh <path-to-dorano>
exec bash "$(dirname "$0")/../crash/kill_at_random.sh" "$1" 12 "${CRASH_SEED:-9}"
