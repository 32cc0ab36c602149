# The card list of the real program in tmux, on the sample card file built
# beside it: scrolling, paging and deleting a card, the history entry it leaves,
# and, where the machine has an unprivileged user, a write-protected card file
# that is opened for reading only.
# Usage: bash card_list_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"

# Rows are cut by characters, not bytes.
export LC_ALL=C.UTF-8
dorano=$1
build=$(dirname "$dorano")
work="$E2E_TMP/work"
mkdir -p "$work"
cp "$build/ukazka.krt" "$build/ukazka.ksp" "$work/"
cards_before=$(($(stat -c %s "$work/ukazka.krt") / 378))

row() { e2e_screen | sed -n "$1p"; }
expect_row() {
  local number=$1 text=$2
  [ "$(row "$number")" = "$text" ] || e2e_fail "row $number is not \"$text\""
}

e2e_start "$work" -- "$dorano" ukazka.krt
e2e_wait_for "Seznam položek: ukazka.krt"
e2e_wait_for "Položek: $cards_before "
expect_row 2 "║   Adámková Gabriela                          ║░░░░░░░░░ Dorano  verze 01.041 ░"
# More cards than rows: the downward marker only.
line=$(row 22)
[ "${line:0:4}" = "║▼  " ] || e2e_fail "no downward marker"

# The first PgDn goes to the last shown row, the second shows the old last
# card on the first row.
last_shown=$(sed 's/ *$//' <<<"${line:4:41}")
e2e_keys NPage
e2e_keys NPage
e2e_wait_for "║▲  $last_shown "

# Deleting the selected card: the question, then one card fewer.
e2e_keys F4
e2e_wait_for "Opravdu smazat záznam? (A/N)"
e2e_keys a
e2e_wait_for "Položek: $((cards_before - 1)) "

# Esc leaves the list for the menu, whose history now names the file.
e2e_keys Escape
e2e_wait_for "Hlavní nabídka"
e2e_wait_for " 1.   ukazka.krt "
e2e_quit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
[ $(($(stat -c %s "$work/ukazka.krt") / 378)) = $((cards_before - 1)) ] || e2e_fail "the card file lost no card"
cmp -s "$build/ukazka.ksp" "$work/ukazka.ksp" || e2e_fail "the caption file changed"

# A card file the user may not write, in a folder the user may write: the
# read-only question, then the list in read-only form. Root may write any
# file, so this part needs an unprivileged user.
if [ "$(id -u)" = 0 ] && getent passwd nobody >/dev/null && command -v runuser >/dev/null; then
  shared="$E2E_TMP/shared"
  mkdir -p "$shared"
  cp "$build/ukazka.krt" "$shared/"
  chmod 444 "$shared/ukazka.krt"
  chmod 777 "$shared"
  chmod 755 "$E2E_TMP"
  # The build tree may lie where the other user cannot reach (a clone in
  # /root): that user runs a copy of the program.
  mkdir -p "$E2E_TMP/bin"
  cp "$dorano" "$E2E_TMP/bin/dorano"
  chmod 755 "$E2E_TMP/bin" "$E2E_TMP/bin/dorano"
  before=$(sha1sum <"$shared/ukazka.krt")
  e2e_start "$shared" -- runuser -u nobody -- "$E2E_TMP/bin/dorano" ukazka.krt
  e2e_wait_for "je zřejmě přístupný jen pro čtení."
  e2e_keys a
  e2e_wait_for "(jen pro čtení)"
  e2e_wait_for " ENTER zobraz   F6 hledej   Esc exit"
  # Delete is not offered: F4 asks nothing, so the F6 after it opens the
  # search (the question would have taken the F6).
  e2e_keys F4 F6
  e2e_wait_for "Hledat podle:"
  e2e_keys Escape
  e2e_wait_for " ENTER zobraz   F6 hledej   Esc exit"
  e2e_wait_for "Položek: $cards_before "
  e2e_keys Escape
  e2e_wait_for "Hlavní nabídka"
  e2e_quit
  [ "$(sha1sum <"$shared/ukazka.krt")" = "$before" ] || e2e_fail "the write-protected file changed"
else
  echo "no unprivileged user: the read-only part is left out"
fi
echo "ok"
