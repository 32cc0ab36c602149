# The tty given back by the real program on every way out: a normal exit (also
# after a card added to a file that ends in part of a record), SIGTERM, SIGHUP, SIGINT and
# SIGQUIT from outside (in the card list, and while a deletion's commit is
# syncing its new file, which must then leave the old or the new card file),
# and a stop with SIGTSTP, after which SIGCONT repaints the card list.
# Usage: bash terminal_restore_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"

dorano=$(realpath "$1")
make_cards="$(dirname "$dorano")/tools/make_cards"
work="$E2E_TMP/work"
old="$E2E_TMP/old.krt"
mkdir -p "$work"
"$make_cards" 50 "$old"

fresh_work() {
  rm -rf "$work"
  mkdir -p "$work"
  cp "$old" "$work/karty.krt"
}

open_list() {
  e2e_wait_for "Seznam položek: karty.krt"
  e2e_wait_for "Položek: $(($(stat -c %s "$work/karty.krt") / 378)) "
}

expect_exit() {
  e2e_wait_for_exit
  [ "$E2E_EXIT_CODE" = "$1" ] || e2e_fail "$2: exit code $E2E_EXIT_CODE instead of $1"
  e2e_expect_tty_restored
}

# A normal exit.
fresh_work
e2e_start "$work" -- "$dorano" karty.krt
open_list
e2e_keys Escape
e2e_wait_for "Hlavní nabídka"
e2e_keys Escape
e2e_wait_for "Opravdu chcete skončit (A/N)?"
e2e_keys a
expect_exit 0 "quitting"

# A card file that ends in part of a record: a card that sorts last is added
# after the whole records, the part follows it as it was, and the program
# goes on to a normal quit.
fresh_work
head -c 100 /dev/zero >>"$work/karty.krt"
whole=$(($(stat -c %s "$work/karty.krt") - 100))
head -c "$whole" "$work/karty.krt" >"$E2E_TMP/whole.krt"
e2e_start "$work" -- "$dorano" karty.krt
open_list
e2e_keys F2
e2e_wait_for "Nová karta"
e2e_type "Zelený"
e2e_keys F2
e2e_wait_for "Zelený"
e2e_keys Escape
e2e_wait_for "Hlavní nabídka"
e2e_keys Escape
e2e_wait_for "Opravdu chcete skončit (A/N)?"
e2e_keys a
expect_exit 0 "quitting after a card added to a cut file"
[ "$(stat -c %s "$work/karty.krt")" = $((whole + 378 + 100)) ] || e2e_fail "the cut file did not grow by one card"
head -c "$whole" "$work/karty.krt" | cmp -s - "$E2E_TMP/whole.krt" || e2e_fail "the whole records changed"
[ "$(tail -c 100 "$work/karty.krt" | tr -d '\0' | wc -c)" = 0 ] || e2e_fail "the cut record's bytes were not kept"
tail -c 478 "$work/karty.krt" | head -c 378 | grep -qa "Zelen" || e2e_fail "the new card is not the last whole record"

# The ending signals, in the card list.
declare -A numbers=([TERM]=15 [HUP]=1 [INT]=2 [QUIT]=3)
for signal in TERM HUP INT QUIT; do
  fresh_work
  e2e_start "$work" -- "$dorano" karty.krt
  open_list
  e2e_signal "$signal"
  expect_exit $((128 + numbers[$signal])) "SIG$signal in the list"
  cmp -s "$old" "$work/karty.krt" || e2e_fail "SIG$signal in the list changed the card file"
done

# The same signals while the commit of a deletion syncs its new file: strace
# sends them on entry to that sync (the first two syncs are the history's,
# written at the start). The deletion of the first card leaves the old file
# or the old file without its first record.
tail -c +379 "$old" >"$E2E_TMP/new.krt"
if command -v strace >/dev/null; then
  for signal in TERM HUP INT QUIT; do
    fresh_work
    e2e_start "$work" ASAN_OPTIONS=detect_leaks=0 -- \
      strace -o /dev/null -e trace=fsync -e signal=none -e inject="fsync:signal=$signal:when=3" "$dorano" karty.krt
    open_list
    e2e_keys F4
    e2e_wait_for "Opravdu smazat záznam? (A/N)"
    e2e_keys a
    expect_exit $((128 + numbers[$signal])) "SIG$signal during a commit"
    cmp -s "$old" "$work/karty.krt" || cmp -s "$E2E_TMP/new.krt" "$work/karty.krt" ||
      e2e_fail "SIG$signal during a commit left neither the old nor the new file"
    [ -z "$(find "$work" -name '.karty.krt.dorano-tmp*')" ] || e2e_fail "SIG$signal during a commit left a temporary file"
  done
else
  e2e_fail "strace is missing (scripts/setup.sh installs it)"
fi

# SIGTSTP from outside: the shell has its tty while the program is stopped;
# fg continues it with SIGCONT and the card list is drawn again.
fresh_work
e2e_start "$work" -- "$dorano" karty.krt
open_list
e2e_signal TSTP
e2e_wait_for_stop
e2e_expect_tty_restored
e2e_resume
open_list
e2e_wait_for "Karta 00000 Jiří"
e2e_screen | grep -qF "E2E-STOPPED" && e2e_fail "the card list was not drawn again after SIGCONT"
e2e_keys Escape
e2e_wait_for "Hlavní nabídka"
e2e_keys Escape
e2e_wait_for "Opravdu chcete skončit (A/N)?"
e2e_keys a
expect_exit 0 "quitting after a stop"
echo "terminal_restore_test: passed"
