#!/usr/bin/env bash
# Builds everything with the sanitizers and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/setup.sh" test
cd "$root"
ctest --test-dir build/test --output-on-failure -j2 --timeout 300
