# An import from standard input that goes on past what an import of 10,000
# cards can need (256 MiB) stops there: one line on standard error, exit code
# 3, no card file made and nothing left in the temporary folder, within a few
# seconds however long the input would go on.
# Usage: bash import_stdin_limit_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"

dorano=$(realpath "$1")
work="$E2E_TMP/work"
export TMPDIR="$E2E_TMP/tmp"
mkdir -p "$work" "$TMPDIR"

status=0
(cd "$work" && yes BEGIN:VCARD | env -u TERM LC_ALL=C.UTF-8 timeout 30 "$dorano" --import - adresy.krt \
  >"$E2E_TMP/out" 2>"$E2E_TMP/err") || status=$?
err=$(cat "$E2E_TMP/err")
[ "$status" = 3 ] || e2e_fail "an endless standard input: exit code $status, \"$err\""
[ "$err" = "dorano: standardní vstup: vstup je delší než 256 MB, tolik import 10 000 karet nepotřebuje; nic nezměněno" ] ||
  e2e_fail "an endless standard input said \"$err\""
[ -z "$(ls -A "$work" "$TMPDIR" | grep -v ':$' | grep .)" ] || e2e_fail "left behind: $(ls -A "$work" "$TMPDIR")"
echo "import_stdin_limit_test: passed"
