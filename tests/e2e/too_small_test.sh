# A window too small for the screen: the notice names the size it has and the
# size it needs, and Ctrl+C or Esc twice ends the program from it as SIGINT
# would: the tty restored, a card being typed not saved, no file touched.
# Usage: bash too_small_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"

dorano=$1
work="$E2E_TMP/work"
mkdir -p "$work"
LC_ALL=C e2e_card_record "Antonín" "Dvořák" "" "Čáslav" >"$work/karty.krt"

files() { (cd "$work" && ls -la --time-style=+%s.%N && sha1sum -- *); }

# 80 x 24 is one row short; the notice says so and how to get out.
notice_and_leave() {
  e2e_resize 80 24
  e2e_wait_for "Okno je příliš malé: 80 × 24 znaků, Dorano potřebuje alespoň 80 × 25."
  e2e_wait_for "Zvětšete okno, nebo program ukončete: Ctrl+C nebo dvakrát Esc."
  e2e_keys "$@"
  e2e_wait_for_exit
  [ "$E2E_EXIT_CODE" = 130 ] || e2e_fail "exit code after $* in the notice: $E2E_EXIT_CODE"
  e2e_expect_tty_restored
}

# A new card half typed in the form.
e2e_start "$work" -- "$dorano" karty.krt
e2e_wait_for "Dvořák Antonín"
before=$(files)
e2e_keys F2
e2e_wait_for "Nová karta"
e2e_type "Zelená"
e2e_wait_for "Zelená"
notice_and_leave C-c
[ "$(files)" = "$before" ] || e2e_fail "files changed: $(diff <(echo "$before") <(files))"

# Esc twice, from the card list; one Esc is not enough.
e2e_start "$work" -- "$dorano" karty.krt
e2e_wait_for "Dvořák Antonín"
before=$(files)
e2e_resize 80 24
e2e_wait_for "Okno je příliš malé: 80 × 24"
e2e_keys Escape
e2e_resize 80 25
e2e_wait_for "Dvořák Antonín"
notice_and_leave Escape Escape
[ "$(files)" = "$before" ] || e2e_fail "files changed: $(diff <(echo "$before") <(files))"
echo "too_small_test: passed"
