# A CSV export of the real program imported into a new card file gives back
# every card byte for byte: surnames that begin with a space, a tab or a
# carriage return (as a file made elsewhere may hold them) are neither taken
# for duplicates nor for cards without a name. The export guards every cell a
# spreadsheet would evaluate, phone numbers too, and the import takes the
# guard off again.
# Usage: bash csv_round_trip_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"

dorano=$(realpath "$1")
work="$E2E_TMP/work"
mkdir -p "$work"

run() { e2e_batch "$work" "$dorano" "$@"; }

# Thirteen cards (first name, surname, ...) in file order; the control bytes are written raw, as no
# screen types them.
LC_ALL=C
{
  e2e_card_record "Jan" "Novák"
  e2e_card_record "Jan" " Novák"
  e2e_card_record "Jan" $'\tNovák'
  e2e_card_record "Jan" $'\rNovák'
  e2e_card_record "Eva" " "
  e2e_card_record "Eva" $'\t'
  e2e_card_record "Eva" $'\r'
  e2e_card_record "" "Černý" "" "" "" "-2+3"
  e2e_card_record "" "Dvořák" "" "" "" "-5"
  e2e_card_record "" "Hájek" "" "" "" "+420 111"
  e2e_card_record "" "Král" "" "" "" "=1+1"
  e2e_card_record "" "Malý" "" "" "" "@SUM(A1)"
  e2e_card_record "Ota " "Zelený "
} >"$work/puvodni.krt"
LC_ALL=C.UTF-8

run --export csv puvodni.krt --output karty.csv
[ "$status" = 0 ] || e2e_fail "the export: exit code $status, \"$err\""
for cell in "'-2+3" "'-5" "'+420 111" "'=1+1" "'@SUM(A1)"; do
  grep -q -F ",$cell," "$work/karty.csv" || e2e_fail "the export has no guarded cell $cell:"$'\n'"$(cat "$work/karty.csv")"
done

run --import karty.csv zpet.krt
[ "$status" = 0 ] && [ "$err" = "dorano: načteno 13 karet" ] || e2e_fail "the import: exit code $status, \"$err\""
# The import puts the cards in Czech order: the records are compared as a set.
records() { od -An -v -tx1 -w378 "$1" | sort; }
[ "$(records "$work/puvodni.krt")" = "$(records "$work/zpet.krt")" ] ||
  e2e_fail "the cards came back changed:"$'\n'"$(run --list zpet.krt --format text; echo "$out")"
echo "csv_round_trip_test: passed"
