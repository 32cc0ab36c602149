# Paths the code page cannot spell, through the real program: a card file
# reached through a symbolic link into a folder named in letters CP852 lacks,
# and a link inside such a working folder, are saved where the link points,
# never to a path with those letters dropped; the help file is found beside a
# program installed under such a folder; a command-line name in such letters
# is refused before anything is touched.
# Usage: bash unspellable_paths_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"

dorano=$(realpath "$1")
make_cards="$(dirname "$dorano")/tools/make_cards"
far="$E2E_TMP/日本"
work="$E2E_TMP/work"
mkdir -p "$far" "$work"
"$make_cards" 5 "$far/real.krt"
# What a path with the unspellable letters dropped would name.
printf 'unrelated\n' >"$E2E_TMP/real.krt"
cp "$E2E_TMP/real.krt" "$E2E_TMP/unrelated.before"

add_card_and_quit() {
  e2e_wait_for "Seznam položek: $1"
  e2e_wait_for "Položek: $2 "
  e2e_keys F2
  e2e_wait_for "Nová karta"
  e2e_type "Zelený"
  e2e_keys F2
  e2e_wait_for " ENTER zobraz"
  e2e_keys Escape
  e2e_wait_for "Hlavní nabídka"
  e2e_quit
  [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
}

cards_in() { echo $(($(stat -c %s "$1") / 378)); }

# --- A link from an ordinary folder into the unspellable one.
ln -s "../日本/real.krt" "$work/odkaz.krt"
e2e_start "$work" -- "$dorano" odkaz.krt
add_card_and_quit odkaz.krt 5
[ "$(cards_in "$far/real.krt")" = 6 ] || e2e_fail "the linked file holds $(cards_in "$far/real.krt") cards, not 6"
[ -L "$work/odkaz.krt" ] || e2e_fail "the link was replaced"
cmp -s "$E2E_TMP/unrelated.before" "$E2E_TMP/real.krt" || e2e_fail "an unrelated file one folder up was written"

# --- A link inside an unspellable working folder.
ln -s real.krt "$far/tady.krt"
e2e_start "$far" -- "$dorano" tady.krt
add_card_and_quit tady.krt 6
[ "$(cards_in "$far/real.krt")" = 7 ] || e2e_fail "the linked file holds $(cards_in "$far/real.krt") cards, not 7"
cmp -s "$E2E_TMP/unrelated.before" "$E2E_TMP/real.krt" || e2e_fail "an unrelated file one folder up was written"
[ -z "$(find "$E2E_TMP" -name '.*dorano-tmp*')" ] || e2e_fail "temporary files left"

# --- The help file beside a program installed under an unspellable folder.
installed="$E2E_TMP/程序/lib"
mkdir -p "$installed"
cp "$dorano" "$(dirname "$dorano")/dorano.hlp" "$installed/"
e2e_start "$work" -- "$installed/dorano"
e2e_wait_for "Enter"
e2e_keys Enter
e2e_wait_for "Hlavní nabídka"
e2e_keys F1
e2e_wait_for "NÁPOVĚDA"
grep -qF "není dostupný" <<<"$(e2e_screen)" && e2e_fail "the help file beside the program was not found"
e2e_keys Escape
e2e_wait_for "Hlavní nabídka"
e2e_quit

# --- A command-line name in letters CP852 lacks.
before=$(ls -A "$work")
e2e_start "$work" -- "$dorano" 日本.krt
e2e_wait_for_exit
[ "$E2E_EXIT_CODE" = 2 ] || e2e_fail "exit code $E2E_EXIT_CODE for an unspellable name"
grep -qF "dorano: " <<<"$(e2e_screen)" || e2e_fail "no message for an unspellable name"
[ "$(ls -A "$work")" = "$before" ] || e2e_fail "files changed: $(ls -A "$work")"

echo "unspellable_paths_test: passed"
