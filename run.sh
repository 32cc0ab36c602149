#!/usr/bin/env bash
# Builds Dorano and starts it in the working folder work/ (card files live in
# the current directory). Without arguments it opens the sample card file,
# which the first run copies into work/ from the build; a sample already in
# work/ is never overwritten. Arguments are passed to Dorano.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/setup.sh" release >&2
mkdir -p "$root/work"
cd "$root/work"
if (($# == 0)); then
  if [ ! -e ukazka.krt ]; then
    cp "$root/build/release/ukazka.krt" ukazka.krt
    [ -e ukazka.ksp ] || cp "$root/build/release/ukazka.ksp" ukazka.ksp
  fi
  set -- ukazka.krt
fi
exec "$root/build/release/dorano" "$@"
