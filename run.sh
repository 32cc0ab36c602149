#!/usr/bin/env bash
# Builds Dorano and starts it in the working folder work/ (card files live in
# the current directory). Arguments are passed to Dorano.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/setup.sh" release >&2
mkdir -p "$root/work"
cd "$root/work"
exec "$root/build/release/dorano" "$@"
