# A card file cut inside its last record, checked and repaired by the real
# program: --check names the partial record and ends with 1, --repair keeps
# the old bytes in .bak and leaves the whole cards, which then check clean;
# a file that cannot be opened ends with 4.
# Usage: bash damaged_file_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"

dorano=$(realpath "$1")
make_cards="$(dirname "$dorano")/tools/make_cards"
work="$E2E_TMP/work"
mkdir -p "$work"

# The program in the working folder with no terminal; sets status, out and err.
run() { e2e_batch "$work" "$dorano" "$@"; }

"$make_cards" 5 "$work/adresy.krt" >/dev/null
head -c 100 /dev/urandom >>"$work/adresy.krt"
cp "$work/adresy.krt" "$E2E_TMP/damaged"

run --check adresy.krt
[ "$status" = 1 ] || e2e_fail "--check of a cut file: exit code $status"
[ "$out" = "adresy.krt: neúplný záznam na konci souboru (100 B za poslední celou kartou)" ] ||
  e2e_fail "--check: \"$out\""
cmp -s "$work/adresy.krt" "$E2E_TMP/damaged" || e2e_fail "--check changed the file"

run --repair adresy.krt
[ "$status" = 0 ] || e2e_fail "--repair: exit code $status, \"$err\""
grep -qxF "adresy.krt: opraveno, karet: 5; původní obsah je v adresy.krt.bak" <<<"$out" || e2e_fail "--repair: \"$out\""
cmp -s "$work/adresy.krt.bak" "$E2E_TMP/damaged" || e2e_fail "the backup is not the old file"
[ "$(stat -c %s "$work/adresy.krt")" = $((5 * 378)) ] || e2e_fail "the repaired file is not its five cards"
head -c $((5 * 378)) "$E2E_TMP/damaged" | cmp -s - "$work/adresy.krt" || e2e_fail "the cards were changed"

run --check adresy.krt
[ "$status" = 0 ] && [ "$out" = "adresy.krt: v pořádku, karet: 5" ] || e2e_fail "after the repair: $status \"$out\""

run --check chybí.krt
[ "$status" = 4 ] && [ -z "$out" ] || e2e_fail "--check of a missing file: $status \"$out\""
[ "$err" = "dorano: chybí.krt: kartotéku nelze přečíst (soubor neexistuje)" ] || e2e_fail "message: \"$err\""
echo "damaged_file_test: passed"
