#!/usr/bin/env bash
# The command line at its edges, at full size, with the optimised program:
# kill -9 during an import that creates its card file (100 times), two imports
# creating one card file at once (20 times), forty --add-email at once into one
# file, an export over its own card file, an export on a full 1 MB tmpfs (as
# root) and under ulimit -f, and a repair of a 10 GB sparse file under
# ulimit -v 2000000. Each case must lose nothing and say why in one line;
# prints one line per case and exits non-zero when one failed.
# Usage: tests/crash/command_line_edges.sh [DORANO]   (default: builds build/release)
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
if (($# == 0)); then
  "$root/scripts/setup.sh" release >/dev/null || exit 1
  set -- "$root/build/release/dorano"
fi
dorano=$(realpath "$1")
work=$(mktemp -d)
trap 'umount "$work/tmpfs" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work" || exit 1
failed=0
pass() { echo "ok    $1"; }
fail() {
  echo "FAIL  $1"
  failed=1
}

# A source of 2,000 cards, large enough that a kill lands inside the import.
for i in $(seq 1 2000); do printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nN:Novák%d;Jan;;;\r\nX-DORANO-FIELD2;X-CAPTION="Narozeniny":1. 1. 1980\r\nEND:VCARD\r\n' "$i"; done >source.vcf
"$dorano" --import source.vcf source.krt 2>/dev/null || exit 1

# 1. kill -9 during a creating import: no card file, or the whole one with its captions.
bad=0
whole=0
for run in $(seq 1 100); do
  rm -f new.krt new.ksp .new.*
  "$dorano" --import source.vcf new.krt 2>/dev/null &
  pid=$!
  sleep "0.00$((RANDOM % 10))"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  if [ -e new.krt ]; then
    size=$(stat -c %s new.krt)
    if [ "$size" != $((2000 * 378)) ] || [ ! -s new.ksp ]; then
      bad=$((bad + 1))
      echo "      run $run: card file of $size bytes, caption file $(stat -c %s new.ksp 2>/dev/null || echo missing)"
    else
      whole=$((whole + 1))
    fi
  fi
done
((bad == 0)) && pass "kill -9 during a creating import x100 ($whole ended with the whole file, $((100 - whole)) with none)" || fail "kill -9 during a creating import: $bad of 100 left a damaged file"

# 2. Two imports creating one card file at once: one winner, one clean refusal.
printf 'BEGIN:VCARD\r\nN:Svoboda;Petr;;;\r\nEND:VCARD\r\n' >other.vcf
bad=0
for run in $(seq 1 20); do
  rm -f pair.krt pair.ksp
  "$dorano" --import source.vcf pair.krt 2>a.err &
  first=$!
  "$dorano" --import other.vcf pair.krt 2>b.err
  second=$?
  wait "$first"
  first=$?
  cards=$(($(stat -c %s pair.krt) / 378))
  expected=0
  ((first == 0)) && expected=$((expected + 2000))
  ((second == 0)) && expected=$((expected + 1))
  if ((cards != expected)) || ((first != 0 && second != 0)); then
    bad=$((bad + 1))
    echo "      run $run: exits $first and $second, $cards cards: $(cat a.err b.err | tr '\n' ' ')"
  fi
done
((bad == 0)) && pass "two creating imports at once x20" || fail "two creating imports: $bad of 20 lost cards"

# 3. Forty --add-email at once into one file: every sender is in it.
rm -f mail.krt mail.ksp
"$dorano" --import other.vcf mail.krt 2>/dev/null
pids=()
for i in $(seq 1 40); do
  printf 'From: Odesilatel %d <o%d@example.cz>\r\nSubject: x\r\n\r\ntext\r\n' "$i" "$i" | "$dorano" --add-email mail.krt --quiet &
  pids+=($!)
done
refused=0
for pid in "${pids[@]}"; do wait "$pid" || refused=$((refused + 1)); done
cards=$(($(stat -c %s mail.krt) / 378))
((cards == 41 && refused == 0)) && pass "forty --add-email at once" ||
  fail "forty --add-email at once: $cards cards of 41, $refused refused"

# 4. An export over its own card file or its caption file.
cp mail.krt own.krt
cp mail.ksp own.ksp
before=$(cat own.krt own.ksp | cksum)
for target in own.krt own.ksp ./own.krt; do
  "$dorano" --export csv own.krt --output "$target" 2>err
  status=$?
  if ((status != 4)) || [ "$(cat own.krt own.ksp | cksum)" != "$before" ] || [ "$(wc -l <err)" != 1 ]; then
    fail "export over its own $target: exit $status, $(cat err)"
  fi
done
[ "$(cat own.krt own.ksp | cksum)" = "$before" ] && pass "export over its own card and caption file"

# 5. An export over an existing file on a full 1 MB tmpfs, and under ulimit -f.
if [ "$(id -u)" = 0 ] && mkdir -p tmpfs && mount -t tmpfs -o size=1m tmpfs tmpfs 2>/dev/null; then
  head -c 600000 /dev/zero | tr '\0' x >tmpfs/out.csv
  before=$(cksum <tmpfs/out.csv)
  head -c 400000 /dev/zero >tmpfs/filler 2>/dev/null
  "$dorano" --export csv source.krt --output tmpfs/out.csv 2>err
  status=$?
  if ((status == 4)) && [ "$(cksum <tmpfs/out.csv)" = "$before" ] && [ -z "$(ls -A tmpfs | grep -v -e out.csv -e filler)" ]; then
    pass "export on a full tmpfs: $(cat err)"
  else
    fail "export on a full tmpfs: exit $status, $(cat err)"
  fi
  umount tmpfs
else
  echo "skip  export on a full tmpfs (needs root and mount)"
fi
echo "old export" >limited.csv
before=$(cksum <limited.csv)
(ulimit -f 10 && "$dorano" --export csv source.krt --output limited.csv 2>err)
status=$?
if ((status == 4)) && [ "$(cksum <limited.csv)" = "$before" ] && [ -z "$(ls -A | grep dorano-tmp)" ]; then
  pass "export under ulimit -f: $(cat err)"
else
  fail "export under ulimit -f: exit $status, $(cat err)"
fi

# 6. A repair of a 10 GB sparse file under ulimit -v 2000000.
truncate -s 10G sparse.krt
(ulimit -v 2000000 && "$dorano" --repair sparse.krt >out 2>err)
status=$?
if ((status != 0)) && ((status < 128)) && [ ! -e sparse.krt.bak ] && [ "$(wc -l <err)" = 1 ]; then
  pass "repair of a 10 GB sparse file under ulimit -v: exit $status, $(cat err)"
else
  fail "repair of a 10 GB sparse file: exit $status, $(cat out err), backup $(ls sparse.krt.bak 2>/dev/null)"
fi

exit "$failed"
