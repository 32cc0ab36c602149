# Text pasted into the real program arrives as text: tmux pastes it marked as
# a paste, and the bytes of F2 and Enter inside it neither open a new card in
# the card list nor save the card form, whose field takes the pasted letters.
# The marking is given up while the program is stopped and asked for again
# when it goes on.
# Usage: bash paste_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"

dorano=$1
work="$E2E_TMP/work"
mkdir -p "$work"
LC_ALL=C e2e_card_record "Antonín" "Dvořák" "" "Čáslav" >"$work/karty.krt"
before=$(sha1sum <"$work/karty.krt")

# tmux marks the paste only when the program has asked for it.
paste_text() {
  e2e_tmux set-buffer -b paste -- "$1"
  e2e_tmux paste-buffer -p -d -b paste -t "$E2E_SESSION"
}
f2=$'\eOQ'

e2e_start "$work" -- "$dorano" karty.krt
e2e_wait_for "Seznam položek: karty.krt"
e2e_signal TSTP
e2e_wait_for_stop
e2e_expect_tty_restored
e2e_resume
e2e_wait_for "Dvořák Antonín"

# In the card list: a pasted F2 and Enter are no commands, so the next key
# is still read by the list.
paste_text "$f2"$'\r'
e2e_keys F3
e2e_wait_for "Editace: Antonín Dvořák"

# In the form: the text goes into the surname, the line break becomes a
# space, the F2 inside is dropped.
paste_text "ová$f2"$'\r\n'"Šťastná$f2"
e2e_wait_for "Dvořáková Šťastná"
e2e_screen | grep -qF "Editace: Antonín Dvořák" || e2e_fail "the form was left by the paste"
e2e_keys Escape
e2e_wait_for "Seznam položek: karty.krt"
e2e_wait_for "Dvořák Antonín"
e2e_keys Escape
e2e_wait_for "Hlavní nabídka"
e2e_quit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
e2e_expect_tty_restored
[ "$(sha1sum <"$work/karty.krt")" = "$before" ] || e2e_fail "the paste changed karty.krt: $(od -c "$work/karty.krt" | head)"
echo "paste_test: passed"
