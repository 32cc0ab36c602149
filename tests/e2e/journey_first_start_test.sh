# A first start on Wednesday 5 March 2003 in an empty folder: the status
# panel's date and name day, a card file created from the chooser, cards with
# Czech letters added, edited, deleted, viewed and exported, the help from the
# list, and the quit; then the bytes of the card file, the export and the
# history. Usage: bash journey_first_start_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey.sh"

dorano=$1
work="$E2E_TMP/work"
mkdir -p "$work"

journey_start "$work" "$dorano"
e2e_wait_for "program na správu kontaktů"
expect_at 22 52 " Středa   5. 3. 2003 "
expect_at 23 53 " Kazimír "
e2e_keys Enter
e2e_wait_for "Hlavní nabídka"
expect_at 22 52 " Středa   5. 3. 2003 "

# The chooser in a folder without card files: the yellow empty listing, the
# prompt and its yellow-on-green field.
e2e_keys Enter
e2e_wait_for "Jméno souboru:"
wait_for_colours 2 $'\e[93m    ( žádné soubory )' "the empty listing is not yellow"
expect_at 23 21 "Jméno souboru:          .krt "
wait_for_colours 23 $'\e[93m\e[42m         .krt ' "the name field is not yellow on green"
e2e_type adresy
e2e_keys Enter
e2e_wait_for "neexistuje. Vytvořit nový (A/N)?"
expect_at 11 13 " Soubor adresy.krt neexistuje. Vytvořit nový (A/N)? "
e2e_keys a
e2e_wait_for "Seznam položek: adresy.krt"
expect_at 8 57 " Položek: 0 "
expect_at 9 57 "   Volné: 10000 "
[ -f "$work/adresy.krt" ] && [ ! -s "$work/adresy.krt" ] || e2e_fail "adresy.krt was not created empty"

# A new card: the fields in form order, each ended with Enter; F2 saves from
# any field. Names typed in lower case get their capital.
new_card() {
  e2e_keys F2
  e2e_wait_for "Nová karta"
  local field
  for field in "$@"; do
    e2e_type "$field"
    e2e_keys Enter
  done
  e2e_keys F2
  wait_until_gone "Nová karta"
}
new_card "šťastný" "řehoř" "husova 5" "brno" "60200" "541 123 456" "" "rehor@example.cz"
e2e_wait_for "Šťastný Řehoř"
new_card "černá" "žofie" "" "plzeň"
e2e_wait_for "Černá Žofie"
new_card "šťastný" "adam"
e2e_wait_for "Šťastný Adam"
expect_at 2 4 " Černá Žofie "
expect_at 3 4 " Šťastný Adam "
expect_at 4 4 " Šťastný Řehoř "
expect_at 8 57 " Položek: 3 "
expect_at 9 57 "   Volné: 9997 "
# The new card is selected: white on brown.
wait_for_colours 3 $'\e[43m Šťastný Adam ' "the new card is not highlighted"

# Editing Řehoř's second phone leaves him in his place.
e2e_keys Down
e2e_keys F3
e2e_wait_for "Editace: Řehoř Šťastný"
e2e_keys Down Down Down Down Down Down
e2e_type "602 987 654"
e2e_keys F2
wait_until_gone "Editace:"
e2e_wait_for " ENTER zobraz"
expect_at 4 4 " Šťastný Řehoř "
wait_for_colours 4 $'\e[43m Šťastný Řehoř ' "the edited card is not highlighted"

# Deleting Černá Žofie, the first card, after the question in yellow on red.
e2e_keys Up Up
e2e_keys F4
e2e_wait_for "Opravdu smazat záznam? (A/N)"
wait_for_colours 9 $'\e[93m\e[41m║ Opravdu smazat záznam? (A/N) ' "the delete question's colours"
e2e_keys a
e2e_wait_for " Položek: 2 "
expect_at 2 4 " Šťastný Adam "
expect_at 3 4 " Šťastný Řehoř "
expect_not_on_screen "Černá"

# The view of Řehoř: every filled field beside its caption, and his place.
e2e_keys Down Enter
e2e_wait_for "Výpis položky"
expect_at 8 19 "       Příjmení: Šťastný"
expect_at 9 19 "          Jméno: Řehoř"
expect_at 10 19 "          Ulice: Husova 5"
expect_at 11 19 "          Město: Brno"
expect_at 12 19 "            PSČ: 60200"
expect_at 13 19 "      Telefon 1: 541 123 456"
expect_at 14 19 "      Telefon 2: 602 987 654"
expect_at 15 19 "         E-mail: rehor@example.cz"
expect_at 21 54 "Položka č.: 2/2"
expect_at 25 25 "Pokračujte libovolnou klávesou ..."
e2e_keys F1
e2e_wait_for " ENTER zobraz"
expect_not_on_screen "NÁPOVĚDA"

# The export of Řehoř, dated by the fixed clock.
e2e_keys C-p
e2e_wait_for "Výstup do textového souboru / existující soubory"
e2e_wait_for "( žádné soubory )"
e2e_type rehor
e2e_keys Enter
e2e_wait_for "Seznam položek: adresy.krt"
{
  printf '%s\r\n' "" "  --- Program Dorano (výpis karty)       kontakty vždy po ruce   ---" "" \
    " Název souboru: adresy.krt" "   Karta číslo: 2 / 2" "       Uloženo: 5. 3. 2003" "" \
    "      Příjmení: Šťastný" "         Jméno: Řehoř" "         Ulice: Husova 5" "         Město: Brno" \
    "           PSČ: 60200" "     Telefon 1: 541 123 456" "     Telefon 2: 602 987 654" \
    "        E-mail: rehor@example.cz" | iconv -f UTF-8 -t CP852
} | expect_bytes "$work/rehor.txt" "the export"

# The help from the list, and back.
e2e_keys F1
e2e_wait_for "═ NÁPOVĚDA ═"
e2e_keys Escape
e2e_wait_for "Seznam položek: adresy.krt"

# The menu now lists the file; quitting saves the history.
e2e_keys Escape
e2e_wait_for "Hlavní nabídka"
expect_at 10 6 " 1.   adresy.krt                  "
expect_at 12 5 "╚"
e2e_keys Escape
e2e_wait_for "Opravdu chcete skončit (A/N)?"
e2e_keys a
e2e_wait_for_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
e2e_expect_tty_restored

{
  card_record "Adam" "Šťastný"
  card_record "Řehoř" "Šťastný" "Husova 5" "Brno" "60200" "541 123 456" "602 987 654" "rehor@example.cz"
} | expect_bytes "$work/adresy.krt" "adresy.krt"
history_record "adresy.krt" | expect_bytes "$work/dorano.his" "dorano.his"
[ ! -e "$work/adresy.ksp" ] || e2e_fail "a caption file was written without the captions dialog"
[ "$(ls "$work" | sort | tr '\n' ' ')" = "adresy.krt dorano.his rehor.txt " ] || e2e_fail "files left: $(ls -a "$work")"
echo "journey_first_start_test: passed"
