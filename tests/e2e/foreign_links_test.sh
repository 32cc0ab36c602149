# Symbolic links the program did not make, through the real program: the
# history, a caption file and an export name that are links are replaced as
# the link's own name, never through it (an export asks first); a card file
# that is a link is followed only when the link belongs to the user running
# the program or to root, and is otherwise offered for reading only.
# Usage: bash foreign_links_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"

dorano=$(realpath "$1")
make_cards="$(dirname "$dorano")/tools/make_cards"
work="$E2E_TMP/work"
mkdir -p "$work"
"$make_cards" 3 "$work/karty.krt"
for victim in his ksp txt; do printf 'victim %s\n' "$victim" >"$E2E_TMP/victim.$victim"; done
ln -s ../victim.his "$work/dorano.his"
ln -s ../victim.ksp "$work/karty.ksp"
ln -s ../victim.txt "$work/vypis.txt"

expect_replaced_link() {
  [ -f "$work/$1" ] && [ ! -L "$work/$1" ] || e2e_fail "$1 is still a link"
  [ "$(cat "$E2E_TMP/victim.${1##*.}")" = "victim ${1##*.}" ] || e2e_fail "the target of $1 was written"
}

e2e_start "$work" -- "$dorano" karty.krt
e2e_wait_for "Seznam položek: karty.krt"
# The captions: saved over the link.
e2e_keys F10
e2e_wait_for "Nastavení vlastních položek"
e2e_keys Enter
e2e_wait_for " Vlastní 1: "
for _ in $(seq 9); do e2e_keys BSpace; done
e2e_type "Firma"
e2e_keys Enter
e2e_wait_for " Položka Vlastní 1:          Firma "
e2e_keys Down Down Down Enter
e2e_wait_for " ENTER zobraz"
# The export: a link counts as an existing file.
e2e_keys C-p
e2e_wait_for "Výstup do textového souboru / existující soubory"
e2e_type vypis
e2e_keys Enter
e2e_wait_for "Soubor vypis.txt již existuje. Přepsat (A/N)?"
e2e_keys a
e2e_wait_for " ENTER zobraz"
e2e_keys Escape
e2e_wait_for "Hlavní nabídka"
e2e_quit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
expect_replaced_link dorano.his
expect_replaced_link karty.ksp
expect_replaced_link vypis.txt
[ "$(head -c 10 "$work/dorano.his" | tail -c 9)" = karty.krt ] || e2e_fail "the history does not hold karty.krt"
grep -qF "Firma" "$work/karty.ksp" || e2e_fail "the captions were not saved"
grep -qF "karty.krt" "$work/vypis.txt" || e2e_fail "the export was not written"

# --- A card file linked by someone else: offered for reading only.
ln -s karty.krt "$work/cizi.krt"
chown -h nobody "$work/cizi.krt"
e2e_start "$work" -- "$dorano" cizi.krt
e2e_wait_for "je zřejmě přístupný jen pro čtení"
e2e_keys a
e2e_wait_for "(jen pro čtení)"
e2e_keys Escape
e2e_wait_for "Hlavní nabídka"
e2e_quit

# --- A card file linked by the user running the program: followed.
ln -s karty.krt "$work/moje.krt"
e2e_start "$work" -- "$dorano" moje.krt
e2e_wait_for "Seznam položek: moje.krt"
e2e_keys F2
e2e_wait_for "Nová karta"
e2e_type "Zelený"
e2e_keys F2
e2e_wait_for "Položek: 4 "
e2e_keys Escape
e2e_wait_for "Hlavní nabídka"
e2e_quit
[ -L "$work/moje.krt" ] || e2e_fail "the link to the card file was replaced"
[ "$(stat -c %s "$work/karty.krt")" = $((4 * 378)) ] || e2e_fail "the card did not reach the linked file"

echo "foreign_links_test: passed"
