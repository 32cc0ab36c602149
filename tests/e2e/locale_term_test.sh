# The environments a screen program meets over ssh and in containers: a C
# locale, whose character set is not UTF-8, still shows every Czech letter and
# frame (the terminal speaks UTF-8 all the same), and a terminal type without
# cursor addressing, or one the system does not know, is refused with a
# message before the screen is touched.
# Usage: bash locale_term_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"

dorano=$1
work="$E2E_TMP/work"
mkdir -p "$work"
LC_ALL=C e2e_card_record "Antonín" "Dvořák" "" "Čáslav" >"$work/karty.krt"

# --- LANG=C: the banner, the list's frame and names, a typed letter, the farewell.
e2e_start "$work" LANG=C LC_ALL=C -- "$dorano" karty.krt
e2e_wait_for "Vaše kontakty vždy v pořádku"
e2e_wait_for "╔═════════ Seznam položek: karty.krt ══════════╗"
e2e_wait_for "║   Dvořák Antonín"
e2e_keys F6
e2e_wait_for "Hledat podle:"
e2e_keys Enter
e2e_wait_for "Vložte hledaný řetězec:"
e2e_type "dvoř"
e2e_keys Enter
e2e_wait_for "Výsledek hledání: karty.krt"
e2e_keys Escape
e2e_wait_for "Seznam položek: karty.krt"
e2e_keys Escape
e2e_wait_for "Hlavní nabídka"
e2e_quit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "LANG=C: exit code $E2E_EXIT_CODE"
e2e_screen | grep -qF "Dorano - ať vaše kontakty zůstanou v pořádku." || e2e_fail "LANG=C: the farewell's letters"
e2e_expect_tty_restored

# --- terminals the program cannot draw on: refused before anything is drawn.
refused() {
  E2E_TERM=$1
  e2e_start "$work" -- "$dorano" karty.krt
  e2e_wait_for_exit
  [ "$E2E_EXIT_CODE" = 1 ] || e2e_fail "TERM=$1: exit code $E2E_EXIT_CODE"
  [ "$(e2e_screen | head -1)" = "$2" ] || e2e_fail "TERM=$1: no message first"
  e2e_expect_tty_restored
}
refused dumb "dorano: terminál TERM=dumb neumí přesouvat kurzor, Dorano na něm neběží."
refused no-such-terminal "dorano: typ terminálu TERM=no-such-terminal systém nezná."
cmp -s <(LC_ALL=C e2e_card_record "Antonín" "Dvořák" "" "Čáslav") "$work/karty.krt" || e2e_fail "karty.krt changed"
echo "locale_term_test: passed"
