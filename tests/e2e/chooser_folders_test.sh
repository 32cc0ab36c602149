# The file chooser and the deletion dialog of the real program on the folders
# users bring: a card file named in decomposed letters (as macOS and the sync
# tools from it write "Jiří") is listed as Jiří.krt, and typing Jiří opens it
# and saves into it, leaving no second, look-alike file; 1,000 card files are
# paged through at once; a named pipe and a folder named as card files are
# said to be no card files, and nothing is deleted.
# Usage: bash chooser_folders_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"

dorano=$(realpath "$1")
make_cards="$(dirname "$dorano")/tools/make_cards"
work="$E2E_TMP/work"
mkdir -p "$work"
decomposed=$(printf 'Jir\xcc\x8ci\xcc\x81.krt')
"$make_cards" 3 "$work/$decomposed"
mkfifo "$work/roura.krt"
mkdir "$work/složka.krt"
: >"$work/roura.ksp"

e2e_start "$work" -- "$dorano"
e2e_wait_for "program na správu kontaktů"
e2e_keys Enter
e2e_wait_for "Hlavní nabídka"

# --- The decomposed name: listed, typed, opened and saved into.
e2e_keys Enter
e2e_wait_for "Jméno souboru:"
e2e_screen | sed -n 2p | grep -qF "    Jiří.krt" || e2e_fail "Jiří.krt is not listed"
e2e_type "Jiří"
e2e_keys Enter
e2e_wait_for "Seznam položek: Jiří.krt"
e2e_wait_for "Položek: 3 "
e2e_keys F2
e2e_wait_for "Nová karta"
e2e_type "Zelený"
e2e_keys F2
e2e_wait_for "Položek: 4 "
e2e_keys Escape
e2e_wait_for "Hlavní nabídka"
[ "$(ls "$work" | grep -c '\.krt$')" = 3 ] || e2e_fail "card files: $(ls "$work")"
[ "$(stat -c %s "$work/$decomposed")" = $((4 * 378)) ] || e2e_fail "the card went elsewhere: $(ls "$work")"

# --- The deletion dialog on the pipe and on the folder.
for typed in roura složka; do
  e2e_keys Down Enter
  e2e_wait_for "Smazat soubor (max 8 znaků):"
  e2e_type "$typed"
  e2e_keys Enter
  e2e_wait_for "Není to kartotéka, ale"
  case $typed in
    roura) e2e_wait_for "Není to kartotéka, ale roura nebo zařízení!" ;;
    složka) e2e_wait_for "Není to kartotéka, ale složka!" ;;
  esac
  e2e_keys x
  e2e_wait_for "Hlavní nabídka"
  e2e_keys Up
done
[ -p "$work/roura.krt" ] && [ -e "$work/roura.ksp" ] && [ -d "$work/složka.krt" ] || e2e_fail "something was deleted"
e2e_quit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"

# --- 1,000 card files: fourteen pages, a key each, within 2.5 s in all (each
# pause once waited half a second at least, and each name 5 ms).
many="$E2E_TMP/many"
mkdir -p "$many"
(cd "$many" && for i in $(seq -w 1 1000); do : >"k$i.krt"; done)
e2e_start "$many" -- "$dorano"
e2e_wait_for "program na správu kontaktů"
e2e_keys Enter
e2e_wait_for "Hlavní nabídka"
e2e_keys Enter
e2e_wait_for "k0072.krt"
start=$(date +%s%N)
for page in $(seq 2 14); do
  e2e_keys x
  e2e_wait_for "k$(printf '%04d' $((page * 72 > 1000 ? 1000 : page * 72))).krt"
done
e2e_wait_for "Jméno souboru:"
ms=$((($(date +%s%N) - start) / 1000000))
[ "$ms" -lt 2500 ] || e2e_fail "13 pages took $ms ms"
e2e_keys Escape
e2e_wait_for "Hlavní nabídka"
e2e_quit
echo "chooser_folders_test: passed"
