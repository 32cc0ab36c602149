# A card carried between two card files by the real program: copied with
# Ctrl+C in one list, pasted with Ctrl+V into another file opened from the
# menu, viewed there, exported to a text file whose bytes are checked, and
# still shown by the menu's clipboard view. Usage: bash clipboard_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"

dorano=$1
work="$E2E_TMP/work"
mkdir -p "$work"

# A card with a surname, a first name and a city (UTF-8).
card() { e2e_card_record "$2" "$1" "" "$3"; }
{
  LC_ALL=C card "Adam" "" ""
  LC_ALL=C card "Bárta" "Jan" "Čáslav"
} >"$work/a.krt"
[ "$(stat -c %s "$work/a.krt")" = 756 ] || e2e_fail "the test's card file is not two records"
: >"$work/b.krt"

# Waits until the working box has come and gone, so that the next key is not
# taken by its pause.
wait_for_working_box() {
  e2e_wait_for "Pracuji..."
  for _ in $(seq 100); do e2e_screen | grep -qF "Pracuji..." || return 0; sleep 0.05; done
  e2e_fail "the working box stayed"
}

e2e_start "$work" -- "$dorano" a.krt
e2e_wait_for "Seznam položek: a.krt"
e2e_keys Down C-c
wait_for_working_box
e2e_keys Escape
e2e_wait_for "Hlavní nabídka"

# The menu's first entry opens b.krt.
e2e_keys Enter
e2e_wait_for "Jméno souboru:"
e2e_type b
e2e_keys Enter
e2e_wait_for "Seznam položek: b.krt"
e2e_keys C-v
e2e_wait_for "Bárta Jan"
[ "$(stat -c %s "$work/b.krt")" = 378 ] || e2e_fail "b.krt does not hold the pasted card"
cmp -s <(tail -c 378 "$work/a.krt") "$work/b.krt" || e2e_fail "the pasted card differs from the copied one"

e2e_keys Enter
e2e_wait_for "Položka č.: 1/1"
view=$(e2e_screen)
grep -qF "║       Příjmení: Bárta" <<<"$view" || e2e_fail "the view's surname row"
grep -qF "║          Město: Čáslav" <<<"$view" || e2e_fail "the view's city row"
e2e_keys x
e2e_wait_for " ENTER zobraz"

before=$(date '+%-d. %-m. %Y')
e2e_keys C-p
e2e_wait_for "Jméno souboru:"
e2e_type bar
e2e_keys Enter
for _ in $(seq 100); do [ -s "$work/bar.txt" ] && break; sleep 0.05; done
after=$(date '+%-d. %-m. %Y')
expected() {
  printf '%s\r\n' "" "  --- Program Dorano (výpis karty)       kontakty vždy po ruce   ---" "" \
    " Název souboru: b.krt" "   Karta číslo: 1 / 1" "       Uloženo: $1" "" \
    "      Příjmení: Bárta" "         Jméno: Jan" "         Město: Čáslav" | iconv -f UTF-8 -t CP852
}
cmp -s <(expected "$before") "$work/bar.txt" || cmp -s <(expected "$after") "$work/bar.txt" ||
  e2e_fail "bar.txt: $(od -c "$work/bar.txt" | head -20)"
e2e_wait_for "Seznam položek: b.krt"

# The clipboard keeps its card after both lists were left.
e2e_keys Escape
e2e_wait_for "Hlavní nabídka"
e2e_keys Down Down Enter
e2e_wait_for "Výpis schránky"
e2e_screen | grep -qF "║       Příjmení: Bárta" || e2e_fail "the clipboard view"
e2e_keys x
e2e_wait_for "Hlavní nabídka"
e2e_quit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
echo "clipboard_test: passed"
