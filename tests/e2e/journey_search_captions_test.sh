# A card file given on the command line, on Wednesday 5 March 2003: its first
# free field renamed and saved in the captions dialog, a card given a value in
# it, a full-text search whose hits lie in different fields, a hit viewed and
# exported from the result list, a search without hits, a refused overwrite of
# an export, the emptying of the card file, and the captions read back when the
# file is opened again from the history. Usage: bash journey_search_captions_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey.sh"

dorano=$1
work="$E2E_TMP/work"
mkdir -p "$work"
{
  card_record "Jana" "Dvořáková" "" "Praha" "" "777 111 222"
  card_record "Karel" "Novák" "" "Brno" "" "" "" "karel777@example.cz"
  card_record "Petr" "Svoboda" "" "Ostrava"
} >"$work/kontakty.krt"

journey_start "$work" "$dorano" kontakty.krt
e2e_wait_for "Seznam položek: kontakty.krt"
expect_at 8 57 " Položek: 3 "

# The first caption becomes Narozeniny and is saved.
e2e_keys F10
e2e_wait_for "Nastavení vlastních položek"
expect_at 12 20 " Položka Vlastní 1:      Vlastní 1 "
e2e_keys Enter
e2e_wait_for " Vlastní 1: "
for _ in $(seq 9); do e2e_keys BSpace; done
e2e_type "Narozeniny"
e2e_keys Enter
e2e_wait_for " Položka Vlastní 1:     Narozeniny "
e2e_keys Down Down Down
wait_for_colours 15 $'\e[43m      Uložit & Konec ' "Uložit & Konec is not selected"
e2e_keys Enter
e2e_wait_for " ENTER zobraz"
{
  short_str "Narozeniny" 14
  short_str "Vlastní 2" 14
  short_str "Vlastní 3" 14
} | expect_bytes "$work/kontakty.ksp" "kontakty.ksp"
cp "$work/kontakty.ksp" "$E2E_TMP/captions.saved"

# Novák gets a birthday: Up from the surname wraps to the free fields.
e2e_keys Down F3
e2e_wait_for "Editace: Karel Novák"
expect_at 14 14 "     Narozeniny:"
e2e_keys Up Up Up
e2e_type "12. 3."
e2e_keys F2
wait_until_gone "Editace:"
e2e_wait_for " ENTER zobraz"

# The full-text search for 777 finds a telephone and an e-mail address.
e2e_keys F6
e2e_wait_for "Hledat podle:"
e2e_keys Down Down Down Down
wait_for_colours 12 $'\e[43m -fulltextově- ' "the full-text line is not selected"
e2e_keys Enter
e2e_wait_for "Vložte hledaný řetězec:"
e2e_type "777"
e2e_keys Enter
e2e_wait_for "Výsledek hledání: kontakty.krt"
expect_at 2 4 " Dvořáková Jana "
expect_at 3 4 " Novák Karel "
expect_not_on_screen "Svoboda"
expect_at 12 51 "  VYHLEDÁVÁNÍ zapnuto"
expect_at 13 51 "Hledaný řetězec:"
expect_at 14 52 "777"
expect_at 16 51 "Hledáno podle: -fulltextově-"
expect_at 17 51 "Nalezeno položek: 2"
expect_at 25 1 " ESC konec prohledávání   Enter zobrazit položku"

# The second hit viewed, with the new caption, then back to the results.
e2e_keys Down Enter
e2e_wait_for "Výpis položky"
expect_at 8 19 "       Příjmení: Novák"
expect_at 11 19 "         E-mail: karel777@example.cz"
expect_at 12 19 "     Narozeniny: 12. 3."
expect_at 21 54 "Položka č.: 2/3"
e2e_keys x
e2e_wait_for "Výsledek hledání: kontakty.krt"
wait_for_colours 3 $'\e[43m Novák Karel ' "the viewed hit is not highlighted"

