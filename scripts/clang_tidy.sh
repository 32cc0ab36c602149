#!/usr/bin/env bash
# Checks every source file of a build tree's compile database (build/test by
# default) with clang-tidy 16 and the repository's .clang-tidy, one file per
# core, and fails on any finding.
#   scripts/clang_tidy.sh [BUILD_DIR]
# clang-tidy 16's bugprone-unchecked-optional-access analysis now and then
# runs for many minutes on a file, or crashes on one: a file whose check runs
# out of its time limit (DORANO_TIDY_SECONDS, 30 by default) or dies of a
# signal is checked again without that one check, and its name is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}
database="$build/compile_commands.json"
[ -f "$database" ] || {
  echo "clang_tidy.sh: no $database; build the tree first (scripts/setup.sh test)" >&2
  exit 2
}

export TIDY_BUILD=$build
export TIDY_SECONDS=${DORANO_TIDY_SECONDS:-30}
export TIDY_FALLBACK_CHECK=bugprone-unchecked-optional-access
TIDY_RESULTS=$(mktemp -d)
export TIDY_RESULTS
trap 'rm -rf "$TIDY_RESULTS"' EXIT
# The analysis runs long far more often with address randomisation on (the
# memory layout steers it), so it is turned off where the machine allows it.
TIDY_FIXED_LAYOUT=
setarch -R true 2>/dev/null && TIDY_FIXED_LAYOUT=yes
export TIDY_FIXED_LAYOUT

# clang-tidy on the file with the extra options given, its output in LOG.
run_tidy() {
  local file=$1 log=$2
  shift 2
  local command=(timeout -k 10 "$TIDY_SECONDS" clang-tidy-16 -p "$TIDY_BUILD" --quiet --warnings-as-errors='*' "$@")
  [ -z "$TIDY_FIXED_LAYOUT" ] || command=(setarch -R "${command[@]}")
  "${command[@]}" "$file" >"$log" 2>&1
}

# Checks one file; leaves RESULT.log with what clang-tidy printed,
# RESULT.fallback when the file was checked again without the optional-access
# check, and RESULT.failed when there were findings or clang-tidy failed.
check_file() {
  local file=$1 result="$TIDY_RESULTS/${1//\//_}" status=0
  run_tidy "$file" "$result.log" || status=$?
  # timeout gives 124 when the time ran out and 128 + the signal's number when
  # clang-tidy died of one.
  if [ "$status" = 124 ] || [ "$status" -gt 128 ]; then
    echo "$file" >"$result.fallback"
    status=0
    run_tidy "$file" "$result.log" --checks="-$TIDY_FALLBACK_CHECK" || status=$?
  fi
  [ "$status" != 124 ] || echo "clang-tidy ran out of its $TIDY_SECONDS s" >>"$result.log"
  [ "$status" = 0 ] || echo "$file" >"$result.failed"
}
export -f run_tidy check_file

start=$SECONDS
python3 -c 'import json, sys
for entry in json.load(open(sys.argv[1])): print(entry["file"], end="\0")' "$database" |
  xargs -0 -n 1 -P "$(nproc)" bash -c 'check_file "$1"' check_file
files=$(python3 -c 'import json, sys; print(len(json.load(open(sys.argv[1]))))' "$database")

shopt -s nullglob
failed=("$TIDY_RESULTS"/*.failed)
fallbacks=("$TIDY_RESULTS"/*.fallback)
for marker in "${failed[@]}"; do
  echo "=== $(cat "$marker")"
  grep -v '^[0-9]* warnings\? generated\.$' "${marker%.failed}.log" || true
done
for marker in "${fallbacks[@]}"; do
  echo "clang-tidy: checked without $TIDY_FALLBACK_CHECK (over ${TIDY_SECONDS} s, or crashed): $(cat "$marker")"
done
echo "clang-tidy: $files files in $((SECONDS - start)) s, ${#failed[@]} with findings, ${#fallbacks[@]} checked without $TIDY_FALLBACK_CHECK"
[ "${#failed[@]}" = 0 ]
