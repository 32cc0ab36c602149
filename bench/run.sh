#!/usr/bin/env bash
# Builds the program and the benchmarks optimised (build/bench) and runs every
# benchmark, then prints one table of the figures: value, floor and ratio (where
# a floor is measured in the same run), limit and whether it holds. Exits
# non-zero when a figure is over its limit (or a benchmark failed). The
# whole-program figures run the real binary on 10,000 and 1,000 realistic
# contacts made from the sample by make_contacts.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" bench >&2
build="$root/build/bench"
work="$(mktemp -d "${TMPDIR:-/tmp}/dorano-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT
"$build/tools/make_contacts" "$build/ukazka.krt" 1000 "$work/tisic.krt"
"$build/tools/make_contacts" "$build/ukazka.krt" 10000 "$work/velky.krt"

figures="$work/figures"
failed=0
run() {
  local name="$1"
  shift
  echo "== $name" >&2
  # The benchmarks write their own files in the current directory.
  if ! (cd "$work" && "$@") >"$work/$name.out" 2>"$work/$name.err"; then
    failed=1
    echo "$name failed:" >&2
    tail -n 5 "$work/$name.err" >&2
  fi
  grep -v $'^figure\t' "$work/$name.out" >&2 || true
  grep $'^figure\t' "$work/$name.out" >>"$figures" || true
}
: >"$figures"
run program_bench "$build/bench/program_bench" "$build/dorano" "$build/bench/screen_floor" "$work"
for bench in "$build"/bench/*_bench; do
  name="$(basename "$bench")"
  [ "$name" = program_bench ] && continue
  run "$name" "$bench" --benchmark_format=console --benchmark_color=false
done

# figure <TAB> name <TAB> value <TAB> unit <TAB> floor <TAB> "ratio N" | "value N"
awk -F'\t' -v failed="$failed" '
  BEGIN { printf "%-46s %12s %12s %7s %14s  %s\n", "figure", "value", "floor", "ratio", "limit", "pass" }
  {
    # A figure without a floor (0) shows "-" for its floor and ratio.
    floored = $5 > 0
    ratio = floored ? $3 / $5 : 0
    split($6, limit, " ")
    if (limit[1] == "ratio") { ok = floored && ratio <= limit[2]; shown = sprintf("%.2f x", limit[2]) }
    else { ok = $3 <= limit[2]; shown = sprintf("%s %s", limit[2], $4) }
    if (!ok) failed = 1
    floor = floored ? sprintf("%9.2f %-2s", $5, $4) : sprintf("%12s", "-")
    shownRatio = floored ? sprintf("%7.2f", ratio) : sprintf("%7s", "-")
    printf "%-46s %9.2f %-2s %s %s %14s  %s\n", $2, $3, $4, floor, shownRatio, shown, ok ? "yes" : "NO"
  }
  END { exit failed }
' "$figures"
