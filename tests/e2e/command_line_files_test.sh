# The command line's card files under interruptions and races, with the real
# program: an import that creates its card file and is killed (kill -9,
# SIGINT, SIGTERM, SIGHUP) leaves no card file or the whole new one with its
# caption file; of two imports creating one file at once, each that says
# done has all its cards in the file and the other is refused; forty
# --add-email at once into one file all get their senders in; and in the
# screens, a file that appears while the question "Vytvořit nový" waits is
# opened as it is, not emptied.
# Usage: bash command_line_files_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"

dorano=$(realpath "$1")
make_cards="$(dirname "$dorano")/tools/make_cards"
work="$E2E_TMP/work"
mkdir -p "$work"
cd "$work"

# COUNT contacts with a birthday, so that the new caption file matters.
vcards() {
  local count=$1 prefix=$2
  awk -v n="$count" -v p="$prefix" 'BEGIN {
    for (i = 0; i < n; i++)
      printf "BEGIN:VCARD\r\nVERSION:3.0\r\nN:%s%05d;Eva;;;\r\nBDAY:1970-01-%02d\r\nEND:VCARD\r\n", p, i, 1 + i % 28
  }'
}
vcards 4000 Karta >big.vcf
expected_size=$((4000 * 378))

# One whole creation, timed, so that the interruptions fall all over it.
start=$(date +%s%N)
"$dorano" --import big.vcf nova.krt 2>/dev/null || e2e_fail "the import into a new file failed"
took_us=$((($(date +%s%N) - start) / 1000))
[ "$(stat -c %s nova.krt)" = "$expected_size" ] || e2e_fail "the import did not write every card"

# Interrupted creations: after each, either nothing of the card file, or all
# of it beside its caption file (the birthdays' caption "Narozeniny" in it).
signals=(KILL KILL KILL KILL KILL KILL KILL KILL KILL KILL KILL KILL INT INT INT TERM TERM TERM HUP HUP)
made=0
for run in "${!signals[@]}"; do
  rm -f nova.krt nova.ksp .nova.*
  "$dorano" --import big.vcf nova.krt 2>/dev/null &
  pid=$!
  delay_us=$((took_us * (run * 7 % 20) / 19))
  sleep "$((delay_us / 1000000)).$(printf '%06d' $((delay_us % 1000000)))"
  kill -s "${signals[$run]}" "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if [ -e nova.krt ]; then
    size=$(stat -c %s nova.krt)
    [ "$size" = "$expected_size" ] || e2e_fail "run $run (${signals[$run]}): a card file of $size bytes is left"
    [ -e nova.ksp ] || e2e_fail "run $run (${signals[$run]}): the card file is there without its caption file"
    LC_ALL=C grep -q "Narozeniny" nova.ksp || e2e_fail "run $run: the caption file lacks the new captions"
    made=$((made + 1))
  fi
done
echo "interrupted creations: $made of ${#signals[@]} had finished"

# Two imports creating one file at once: an import that says done has all
# its cards in the file, one that does not ends with 4 and says nothing
# changed. The second source takes longer to read, so that the first
# import's file mostly appears while the second one reads.
vcards 500 Prvni >first.vcf
vcards 9000 Druhy >second.vcf
cards_of() { LC_ALL=C grep -ao "$1[0-9]*" dvoje.krt | sort -u | wc -l; }
for pair in 1 2 3 4 5; do
  rm -f dvoje.krt dvoje.ksp
  "$dorano" --import first.vcf dvoje.krt 2>first.err &
  first=$!
  "$dorano" --import second.vcf dvoje.krt 2>second.err &
  second=$!
  first_status=0 second_status=0
  wait "$first" || first_status=$?
  wait "$second" || second_status=$?
  for side in first:Prvni:500 second:Druhy:9000; do
    IFS=: read -r name prefix count <<<"$side"
    status_of_side=${name}_status
    if [ "${!status_of_side}" = 0 ]; then
      [ "$(cards_of "$prefix")" = "$count" ] || e2e_fail "pair $pair: the $name import said done, its cards are not there"
    else
      [ "${!status_of_side}" = 4 ] || e2e_fail "pair $pair: the $name import ended with ${!status_of_side}"
      grep -q "nic nezměněno" "$name.err" || e2e_fail "pair $pair: the $name import's message: $(cat "$name.err")"
    fi
  done
done

# Forty senders at once into one file, as a mail filter meets a burst.
"$make_cards" 3 posta.krt
pids=()
for i in $(seq 1 40); do
  printf 'From: Odesilatel %02d <o%02d@example.cz>\r\nSubject: x\r\n\r\ntext\r\n' "$i" "$i" |
    "$dorano" --add-email posta.krt --quiet 2>"add$i.err" &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=$((failed + 1))
done
[ "$failed" = 0 ] || e2e_fail "$failed of 40 --add-email failed: $(cat add*.err | sort | uniq -c)"
[ "$(stat -c %s posta.krt)" = $((43 * 378)) ] || e2e_fail "posta.krt does not hold 43 cards"

# The screens: a file made while the question waits is not emptied by yes.
e2e_start "$work" -- "$dorano"
e2e_wait_for "program na správu kontaktů"
e2e_keys Enter
e2e_wait_for "Hlavní nabídka"
e2e_keys Enter
e2e_wait_for "Jméno souboru:"
e2e_type novy
e2e_keys Enter
e2e_wait_for "Soubor novy.krt neexistuje. Vytvořit nový (A/N)?"
"$make_cards" 2 novy.krt
cp novy.krt novy.before
e2e_keys a
e2e_wait_for "Seznam položek: novy.krt"
e2e_wait_for " Položek: 2 "
cmp -s novy.before novy.krt || e2e_fail "the screens emptied a file that appeared while the question waited"
