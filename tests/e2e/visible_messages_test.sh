# Messages of the real program that quote outside text (a source's values and
# name, a card file's name, an option's value) show its
# control characters as \xNN: no ESC, BEL or line break from outside reaches
# the terminal, and every message stays one line.
# Usage: bash visible_messages_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"

dorano=$(realpath "$1")
work="$E2E_TMP/work"
mkdir -p "$work"

run() { e2e_batch "$work" "$dorano" "$@"; }

esc=$'\e'
bel=$'\a'
# The control bytes of err other than the line breaks that end its messages.
controls() { printf '%s' "$err" | LC_ALL=C tr -d '\n\040-\176\200-\377' | od -An -c; }
# Whether err holds a C1 control in UTF-8 (U+0080 to U+009F).
c1_controls() { printf '%s' "$err" | LC_ALL=C grep -c $'\xc2[\x80-\x9f]' || true; }
expect_visible() {
  local what=$1 lines=$2 shown=$3
  [ -z "$(controls)" ] || e2e_fail "$what: control bytes reached standard error:$(controls)"
  [ "$(c1_controls)" = 0 ] || e2e_fail "$what: a C1 control reached standard error: \"$err\""
  [ "$(printf '%s\n' "$err" | wc -l)" = "$lines" ] || e2e_fail "$what: not $lines lines: \"$err\""
  grep -q -F -- "$shown" <<<"$err" || e2e_fail "$what: no \"$shown\" in \"$err\""
}

# An import: the source's name, an unreadable birthday, a second e-mail with
# an escaped line break, a CSI of U+009B in a name.
source_name="zdroj${esc}[5m.vcf"
printf '%s\r\n' "BEGIN:VCARD" "VERSION:3.0" "N:Novák;Jan$(printf '\302\233')31m;;;" "BDAY:${esc}]0;titulek${bel}" "EMAIL:jan@example.cz" \
  'EMAIL:druhy\ndalsi@example.cz' "END:VCARD" >"$work/$source_name"
run --import "$source_name" adresy.krt
[ "$status" = 0 ] || e2e_fail "the import: exit code $status, \"$err\""
expect_visible "the import" 4 'zdroj\x1b[5m.vcf:1: Novák Jan?31m: datum narození „\x1b]0;titulek\x07“ nelze přečíst'
grep -q -F 'druhy\x0adalsi@example.cz' <<<"$err" || e2e_fail "the import's e-mail: \"$err\""
grep -q -F 'znak „\xc2\x9b“ (U+009B) nahrazen' <<<"$err" || e2e_fail "the import's name: \"$err\""


# A card file whose name holds an ESC, with a date that cannot be read.
held_name="rodina${esc}[31m.krt"
LC_ALL=C e2e_card_record "Eva" "Malá" "" "" "" "" "" "" "" "" "31. 2. 1990" >"$work/$held_name"
cp "$work/adresy.ksp" "$work/${held_name%.krt}.ksp"
run --birthdays "$held_name"
expect_visible "the birthdays" 1 'rodina\x1b[31m.krt: Malá Eva'
# The check's findings are read on a terminal too.
run --check "$held_name"
err=$out
expect_visible "the check" 1 'rodina\x1b[31m.krt: v pořádku, karet: 1'
run --query novak "chybi${esc}[31m.krt"
expect_visible "the query" 1 'kartotéka „chybi\x1b[31m.krt“ neexistuje'
run --list adresy.krt --format "${esc}]0;x${bel}"
expect_visible "the list" 1 'podoba výpisu „\x1b]0;x\x07“'
run --export csv "chybi${esc}[31m.krt"
expect_visible "the export" 1 'chybi\x1b[31m.krt'
echo "visible_messages_test: passed"
