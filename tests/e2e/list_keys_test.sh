# Moving far in the card list of the real program in tmux, on the sample card
# file: End and Home (and with Ctrl, as tmux sends them), and jumping to a
# surname by typing its start, with the typed start on the bottom row until a
# second has passed.
# Usage: bash list_keys_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"

# Rows are cut by characters, not bytes.
export LC_ALL=C.UTF-8
dorano=$1
build=$(dirname "$dorano")
work="$E2E_TMP/work"
mkdir -p "$work"
cp "$build/ukazka.krt" "$build/ukazka.ksp" "$work/"

row() { e2e_screen | sed -n "$1p"; }
# Waits until screen row number starts with text.
wait_row() {
  local number=$1 text=$2 deadline=$((SECONDS + E2E_TIMEOUT)) line
  until line=$(row "$number") && [ "${line:0:${#text}}" = "$text" ]; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "row $number does not start with \"$text\""
    sleep 0.05
  done
}
# The highlighted list row (white on brown) holds text.
expect_highlighted() {
  e2e_colours | grep -F -- "$1" | grep -qF "43m" || e2e_fail "\"$1\" is not highlighted"
}

e2e_start "$work" -- "$dorano" ukazka.krt
e2e_wait_for "Seznam položek: ukazka.krt"
wait_row 2 "║   Adámková Gabriela"
wait_row 22 "║▼"

# End: the last card (Ď sorts after Ž) on the last row, ▲ and no ▼.
e2e_keys End
wait_row 22 "║   Ďuriš"
wait_row 2 "║▲"
expect_highlighted "Ďuriš"
e2e_keys Home
wait_row 2 "║   Adámková Gabriela"
wait_row 22 "║▼"
expect_highlighted "Adámková"
e2e_keys C-End
wait_row 22 "║   Ďuriš"
e2e_keys C-Home
wait_row 2 "║   Adámková Gabriela"

# "ce" finds Čermák, since c finds Č too; the start is shown, then goes.
e2e_type "ce"
e2e_wait_for " Příjmení začíná na ce"
expect_highlighted "Čermák"
e2e_wait_for " ENTER zobraz"
# "nováko" finds Nováková.
e2e_type "nováko"
e2e_wait_for " Příjmení začíná na nováko"
expect_highlighted "Nováková"
e2e_wait_for " ENTER zobraz"
# Backspace right after it makes it "novák", the first Novák.
e2e_type "nováko"
e2e_keys BSpace
deadline=$((SECONDS + E2E_TIMEOUT))
until [ "$(row 25)" = " Příjmení začíná na novák" ]; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "Backspace did not shorten the prefix"
  sleep 0.05
done
expect_highlighted "Novák Jan"
e2e_wait_for " ENTER zobraz"

e2e_keys Escape
e2e_wait_for "Hlavní nabídka"
e2e_quit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
