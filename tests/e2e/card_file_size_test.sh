# Every mode of the real program that reads a card file refuses one far larger
# than a card file can be (a sparse file of 10 GB): one line on standard error,
# exit code 4, at once and with the memory of a small file, and nothing
# written (no .bak, no temporary file, the file as it was). A file somewhat
# over the 10,000 cards a card file may hold is still checked and repaired.
# Usage: bash card_file_size_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"

dorano=$(realpath "$1")
make_cards="$(dirname "$dorano")/tools/make_cards"
work="$E2E_TMP/work"
mkdir -p "$work"

# Runs the program in the working folder with standard input from $input;
# sets status, err and peak (the peak memory in kB).
input=/dev/null
run() {
  status=0
  (cd "$work" && env -u TERM LC_ALL=C.UTF-8 timeout 10 /usr/bin/time -o "$E2E_TMP/peak" -f %M "$dorano" "$@" \
    <"$input" >"$E2E_TMP/out" 2>"$E2E_TMP/err") || status=$?
  err=$(cat "$E2E_TMP/err")
  peak=$(tail -1 "$E2E_TMP/peak")
}

printf '%s\r\n' "BEGIN:VCARD" "VERSION:3.0" "N:Nový;Jan;;;" "BDAY:1980-03-19" "END:VCARD" >"$work/novy.vcf"
run --import novy.vcf male.krt
[ "$status" = 0 ] || e2e_fail "the small import: exit code $status, \"$err\""
run --list male.krt
small_peak=$peak

truncate -s 10G "$work/velka.krt"
cp "$work/male.ksp" "$work/velka.ksp"
printf 'From: Eva Malá <eva@example.cz>\r\n\r\ntext\r\n' >"$E2E_TMP/zprava.eml"
why="soubor je na kartotéku příliš velký: víc než 200 000 záznamů"
while IFS='|' read -r mode expected; do
  read -r -a words <<<"$mode"
  [ "${words[0]}" = --add-email ] && input="$E2E_TMP/zprava.eml" || input=/dev/null
  run "${words[@]}"
  [ "$status" = 4 ] && [ "$err" = "$expected" ] || e2e_fail "$mode: exit code $status, \"$err\""
  [ "$peak" -lt $((small_peak + 20000)) ] || e2e_fail "$mode: $peak kB against $small_peak kB for a small file"
done <<EOF_MODES
--query novak velka.krt|dorano: kartotéka „velka.krt“ nejde otevřít: $why
--list velka.krt|dorano: kartotéka „velka.krt“ nejde otevřít: $why
--birthdays velka.krt|dorano: kartotéka „velka.krt“ nejde otevřít: $why
--namedays velka.krt|dorano: kartotéka „velka.krt“ nejde otevřít: $why
--add-email velka.krt|dorano: kartotéka „velka.krt“ nejde otevřít: $why
--check velka.krt|dorano: velka.krt: kartotéku nelze přečíst ($why)
--repair velka.krt|dorano: velka.krt: kartotéku nelze otevřít pro změny ($why)
--export csv velka.krt|dorano: velka.krt: kartotéku nelze otevřít ($why)
--import novy.vcf velka.krt|dorano: velka.krt: kartotéku nelze otevřít pro zápis ($why); nic nezměněno
EOF_MODES
[ "$(stat -c %s "$work/velka.krt")" = $((10 * 1024 * 1024 * 1024)) ] || e2e_fail "the large file changed"
leftovers=$(ls -A "$work" | grep -v -x -e male.krt -e male.ksp -e velka.krt -e velka.ksp -e novy.vcf || true)
[ -z "$leftovers" ] || e2e_fail "left behind: $leftovers"

# 10,005 cards: the check counts them all, the repair keeps them all.
"$make_cards" 10000 "$work/prilis.krt"
for i in 1 2 3 4 5; do LC_ALL=C e2e_card_record "Jan" "Žák$i"; done >>"$work/prilis.krt"
run --check prilis.krt
[ "$status" = 1 ] && grep -q -F "prilis.krt: více karet, než kartotéka smí mít (10005 z 10000)" "$E2E_TMP/out" ||
  e2e_fail "the check of 10,005 cards: exit code $status, \"$(cat "$E2E_TMP/out")\" \"$err\""
run --repair prilis.krt
[ "$status" = 0 ] && [ "$(stat -c %s "$work/prilis.krt")" = $((10005 * 378)) ] ||
  e2e_fail "the repair of 10,005 cards: exit code $status, \"$(cat "$E2E_TMP/out")\" \"$err\""
echo "card_file_size_test: passed"
