# A card file the command line makes is one the screens open: an import into
# a new file of a name longer than the screens take, or with a letter CP852
# lacks, is refused with one line and makes nothing; one of twelve accented
# characters (more bytes than that in UTF-8) is made, and the screens open it
# with its card rather than offering to create a file of a cut name.
# Usage: bash new_file_names_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"

dorano=$(realpath "$1")
work="$E2E_TMP/work"
mkdir -p "$work"
printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nN:Novák;Jan;;;\r\nEMAIL:jan@example.cz\r\nEND:VCARD\r\n' >"$work/telefon.vcf"

for name in kontakty-rodina.krt "domů/kontakty-rodina.krt" niño.krt; do
  mkdir -p "$work/domů"
  e2e_batch "$work" "$dorano" --import telefon.vcf "$name"
  [ "$status" = 2 ] && [ "$(wc -l <<<"$err")" = 1 ] && [[ $err == *"by obrazovky neotevřely"* ]] ||
    e2e_fail "--import into $name: exit $status, $err"
  [ "$(cd "$work" && find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' ')" = "./domů ./telefon.vcf " ] ||
    e2e_fail "--import into $name left $(cd "$work" && find . -mindepth 1)"
done

e2e_batch "$work" "$dorano" --import telefon.vcf žluťoučk.krt
[ "$status" = 0 ] || e2e_fail "--import into žluťoučk.krt: exit $status, $err"
e2e_start "$work" -- "$dorano" žluťoučk.krt
e2e_wait_for "Seznam položek: žluťoučk.krt"
e2e_wait_for "Položek: 1 "
e2e_wait_for "Novák"
e2e_keys Escape
e2e_wait_for "Hlavní nabídka"
e2e_quit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
[ "$(cd "$work" && LC_ALL=C ls | tr "\n" " ")" = "domů dorano.his telefon.vcf žluťoučk.krt žluťoučk.ksp " ] ||
  e2e_fail "the screens left $(cd "$work" && ls)"
echo "new card file names: all checks passed"
