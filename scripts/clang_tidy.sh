#!/usr/bin/env bash
# Checks every source file of a build tree's compile database (build/test by
# default), or those under the folders named, with clang-tidy 16 and the
# repository's .clang-tidy, one file per core, and fails on any finding.
#   scripts/clang_tidy.sh [BUILD_DIR [FOLDER ...]]
# clang-tidy 16's bugprone-unchecked-optional-access analysis now and then
# runs for many minutes on a file, or crashes on one: a file whose check runs
# out of its time limit (DORANO_TIDY_SECONDS of processor time, 20 by default;
# a file takes a few) or dies of a signal is checked again without that one
# check, and its name is printed. The limit counts processor time, not time on
# the clock, so that it holds the same on a busy machine.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}
folders=("${@:2}")
database="$build/compile_commands.json"
[ -f "$database" ] || {
  echo "clang_tidy.sh: no $database; build the tree first (scripts/setup.sh test)" >&2
  exit 2
}

export TIDY_BUILD=$build
export TIDY_SECONDS=${DORANO_TIDY_SECONDS:-20}
export TIDY_FALLBACK_CHECK=bugprone-unchecked-optional-access
TIDY_RESULTS=$(mktemp -d)
export TIDY_RESULTS
trap 'rm -rf "$TIDY_RESULTS"' EXIT
# The analysis runs long far more often with address randomisation on (the
# memory layout steers it), so it is turned off where the machine allows it.
TIDY_FIXED_LAYOUT=
setarch -R true 2>/dev/null && TIDY_FIXED_LAYOUT=yes
export TIDY_FIXED_LAYOUT

# clang-tidy on the file with the extra options given, its output in LOG; when
# the processor time runs out it is killed by a signal (SIGXCPU or SIGKILL).
run_tidy() {
  local file=$1 log=$2
  shift 2
  local command=(clang-tidy-16 -p "$TIDY_BUILD" --quiet --warnings-as-errors='*' "$@" "$file")
  [ -z "$TIDY_FIXED_LAYOUT" ] || command=(setarch -R "${command[@]}")
  # The braces keep the shell's own report of the signal out of the output.
  {
    (
      ulimit -t "$TIDY_SECONDS" -c 0
      exec "${command[@]}"
    ) >"$log" 2>&1
  } 2>/dev/null
}

# Checks one file; leaves RESULT.log with what clang-tidy printed,
# RESULT.fallback when the file was checked again without the optional-access
# check, and RESULT.failed when there were findings or clang-tidy failed.
check_file() {
  local file=$1 result="$TIDY_RESULTS/${1//\//_}" status=0
  run_tidy "$file" "$result.log" || status=$?
  # 128 + the signal's number: out of time, or crashed.
  if [ "$status" -gt 128 ]; then
    echo "$file" >"$result.fallback"
    status=0
    run_tidy "$file" "$result.log" --checks="-$TIDY_FALLBACK_CHECK" || status=$?
  fi
  [ "$status" -le 128 ] || echo "clang-tidy died of signal $((status - 128)) (out of time or crashed)" >>"$result.log"
  [ "$status" = 0 ] || echo "$file" >"$result.failed"
}
export -f run_tidy check_file

start=$SECONDS
# The files of the database, or of those under the folders named.
python3 -c 'import json, os, sys
folders = [os.path.abspath(folder) + os.sep for folder in sys.argv[2:]]
for entry in json.load(open(sys.argv[1])):
    if not folders or any(entry["file"].startswith(folder) for folder in folders): print(entry["file"], end="\0")' \
  "$database" "${folders[@]}" >"$TIDY_RESULTS/files"
xargs -0 -n 1 -P "$(nproc)" bash -c 'check_file "$1"' check_file <"$TIDY_RESULTS/files"
files=$(tr -cd '\0' <"$TIDY_RESULTS/files" | wc -c)

shopt -s nullglob
failed=("$TIDY_RESULTS"/*.failed)
fallbacks=("$TIDY_RESULTS"/*.fallback)
for marker in "${failed[@]}"; do
  echo "=== $(cat "$marker")"
  grep -v '^[0-9]* warnings\? generated\.$' "${marker%.failed}.log" || true
done
for marker in "${fallbacks[@]}"; do
  echo "clang-tidy: checked without $TIDY_FALLBACK_CHECK (over $TIDY_SECONDS s of processor time, or crashed): $(cat "$marker")"
done
echo "clang-tidy: $files files in $((SECONDS - start)) s, ${#failed[@]} failed (findings or errors)," \
  "${#fallbacks[@]} checked without $TIDY_FALLBACK_CHECK"
[ "${#failed[@]}" = 0 ]
