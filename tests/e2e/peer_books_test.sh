# The import of the books other address books write themselves: abook's own
# address book, as abook converts a vCard into it, read by its first lines and
# by --from abook; and a folder of one vCard per contact, as khard files the
# contacts it is given, read file by file.
# Usage: bash peer_books_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"

dorano=$(realpath "$1")
work="$E2E_TMP/work"
mkdir -p "$work/kniha"
for peer in abook khard; do
  command -v "$peer" >/dev/null || e2e_fail "$peer is missing (scripts/setup.sh test installs it)"
done

run() { e2e_batch "$work" "$dorano" "$@"; }
# The card file's cards as --list gives them, one a line, tab between fields.
cards() {
  run --list "$1" --format tsv
  [ "$status" = 0 ] || e2e_fail "--list $1: exit code $status, \"$err\""
  tail -n +2 <<<"$out"
}

# abook keeps three phones apart (phone, mobile, workphone) and several
# e-mails on one line.
printf '%s\r\n' "BEGIN:VCARD" "VERSION:3.0" "FN:Ing. Jan Novák" "N:Novák;Jan;;Ing.;" "TEL;TYPE=HOME:222 333 444" \
  "TEL;TYPE=CELL:602 111 222" "TEL;TYPE=WORK:211 000 000" "EMAIL:jan@example.cz" "EMAIL:jan.novak@firma.cz" \
  "ADR:;byt 3;Dlouhá 5;Praha;;110 00;" "END:VCARD" \
  "BEGIN:VCARD" "VERSION:3.0" "FN:Šárka Černá" "N:Černá;Šárka;;;" "EMAIL:sarka@example.cz" "END:VCARD" >"$work/in.vcf"
HOME="$work" timeout 10 abook --convert --informat vcard --infile "$work/in.vcf" --outformat abook \
  --outfile "$work/addressbook" || e2e_fail "abook could not write its book"
grep -qx 'mobile=602 111 222' "$work/addressbook" && grep -qx 'email=jan@example.cz,jan.novak@firma.cz' \
  "$work/addressbook" || e2e_fail "abook wrote another book than expected:"$'\n'"$(cat "$work/addressbook")"
expected=$'Černá\tŠárka\t\t\t\t\t\tsarka@example.cz\t\t\t\t\n'$'Novák\tJan\tDlouhá 5, byt 3\tPraha\t110 00\t602 111 222\t222 333 444\tjan@example.cz\t\t\t\t'
for from in "" abook; do
  rm -f "$work/abook.krt" "$work/abook.ksp"
  run --import addressbook abook.krt ${from:+--from "$from"}
  [ "$status" = 0 ] || e2e_fail "the import of abook's book (--from $from): exit code $status, \"$err\""
  grep -qx 'dorano: addressbook:[0-9]*: Novák Jan: třetí telefon nepřevzat: 211 000 000' <<<"$err" &&
    grep -qx 'dorano: načteny 2 karty' <<<"$err" || e2e_fail "the import of abook's book reported: $err"
  [ "$(cards abook.krt)" = "$expected" ] || e2e_fail "abook's book gave:"$'\n'"$(cards abook.krt)"
done

# khard writes one file per contact, named by its UID, into its book's folder.
cat >"$work/khard.conf" <<EOF
[addressbooks]
[[kniha]]
path = $work/kniha
[general]
editor = /bin/false
merge_editor = /bin/false
EOF
khard_new() {
  printf 'First name : %s\nLast name : %s\nPhone :\n    cell : %s\nEmail :\n    home : %s\nCategories : %s\n' "$@" |
    HOME="$work" timeout 10 khard -c "$work/khard.conf" new -a kniha >/dev/null 2>"$work/khard.err" ||
    e2e_fail "khard could not add $1 $2: $(cat "$work/khard.err")"
}
khard_new Jan Novák "+420 602 111 222" jan.novak@example.cz rodina
khard_new Šárka Černá "543 210 987" sarka@example.cz ""
khard_new Petr Dvořák "777 000 111" petr@example.cz ""
[ "$(ls "$work/kniha" | grep -c '\.vcf$')" = 3 ] || e2e_fail "khard wrote: $(ls "$work/kniha")"
novak=$(HOME="$work" timeout 10 khard -c "$work/khard.conf" filename Novák) || e2e_fail "khard found no Novák"
# A file of another kind in the folder is no source.
echo "poznámky" >"$work/kniha/README.txt"
run --import kniha adresy.krt
[ "$status" = 0 ] || e2e_fail "the import of khard's folder: exit code $status, \"$err\""
# What is lost is named by the file and the line its card begins on.
[ "$err" = "dorano: kniha/$(basename "$novak"):1: Novák Jan: nepřevzato: Skupina „rodina“"$'\n'"dorano: načteny 3 karty" ] ||
  e2e_fail "the import of khard's folder reported: $err"
expected=$'Černá\tŠárka\t\t\t\t543 210 987\t\tsarka@example.cz\t\t\t\t\n'$'Dvořák\tPetr\t\t\t\t777 000 111\t\tpetr@example.cz\t\t\t\t\n'$'Novák\tJan\t\t\t\t+420 602 111 222\t\tjan.novak@example.cz\t\t\t\t'
[ "$(cards adresy.krt)" = "$expected" ] || e2e_fail "khard's folder gave:"$'\n'"$(cards adresy.krt)"
