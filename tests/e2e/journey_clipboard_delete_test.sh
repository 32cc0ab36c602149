# A card carried through the clipboard from a card file that is deleted before
# the paste, on Wednesday 5 March 2003: the copy, the deletion dialog (a name
# without a file, then the real one with its caption file), the clipboard view
# after the deletion, the paste into a second file, the deleted file still in
# the history and its creation declined there, and the quit through KONEC;
# then the bytes of the target file and the history. Usage: bash journey_clipboard_delete_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey.sh"

dorano=$1
work="$E2E_TMP/work"
mkdir -p "$work"
{
  card_record "Ondřej" "Kříž" "" "Tábor"
  card_record "Tomáš" "Žák" "Na Příkopě 12" "Praha" "11000" "" "" "" "" "Dorano s.r.o."
} >"$work/zdroj.krt"
{
  short_str "Firma" 14
  short_str "Vlastní 2" 14
  short_str "Vlastní 3" 14
} >"$work/zdroj.ksp"
{
  card_record "Petr" "Adámek" "" "Kolín"
  card_record "Jiří" "Zelený"
} >"$work/cil.krt"

journey_start "$work" "$dorano"
e2e_wait_for "program na správu kontaktů"
e2e_keys Enter
e2e_wait_for "Hlavní nabídka"

# Both card files are listed, right-aligned in their columns.
e2e_keys Enter
e2e_wait_for "Jméno souboru:"
e2e_wait_for "   zdroj.krt"
e2e_wait_for "     cil.krt"
e2e_type zdroj
e2e_keys Enter
e2e_wait_for "Seznam položek: zdroj.krt"
e2e_keys Down C-c
e2e_wait_for "Pracuji..."
wait_until_gone "Pracuji..."
e2e_keys Escape
e2e_wait_for "Hlavní nabídka"
expect_at 10 6 " 1.    zdroj.krt                  "

# Deleting a name without a file: the error box in white on red.
e2e_keys Down Enter
e2e_wait_for "Smazat soubor (max 8 znaků):"
expect_at 4 2 "Smazat soubor (max 8 znaků): "
e2e_type nic
e2e_keys Enter
e2e_wait_for " Soubor nenalezen!"
# White stays the text colour from the frame around, so only red is switched on.
box_row=$(e2e_colours | sed -n 12p)
grep -qF $'\e[41m║ Soubor nenalezen!' <<<"$box_row" && ! grep -qF $'\e[93m' <<<"$box_row" ||
  e2e_fail "the error box is not white on red"
expect_on_screen "═ CHYBA! ═"
e2e_keys x
e2e_wait_for "Hlavní nabídka"

# Deleting zdroj: the question, SMAZÁNO, and both of its files gone.
e2e_keys Enter
e2e_wait_for "Smazat soubor (max 8 znaků):"
e2e_type zdroj
e2e_keys Enter
e2e_wait_for " Opravdu smazat soubor zdroj.krt (A/N)? "
e2e_keys a
e2e_wait_for "SMAZÁNO"
expect_at 11 35 "SMAZÁNO"
e2e_wait_for "Hlavní nabídka"
[ ! -e "$work/zdroj.krt" ] || e2e_fail "zdroj.krt was not deleted"
[ ! -e "$work/zdroj.ksp" ] || e2e_fail "zdroj.ksp was not deleted"
expect_at 10 6 " 1.    zdroj.krt                  "

# The clipboard keeps the card, shown with the captions of the file opened last.
e2e_keys Down Enter
e2e_wait_for "Výpis schránky"
expect_at 8 19 "       Příjmení: Žák"
expect_at 9 19 "          Jméno: Tomáš"
expect_at 10 19 "          Ulice: Na Příkopě 12"
expect_at 11 19 "          Město: Praha"
expect_at 12 19 "            PSČ: 11000"
expect_at 13 19 "          Firma: Dorano s.r.o."
e2e_keys x
e2e_wait_for "Hlavní nabídka"

# Pasted into cil.krt at its place, after Zelený.
e2e_keys Up Up Enter
e2e_wait_for "Jméno souboru:"
e2e_type cil
e2e_keys Enter
e2e_wait_for "Seznam položek: cil.krt"
e2e_keys C-v
e2e_wait_for "Žák Tomáš"
e2e_wait_for " Položek: 3 "
expect_at 2 4 " Adámek Petr "
expect_at 3 4 " Zelený Jiří "
wait_for_colours 4 $'\e[43m Žák Tomáš ' "the pasted card is not selected"
e2e_keys Escape
e2e_wait_for "Hlavní nabídka"
expect_at 10 6 " 1.      cil.krt                  "
expect_at 11 6 " 2.    zdroj.krt                  "

# The deleted file from the history: its creation is offered and declined.
e2e_keys 2
e2e_wait_for " Soubor zdroj.krt neexistuje. Vytvořit nový (A/N)? "
e2e_keys n
e2e_wait_for "Hlavní nabídka"
[ ! -e "$work/zdroj.krt" ] || e2e_fail "declining the creation created zdroj.krt"
expect_at 10 6 " 1.      cil.krt                  "
expect_at 11 6 " 2.    zdroj.krt                  "

# Opening a history entry leaves the selection on the first history row; Up
# from there reaches KONEC, whose Enter asks before the program ends.
wait_for_colours 10 $'\e[43m 1.      cil.krt ' "the selection is not on the first history row"
e2e_keys Up
wait_for_colours 8 $'\e[43m       KONEC ' "KONEC is not selected"
e2e_keys Enter
e2e_wait_for "Opravdu chcete skončit (A/N)?"
e2e_keys a
e2e_wait_for_exit
e2e_screen | grep -qF "NASHLEDANOU!" || e2e_fail "no farewell"
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
{
  card_record "Petr" "Adámek" "" "Kolín"
  card_record "Jiří" "Zelený"
  card_record "Tomáš" "Žák" "Na Příkopě 12" "Praha" "11000" "" "" "" "" "Dorano s.r.o."
} | expect_bytes "$work/cil.krt" "cil.krt"
history_record "cil.krt" "zdroj.krt" | expect_bytes "$work/dorano.his" "dorano.his"
[ "$(ls "$work" | sort | tr '\n' ' ')" = "cil.krt dorano.his " ] || e2e_fail "files left: $(ls -a "$work")"
echo "journey_clipboard_delete_test: passed"