# Exported from the result list: the caption in 14 columns and ": ".
e2e_keys C-p
e2e_wait_for "Výstup do textového souboru / existující soubory"
e2e_type novak
e2e_keys Enter
e2e_wait_for "Výsledek hledání: kontakty.krt"
{
  printf '%s\r\n' "" "  --- Program Dorano (výpis karty)       kontakty vždy po ruce   ---" "" \
    " Název souboru: kontakty.krt" "   Karta číslo: 2 / 3" "       Uloženo: 5. 3. 2003" "" \
    "      Příjmení: Novák" "         Jméno: Karel" "         Město: Brno" \
    "        E-mail: karel777@example.cz" "    Narozeniny: 12. 3." | iconv -f UTF-8 -t CP852
} | expect_bytes "$work/novak.txt" "the export"

# Leaving the results selects the hit in the card list; the search box goes.
e2e_keys Escape
e2e_wait_for "Seznam položek: kontakty.krt"
wait_for_colours 3 $'\e[43m Novák Karel ' "the hit is not selected in the list"
expect_not_on_screen "VYHLEDÁVÁNÍ"

# A surname search without hits.
e2e_keys F6
e2e_wait_for "Hledat podle:"
e2e_keys Enter
e2e_wait_for "Vložte hledaný řetězec:"
e2e_type "xyz"
e2e_keys Enter
e2e_wait_for "   Nenalezeno!"
wait_until_gone "Nenalezeno!"
e2e_wait_for "Seznam položek: kontakty.krt"
expect_not_on_screen "VYHLEDÁVÁNÍ"

# An export to an existing file, refused with Esc: the file stays and the list
# goes on (the next Down moves the selection).
exported=$(sha1sum <"$work/novak.txt")
e2e_keys C-p
e2e_wait_for "Výstup do textového souboru / existující soubory"
e2e_wait_for "   novak.txt"
e2e_type novak
e2e_keys Enter
e2e_wait_for " Soubor novak.txt již existuje. Přepsat (A/N)? "
e2e_keys Escape
e2e_wait_for "Seznam položek: kontakty.krt"
e2e_keys Down
wait_for_colours 4 $'\e[43m Svoboda Petr ' "the list did not go on after the refused overwrite"
[ "$(sha1sum <"$work/novak.txt")" = "$exported" ] || e2e_fail "the refused overwrite changed novak.txt"

# Emptying the card file: the file becomes empty, its captions stay.
e2e_keys F10
e2e_wait_for "Nastavení vlastních položek"
e2e_keys Up
e2e_keys Enter
e2e_wait_for " Opravdu smazat obsah souboru kontakty.krt (nelze vrátit) (A/N) ?"
e2e_keys a
e2e_wait_for " Položek: 0 "
e2e_wait_for " ENTER zobraz"
expect_not_on_screen "Novák"
[ -f "$work/kontakty.krt" ] && [ ! -s "$work/kontakty.krt" ] || e2e_fail "kontakty.krt is not empty"
cmp -s "$E2E_TMP/captions.saved" "$work/kontakty.ksp" || e2e_fail "emptying the card file changed its captions"

# Opened again with the history key 1: the saved caption is read back.
e2e_keys Escape
e2e_wait_for "Hlavní nabídka"
expect_at 10 6 " 1. kontakty.krt                  "
e2e_keys 1
e2e_wait_for "Seznam položek: kontakty.krt"
e2e_keys F10
e2e_wait_for " Položka Vlastní 1:     Narozeniny "
e2e_keys Escape
e2e_wait_for " ENTER zobraz"
e2e_keys Escape
e2e_wait_for "Hlavní nabídka"
e2e_keys Escape
e2e_wait_for "Opravdu chcete skončit (A/N)?"
e2e_keys a
e2e_wait_for_exit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
history_record "kontakty.krt" | expect_bytes "$work/dorano.his" "dorano.his"
cmp -s "$E2E_TMP/captions.saved" "$work/kontakty.ksp" || e2e_fail "kontakty.ksp changed after it was saved"
echo "journey_search_captions_test: passed"
