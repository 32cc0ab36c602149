# A card file that another program (a sync tool, a copy from a second
# machine) writes over in place while its list is shown: the card that F4 and
# A would delete is no longer the one on screen, so nothing is deleted, a box
# says why, and the list shows what the file holds now.
# Usage: bash rewritten_file_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"

dorano=$(realpath "$1")
work="$E2E_TMP/work"
mkdir -p "$work"
for n in 0 1 2; do LC_ALL=C e2e_card_record "$n" "Novák"; done >"$work/x.krt"
for n in 0 1 2; do LC_ALL=C e2e_card_record "$n" "Svoboda"; done >"$E2E_TMP/other.krt"

e2e_start "$work" -- "$dorano" x.krt
e2e_wait_for "Novák 0"
cp "$E2E_TMP/other.krt" "$work/x.krt"
# The list still shows the cards it read; the deletion is asked for Novák 0.
e2e_keys F4
e2e_wait_for "Opravdu smazat záznam? (A/N)"
e2e_keys a
e2e_wait_for "Soubor mezitím změnil jiný program."
e2e_screen | grep -qF "Nic nebylo uloženo, seznam je načten znovu." || e2e_fail "the box's second line"
cmp -s "$E2E_TMP/other.krt" "$work/x.krt" || e2e_fail "a card of the rewritten file was deleted"
# The box goes after two seconds, or at a key; the list shows the new cards.
e2e_keys x
e2e_wait_for "Svoboda 0"
e2e_screen | grep -qF "Novák" && e2e_fail "the list still shows the old cards"
e2e_screen | grep -qF "Položek: 3" || e2e_fail "the count of the cards"

# Now the deletion is of the card on screen.
e2e_keys F4
e2e_wait_for "Opravdu smazat záznam? (A/N)"
e2e_keys a
e2e_wait_for "Položek: 2"
e2e_screen | grep -qF "Svoboda 0" && e2e_fail "Svoboda 0 was not deleted"
[ "$(stat -c %s "$work/x.krt")" = $((2 * 378)) ] || e2e_fail "x.krt: $(stat -c %s "$work/x.krt") bytes"
e2e_keys Escape
e2e_wait_for "Hlavní nabídka"
e2e_quit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
echo "rewritten_file_test: passed"
