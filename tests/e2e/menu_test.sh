# The first start of the real program: the INFO box that only Enter closes,
# the main menu, the help beside the program with its paging, the quit
# question and the farewell that stays on the terminal, and the history file
# it leaves. Usage: bash menu_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"

dorano=$1
work="$E2E_TMP/work"
mkdir -p "$work"

e2e_start "$work" -- "$dorano"
e2e_wait_for "program na správu kontaktů"
[ "$(e2e_screen | sed -n 25p)" = " Enter zavřít" ] || e2e_fail "INFO hint bar"
# The history file is there before the first screen.
[ "$(stat -c %s "$work/dorano.his")" = 40 ] || e2e_fail "dorano.his not created as 40 bytes"
[ -z "$(tr -d '\0' <"$work/dorano.his")" ] || e2e_fail "dorano.his not zero bytes"

# Esc and other keys leave the INFO box in place: only the Enter after them
# opens the menu, and the Down after that selects its second row. Had a key
# before Enter left the box, the next Esc would have asked to quit or F1 opened
# the help, and either would have taken the Enter and the Down. (An Esc
# followed by a letter reads as Alt with it, which nothing takes, so the letter
# goes first; an Esc followed by the Esc byte of another key counts at once.)
e2e_keys x Escape Escape F1 Enter Down
e2e_wait_for_colours $'\e[43m Smazat existující soubor'
e2e_keys Up
# The selected row is white on brown (SGR 43 in the terminal's order).
e2e_wait_for_colours $'\e[43m Otevřít nebo vytvořit soubor'
row4=$(e2e_screen | sed -n 4p)
[ "${row4:0:40}" = "░░░░║ Otevřít nebo vytvořit soubor ... ║" ] || e2e_fail "menu row 1: $row4"
e2e_colours | sed -n 4p | grep -qF $'\e[43m Otevřít' || e2e_fail "row 1 not highlighted"

# F1: the first page of the real help, PgDn pages, Esc back to the menu.
e2e_keys F1
e2e_wait_for "DORANO - NÁPOVĚDA"
first_page=$(e2e_screen)
grep -qF "═ NÁPOVĚDA ═" <<<"$first_page" || e2e_fail "help frame"
e2e_keys NPage
for _ in $(seq 50); do [ "$(e2e_screen)" != "$first_page" ] && break; sleep 0.05; done
second_page=$(e2e_screen)
# Two lines of the old page stay in view: its rows 18 and 19 become rows 1 and 2.
[ "$(sed -n 20p <<<"$first_page")" = "$(sed -n 3p <<<"$second_page")" ] || e2e_fail "PgDn did not move by 17 lines"
e2e_keys Escape
e2e_wait_for "Hlavní nabídka"

# Esc asks; N keeps the menu; Esc and A end with the farewell and exit code 0.
e2e_keys Escape
e2e_wait_for "Opravdu chcete skončit (A/N)?"
e2e_keys n
for _ in $(seq 50); do e2e_screen | grep -qF "Opravdu chcete" || break; sleep 0.05; done
e2e_quit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
farewell_row=$(e2e_screen | grep -n "NASHLEDANOU!" | head -1)
[ "${farewell_row%%:*}" = 3 ] || e2e_fail "NASHLEDANOU! not on row 3"
line=${farewell_row#*:}
[ "${line:0:41}" = "                             NASHLEDANOU!" ] || e2e_fail "NASHLEDANOU! not at column 30: $line"
e2e_expect_tty_restored
echo "menu_test: passed"
