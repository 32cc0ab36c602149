# The mail clients' and the shell's modes of the real program, without a
# terminal: the birthday and name-day lists on the date libfaketime fixes
# (a year end), a sender piped in as a mail client pipes it (the whole
# message read, so the writer never meets a closed pipe, and a 50 MB body
# costing no memory), and the query's answer and exit codes.
# Usage: bash mail_modes_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey.sh"

dorano=$(realpath "$1")
make_cards="$(dirname "$dorano")/tools/make_cards"
work="$E2E_TMP/work"
mkdir -p "$work"
cd "$work" || exit 1
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"

# run COMMAND...: sets status, out and err (standard input as given).
run() {
  status=0
  out=$("$@" 2>"$E2E_TMP/err") || status=$?
  err=$(cat "$E2E_TMP/err")
}

# on_date DATE COMMAND...: the command under libfaketime's clock.
on_date() {
  local date=$1
  shift
  LD_PRELOAD="$JOURNEY_FAKETIME" FAKETIME="@$date 10:00:00" "$@"
}

run "$dorano" --add-email adresy.krt < <(printf 'From: "Veselá, Šárka" <sarka@example.cz>\n\n')
[ "$status" = 4 ] || e2e_fail "--add-email into a missing file ended with $status: $err"
"$make_cards" 3 adresy.krt

# Each sender as a mail client pipes its message.
message() { printf 'Received: by mx.example.cz\r\nFrom: %s\r\nSubject: test\r\n\r\nDobrý den\r\n' "$1"; }
message '=?UTF-8?Q?=C5=A0=C3=A1rka_Vesel=C3=A1?= <sarka@example.cz>' | "$dorano" --add-email adresy.krt --quiet ||
  e2e_fail "--add-email of Šárka Veselá failed"
message '"Silvestr Nový" <silvestr@example.cz>' | "$dorano" --add-email adresy.krt --quiet ||
  e2e_fail "--add-email of Silvestr Nový failed"
run "$dorano" --add-email adresy.krt < <(message 'SARKA@example.cz')
[ "$status" = 0 ] && [ "$err" = "dorano: adresa SARKA@example.cz už je na kartě „Veselá Šárka“ v „adresy.krt“; nic se nepřidalo" ] ||
  e2e_fail "the duplicate sender: $status $err"

# A 50 MB body: the writer sees no broken pipe and the memory it costs is no
# more than a small message's. The birthday of the card comes next.
rss_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
small=$(message 'sarka@example.cz' | rss_kb "$dorano" --add-email adresy.krt)
big_status=0
{ message 'Jan Veliký <velky@example.cz>'; head -c 50M /dev/zero | tr '\0' 'x'; } |
  rss_kb "$dorano" --add-email adresy.krt --quiet >"$E2E_TMP/big_rss" || big_status=$?
[ "$big_status" = 0 ] || e2e_fail "a 50 MB message: the pipe ended with $big_status"
big=$(cat "$E2E_TMP/big_rss")
echo "peak memory: $small kB for a small message, $big kB for a 50 MB one"
[ $((big - small)) -lt 8192 ] || e2e_fail "a 50 MB message took $big kB against $small kB for a small one"
head -c 50M /dev/urandom >"$E2E_TMP/binary"
run "$dorano" --add-email adresy.krt <"$E2E_TMP/binary"
[ "$status" = 3 ] && [ "$(wc -l <<<"$err")" = 1 ] || e2e_fail "50 MB of binary: $status ${err:0:300}"

run "$dorano" --query vesela adresy.krt
[ "$status" = 0 ] && [ "$out" = "$(printf 'Dorano: 1 nalezeno\nsarka@example.cz\tŠárka Veselá\t')" ] || e2e_fail "query: $out"
run "$dorano" --query xyzzy adresy.krt
[ "$status" = 1 ] && [ "$out" = "Dorano: nic nenalezeno" ] || e2e_fail "query of nothing: $out"
out=$("$dorano" --list adresy.krt --format text)
[ "$out" = "$(printf 'Karta 00000 Jiří\nKarta 00001 Žofie\nKarta 00002 Řehoř\nNový Silvestr\nVeliký Jan\nVeselá Šárka')" ] ||
  e2e_fail "list: $out"

# The birthdays go into a free field captioned Narozeniny: the caption
# file's record is three captions of a length byte and 14 bytes.
caption() { printf "\\x$(printf %02x ${#1})%s" "$1"; head -c $((14 - ${#1})) /dev/zero; }
{ caption Firma; caption Narozeniny; caption Pozn; } >adresy.ksp
python3 - adresy.krt <<'PY'
import sys
path = sys.argv[1]
data = bytearray(open(path, 'rb').read())
# Record 4 (Veliký) and record 5 (Veselá): the second free field starts after
# the nine fixed fields and the first free field.
offset = sum(1 + n for n in (30, 30, 30, 30, 6, 20, 20, 40, 40, 40))
for record, text in ((4, b'29. 2. 1996'), (5, b'1. 1. 1980')):
    at = record * 378 + offset
    data[at] = len(text)
    data[at + 1:at + 1 + len(text)] = text
open(path, 'wb').write(data)
PY
run on_date 2003-12-30 "$dorano" --birthdays adresy.krt
[ "$status" = 0 ] && [ "$out" = "1. 1. (za 2 dny)  Veselá Šárka  24 let" ] || e2e_fail "birthdays at the year end: $out"
out=$(on_date 2003-02-27 "$dorano" --birthdays adresy.krt --days 2)
[ "$out" = "28. 2. (zítra)  Veliký Jan  7 let" ] || e2e_fail "a leap-day birthday in a common year: $out"
run on_date 2003-12-30 "$dorano" --namedays adresy.krt --days 3
[ "$status" = 0 ] && [ "$out" = "31. 12. (zítra)  Silvestr  Nový Silvestr" ] || e2e_fail "name days at the year end: $out"
echo "mail_modes_test: passed"
