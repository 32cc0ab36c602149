#!/usr/bin/env bash
# Renders the English and the Czech manual page the ways man does and fails on
# any warning; checks that each page has every section and names every mode,
# and that the Czech page's UTF-8 comes out as Czech letters.
#   man_pages_test.sh ENGLISH_PAGE CZECH_PAGE
set -u
english=$1
czech=$2
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Runs a command that must exit 0 and print nothing on standard error.
quiet() {
  local errors
  errors=$("$@" 2>&1 >/dev/null)
  local status=$?
  ((status == 0)) && [[ -z $errors ]] || fail "$* (exit $status): $errors"
}

# The English page is plain ASCII, so a C locale's man shows it whole; the
# Czech one needs preconv (-k), which man runs on every page.
quiet groff -ww -z -t -man -Tutf8 "$english"
quiet groff -ww -z -t -man -Tascii "$english"
quiet groff -ww -z -k -t -man -Tutf8 "$czech"
LC_ALL=C grep -n '[^ -~	]' "$english" && fail "$english has characters outside ASCII"

# mandoc's style notes count an expanded \[uXXXX] as seven bytes, so only its
# warnings and errors are asked for.
if command -v mandoc >/dev/null; then
  quiet mandoc -T lint -W warning "$english"
  quiet mandoc -T lint -W warning "$czech"
else
  echo "mandoc is not installed: its check is left out"
fi

render() { LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$1" 2>&1; }
english_text=$(render "$english") || fail "man -l $english"
czech_text=$(render "$czech") || fail "man -l $czech"

# Each row: a text the English rendering holds, and the Czech one.
while IFS='#' read -r in_english in_czech; do
  grep -qF -- "$in_english" <<<"$english_text" || fail "English page lacks: $in_english"
  grep -qF -- "$in_czech" <<<"$czech_text" || fail "Czech page lacks: $in_czech"
done <<'ROWS'
NAME#JMÉNO
SYNOPSIS#POUŽITÍ
DESCRIPTION#POPIS
OPTIONS#PŘEPÍNAČE
EXIT STATUS#NÁVRATOVÝ KÓD
ENVIRONMENT#PROSTŘEDÍ
FILES#SOUBORY
MAIL CLIENTS#POŠTOVNÍ PROGRAMY
SEE ALSO#DALŠÍ INFORMACE
--import SOURCE CARDFILE#--import ZDROJ SOUBOR_KARET
--export vcard|csv CARDFILE#--export vcard|csv SOUBOR_KARET
--query TEXT CARDFILE#--query TEXT SOUBOR_KARET
--add-email CARDFILE#--add-email SOUBOR_KARET
--list CARDFILE#--list SOUBOR_KARET
--birthdays CARDFILE#--birthdays SOUBOR_KARET
--namedays CARDFILE#--namedays SOUBOR_KARET
--check CARDFILE#--check SOUBOR_KARET
--repair CARDFILE#--repair SOUBOR_KARET
dorano 01.041#dorano 01.041
set query_command = "dorano --query %s ~/kontakty/adresy.krt"#set query_command = "dorano --query %s ~/kontakty/adresy.krt"
address-book-cmd = dorano --query '%s' ~/kontakty/adresy.krt#address-book-cmd = dorano --query '%s' ~/kontakty/adresy.krt
LANG, LC_ALL, LC_CTYPE#LANG, LC_ALL, LC_CTYPE
/usr/lib/dorano/dorano.hlp#/usr/lib/dorano/dorano.hlp
ROWS
grep -qF '„Opravdu chcete skončit (A/N)?“' <<<"$czech_text" || fail "the Czech page's UTF-8 is not shown as Czech letters"

# The query's example shows the name column as mail clients write it: the
# first name first.
grep -qE '^ +pavel\.mikula@example\.cz +Pavel Mikula +Brno$' <<<"$english_text" || fail "English query example"
grep -qE '^ +jan\.novak@example\.cz +Jan Novák +Brno$' <<<"$czech_text" || fail "Czech query example"

# The exit status tables hold the codes 0 to 5, one row each.
for text in "$english_text" "$czech_text"; do
  codes=$(sed -n '/^\(EXIT STATUS\|NÁVRATOVÝ KÓD\)$/,/^[^ ]/p' <<<"$text" | grep -oE '^ {7}[0-9] ' | tr -d ' \n')
  [[ $codes == 012345 ]] || fail "exit status table has codes '$codes'"
done

((failures == 0)) || exit 1
echo "man pages: all checks passed"
