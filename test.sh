#!/usr/bin/env bash
# Builds everything with the sanitizers and runs every test, builds the
# program once more optimised with warnings as errors, builds the fuzz targets
# with clang and runs each one over its seed corpus, and meanwhile checks the
# sources with clang-tidy. Its last line counts every test it ran:
# "N passed, M failed".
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
# The program's sources, its tools' and its benchmarks': the tests' own files
# would double its time on two processors (scripts/clang_tidy.sh alone checks
# them too).
nice -n 19 scripts/clang_tidy.sh build/test src tools bench >"$tidy_log" 2>&1 &
tidy=$!
set +m
passed=0
failed=0
ran=
# Runs ctest and adds the tests it ran to the counts; its own exit status.
run_ctest() {
  local log status=0
  log=$(mktemp)
  ctest "$@" | tee "$log" || status=$?
  if [[ $(grep -E '[0-9]+ tests failed out of [0-9]+' "$log" | tail -1) =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
    failed=$((failed + BASH_REMATCH[1]))
    passed=$((passed + BASH_REMATCH[2] - BASH_REMATCH[1]))
    ran=yes
  fi
  rm -f "$log"
  return "$status"
}
finish() {
  kill -- -"$tidy" 2>/dev/null || true
  rm -f "$tidy_log"
  [ -z "$ran" ] || echo "$passed passed, $failed failed"
}
trap finish EXIT
"$root/scripts/setup.sh" werror
# Every test has its own temporary folder and tmux servers, so all run at once.
jobs=$(nproc)
run_ctest --test-dir build/test --output-on-failure -j"$jobs" --timeout 300
"$root/scripts/setup.sh" fuzz
run_ctest --test-dir build/fuzz --output-on-failure -j"$jobs"
tidy_status=0
wait "$tidy" || tidy_status=$?
cat "$tidy_log"
exit "$tidy_status"
