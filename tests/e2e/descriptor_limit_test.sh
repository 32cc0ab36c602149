# A failure nothing below the program's entry expects: under a limit of four
# file descriptors the terminal cannot make its signal pipe. The program gives
# the terminal back, says so in one line and ends with exit code 1, and has
# created no file.
# Usage: bash descriptor_limit_test.sh <path-to-dorano>
# (DORANO_DESCRIPTOR_LIMIT_PROGRAM, when set, is the program to run instead.)
source "$(dirname "$0")/lib.sh"

dorano=$(realpath "${DORANO_DESCRIPTOR_LIMIT_PROGRAM:-$1}")
work="$E2E_TMP/work"
mkdir -p "$work"

# The limit is set in the pane, for the program alone; its standard error goes
# to a file so that the report can be read whole. The leak check at the end
# needs descriptors of its own, so it is off.
e2e_start "$work" ASAN_OPTIONS=detect_leaks=0 -- \
  bash -c 'exec 2>"$1" && ulimit -n 4 && exec "$2"' limit "$E2E_TMP/stderr" "$dorano"
e2e_wait_for_exit
[ "$E2E_EXIT_CODE" = 1 ] || e2e_fail "exit code $E2E_EXIT_CODE instead of 1 (standard error: $(cat "$E2E_TMP/stderr"))"
e2e_expect_tty_restored
expected="dorano: nečekaná chyba: pipe2: "
[ "$(wc -l <"$E2E_TMP/stderr")" = 1 ] || e2e_fail "not one line on standard error: $(cat "$E2E_TMP/stderr")"
grep -q "^$expected" "$E2E_TMP/stderr" || e2e_fail "no \"$expected...\" on standard error: $(cat "$E2E_TMP/stderr")"
[ -z "$(ls -A "$work")" ] || e2e_fail "files were created: $(ls -A "$work")"
echo "descriptor_limit_test: passed"
