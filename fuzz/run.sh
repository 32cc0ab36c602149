#!/usr/bin/env bash
# Fuzzes every reader for a bounded time: builds the fuzz targets, then runs
# each one for the given seconds (60 by default), one after the other.
#   fuzz/run.sh [seconds] [target...]
# Each target starts from its seeds in fuzz/corpus/<target>/ and keeps what
# it learns in build/fuzz/corpus/<target>/, so the seeds in the repository
# stay as they are; an input that breaks a target is saved as
# build/fuzz/<target>-crash-... (or -timeout-..., -leak-...), and the run stops
# there with the end of the target's report.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
"$root/scripts/setup.sh" fuzz >&2

targets=("$@")
((${#targets[@]})) || targets=(card_file_fuzz caption_file_fuzz history_file_fuzz help_file_fuzz key_decoder_fuzz csv_reader_fuzz vcard_reader_fuzz abook_reader_fuzz mail_header_fuzz)

# The longest input each target makes: a card file of a hundred cards, a help
# file of a hundred lines; the small records need little more than their size.
max_len() {
  case "$1" in
    card_file_fuzz) echo 40000 ;;
    help_file_fuzz) echo 8000 ;;
    key_decoder_fuzz) echo 512 ;;
    csv_reader_fuzz) echo 4096 ;;
    mail_header_fuzz) echo 4096 ;;
    vcard_reader_fuzz) echo 8192 ;;
    abook_reader_fuzz) echo 4096 ;;
    *) echo 128 ;;
  esac
}

# The targets write their input files into a temporary directory: in memory
# where the machine offers one, which spares the disk and speeds them up.
[ -w /dev/shm ] && export TMPDIR=/dev/shm

build="$root/build/fuzz"
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  echo "== $target: $seconds s" >&2
  log="$build/$target.log"
  status=0
  "$build/fuzz/$target" -max_total_time="$seconds" -max_len="$(max_len "$target")" -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$build/$target-" "$corpus" "$root/fuzz/corpus/$target" >"$log" 2>&1 ||
    status=$?
  if ((status != 0)); then
    tail -n 60 "$log" >&2
    echo "$target failed (status $status); its output is in $log" >&2
    exit "$status"
  fi
  grep -E "^(Done|stat::number_of_executed_units|stat::peak_rss_mb)" "$log"
done
