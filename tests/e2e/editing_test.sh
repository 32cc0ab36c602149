# Cards added, edited and found by the real program: three new cards typed
# with Czech letters, one of them edited so that its surname moves to the end
# of the list, then found with the search; the card file's bytes are checked
# after the program has quit. Usage: bash editing_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"

dorano=$1
work="$E2E_TMP/work"
mkdir -p "$work"
: >"$work/karty.krt"

# The names on list rows from to through (the inside of the list frame).
list_names() { e2e_screen | sed -n "$1,$2p" | LC_ALL=C.UTF-8 sed -E 's/^║ +//; s/ +║.*//'; }

e2e_start "$work" -- "$dorano" karty.krt
e2e_wait_for "Seznam položek: karty.krt"

# A new card: surname, first name, then down to the city; F2 saves. The
# surname is typed in lower case and stored with its capital.
add_card() {
  e2e_keys F2
  e2e_wait_for "Nová karta"
  e2e_type "$1"
  e2e_keys Enter
  e2e_type "$2"
  e2e_keys Down Down
  e2e_type "$3"
  e2e_keys F2
  e2e_wait_for "$4"
}
add_card "šťastný" "Řehoř" "Brno" "Šťastný Řehoř"
add_card "černá" "Žofie" "Plzeň" "Černá Žofie"
add_card "dvořák" "Antonín" "Čáslav" "Dvořák Antonín"

rows=$(list_names 2 4)
[ "$rows" = "$(printf '%s\n' "Černá Žofie" "Dvořák Antonín" "Šťastný Řehoř")" ] ||
  e2e_fail "the list is not in collation order: $rows"

# Černá becomes Zelená, which sorts after Šťastný.
e2e_keys Up Up
e2e_keys F3
e2e_wait_for "Editace: Žofie Černá"
e2e_keys BSpace BSpace BSpace BSpace BSpace
e2e_type "Zelená"
e2e_keys F2
e2e_wait_for "Zelená Žofie"
rows=$(list_names 2 4)
[ "$rows" = "$(printf '%s\n' "Dvořák Antonín" "Šťastný Řehoř" "Zelená Žofie")" ] ||
  e2e_fail "the edited card did not move to the end: $rows"

# The search by surname finds it whatever the case of the text.
e2e_keys Up Up
e2e_keys F6
e2e_wait_for "Hledat podle:"
e2e_keys Enter
e2e_wait_for "Vložte hledaný řetězec:"
e2e_type "ZEL"
e2e_keys Enter
e2e_wait_for "Výsledek hledání: karty.krt"
e2e_screen | grep -qF "Nalezeno položek: 1" || e2e_fail "the status panel's hit count"
[ "$(list_names 2 2)" = "Zelená Žofie" ] || e2e_fail "the hit"
e2e_keys Escape
e2e_wait_for "Seznam položek: karty.krt"
e2e_screen | grep -qF "VYHLEDÁVÁNÍ" && e2e_fail "the search box stayed after the result list"

e2e_keys Escape
e2e_wait_for "Hlavní nabídka"
e2e_quit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"

expected() {
  LC_ALL=C e2e_card_record "Antonín" "Dvořák" "" "Čáslav"
  LC_ALL=C e2e_card_record "Řehoř" "Šťastný" "" "Brno"
  LC_ALL=C e2e_card_record "Žofie" "Zelená" "" "Plzeň"
}
cmp -s <(expected) "$work/karty.krt" || e2e_fail "karty.krt: $(od -c "$work/karty.krt" | head -30)"
echo "editing_test: passed"
