# The import and the export of the real program: a vCard file imported into a
# new card file shows its cards in the card list in Czech order, and while that
# copy of the program holds the file, a second import is refused at once with
# exit code 4 and nothing changed, while an export still reads the file.
# Usage: bash import_export_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"

dorano=$(realpath "$1")
work="$E2E_TMP/work"
mkdir -p "$work"

# The program in the working folder with no terminal; sets status, out and err.
run() { e2e_batch "$work" "$dorano" "$@"; }

printf '%s\r\n' "BEGIN:VCARD" "VERSION:3.0" "N:Šimek;Miloslav;;;" "END:VCARD" \
  "BEGIN:VCARD" "VERSION:2.1" "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=C4=8Cern=C3=A1;Anna;;;" "END:VCARD" \
  "BEGIN:VCARD" "VERSION:3.0" "FN:Petr Cibulka" "TEL;TYPE=CELL:+420 601 123 456" "END:VCARD" \
  "BEGIN:VCARD" "VERSION:4.0" "N:Adámek;Ivo;;;" "EMAIL;PREF=1:ivo@example.cz" "END:VCARD" >"$work/kontakty.vcf"
run --import kontakty.vcf adresy.krt
[ "$status" = 0 ] && [ "$err" = "dorano: načteny 4 karty" ] || e2e_fail "the import: exit code $status, \"$err\""

# A report of many lines reaches standard error a line at a time, not a
# write for each piece of each line.
for i in $(seq 1 50); do printf '%s\r\n' "BEGIN:VCARD" "N:Dlouhý$i;Jan;;;" "ORG:Firma s velmi dlouhým názvem $i, který se do pole nevejde" "END:VCARD"; done >"$work/dlouhe.vcf"
command -v strace >/dev/null || e2e_fail "strace is missing (scripts/setup.sh installs it)"
(cd "$work" && ASAN_OPTIONS=detect_leaks=0 strace -o "$work/writes" -e trace=write "$dorano" --import dlouhe.vcf dlouhe.krt 2>"$work/report") ||
  e2e_fail "the import of long names failed"
lines=$(wc -l <"$work/report")
writes=$(grep -c '^write(2,' "$work/writes")
[ "$lines" -ge 50 ] && [ "$writes" -le "$lines" ] || e2e_fail "$lines report lines took $writes writes"

e2e_start "$work" -- "$dorano" adresy.krt
e2e_wait_for "Seznam položek: adresy.krt"
e2e_wait_for "Šimek"
screen=$(e2e_screen)
order=$(grep -o -E "Adámek|Cibulka|Černá|Šimek" <<<"$screen" | tr '\n' ' ')
[ "$order" = "Adámek Cibulka Černá Šimek " ] || e2e_fail "the list shows \"$order\" in this order:"$'\n'"$screen"

before=$(cksum <"$work/adresy.krt")
run --import kontakty.vcf adresy.krt --keep-duplicates
[ "$status" = 4 ] || e2e_fail "an import into the held file: exit code $status"
[ "$err" = "dorano: adresy.krt: kartotéku má otevřenou jiná kopie programu Dorano; nic nezměněno" ] ||
  e2e_fail "an import into the held file said \"$err\""
[ "$(cksum <"$work/adresy.krt")" = "$before" ] || e2e_fail "the refused import changed the card file"

run --export vcard adresy.krt --output kopie.vcf
[ "$status" = 0 ] && grep -q "^N:Černá;Anna;;;" "$work/kopie.vcf" || e2e_fail "the export of the held file: $status \"$err\""

e2e_keys Escape
e2e_wait_for "Hlavní nabídka"
e2e_quit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "the screens ended with exit code $E2E_EXIT_CODE"
echo "import_export_test: passed"
