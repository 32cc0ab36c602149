# The command line of the real program: --help, -h and --version print on
# standard output and end with 0, without a terminal and without creating a
# file; an unknown option is one line on standard error and exit code 2; "--"
# lets a card file whose name starts with "-" open in the screens, and only the
# first plain argument is used.
# Usage: bash command_line_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"

dorano=$(realpath "$1")
make_cards="$(dirname "$dorano")/tools/make_cards"
work="$E2E_TMP/work"
mkdir -p "$work"

# The program in the working folder with no terminal; sets status, out and err.
run() { e2e_batch "$work" "$dorano" "$@"; }

run --help
[ "$status" = 0 ] || e2e_fail "--help: exit code $status"
[ -z "$err" ] || e2e_fail "--help wrote on standard error: $err"
grep -q "^Dorano – program na správu kontaktů" <<<"$out" || e2e_fail "--help does not say what Dorano is: $out"
for line in "  dorano [KARTOTÉKA]" "  dorano --help" "  dorano --version"; do
  grep -qxF -- "$line" <<<"$out" || e2e_fail "--help lacks the usage line \"$line\""
done
help=$out
run -h
[ "$status" = 0 ] && [ "$out" = "$help" ] || e2e_fail "-h is not --help"

run --version
[ "$status" = 0 ] && [ "$out" = "dorano 01.041" ] && [ -z "$err" ] || e2e_fail "--version: $status \"$out\" \"$err\""

for option in --bogus -x; do
  run "$option"
  [ "$status" = 2 ] || e2e_fail "$option: exit code $status instead of 2"
  [ -z "$out" ] || e2e_fail "$option wrote on standard output: $out"
  [ "$err" = "dorano: neznámá volba „$option“; nápověda: dorano --help" ] || e2e_fail "$option: \"$err\""
done
run karty.krt --bogus
[ "$status" = 2 ] || e2e_fail "an unknown option after a card file: exit code $status"

[ -z "$(ls -A "$work")" ] || e2e_fail "the command line created files: $(ls -A "$work")"

# A help that cannot be written is not reported as done.
status=0
"$dorano" --help >/dev/full 2>"$E2E_TMP/err" || status=$?
[ "$status" = 1 ] && [ "$(cat "$E2E_TMP/err")" = "dorano: výstup nelze zapsat" ] ||
  e2e_fail "--help into a full file: exit code $status, \"$(cat "$E2E_TMP/err")\""

# The screens: "--" ends the options, the first plain argument is the card
# file, a second one is not used (and not created).
"$make_cards" 3 "$work/-x"
e2e_start "$work" -- "$dorano" -- -x druhy.krt
e2e_wait_for "Seznam položek: -x"
e2e_keys Escape
e2e_wait_for "Hlavní nabídka"
e2e_quit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "the screens ended with exit code $E2E_EXIT_CODE"
[ ! -e "$work/druhy.krt" ] || e2e_fail "the second plain argument was used"
echo "command_line_test: passed"
