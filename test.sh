#!/usr/bin/env bash
# Builds everything with the sanitizers and runs every test, builds it all
# once more optimised with warnings as errors, checks the sources with
# clang-tidy, then builds the fuzz targets with clang and runs each one over
# its seed corpus.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/setup.sh" test
"$root/scripts/setup.sh" werror
cd "$root"
# Every test has its own temporary folder and tmux servers, so all run at once.
jobs=$(nproc)
ctest --test-dir build/test --output-on-failure -j"$jobs" --timeout 300
scripts/clang_tidy.sh build/test
"$root/scripts/setup.sh" fuzz
ctest --test-dir build/fuzz --output-on-failure -j"$jobs"
