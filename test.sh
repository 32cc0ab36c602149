#!/usr/bin/env bash
# Builds everything with the sanitizers and runs every test, builds it all
# once more optimised with warnings as errors, builds the fuzz targets with
# clang and runs each one over its seed corpus, and meanwhile checks the
# sources with clang-tidy.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/setup.sh" test
cd "$root"
# clang-tidy reads only the test build's compile database, so from here on it
# runs beside everything else at the lowest priority: it takes the processor
# time the builds and the tests leave (the tests wait for the program in tmux
# much of theirs) and steps aside otherwise. It is its own process group (job
# control on while it starts), so that a failure elsewhere ends it and all it
# started; a session of its own would get a scheduling group of its own, in
# which its priority would count for nothing.
tidy_log=$(mktemp)
set -m
nice -n 19 scripts/clang_tidy.sh build/test >"$tidy_log" 2>&1 &
tidy=$!
set +m
trap 'kill -- -"$tidy" 2>/dev/null || true; rm -f "$tidy_log"' EXIT
"$root/scripts/setup.sh" werror
# Every test has its own temporary folder and tmux servers, so all run at once.
jobs=$(nproc)
ctest --test-dir build/test --output-on-failure -j"$jobs" --timeout 300
"$root/scripts/setup.sh" fuzz
ctest --test-dir build/fuzz --output-on-failure -j"$jobs"
tidy_status=0
wait "$tidy" || tidy_status=$?
cat "$tidy_log"
exit "$tidy_status"
