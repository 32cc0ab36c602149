# The vCard export as the programs a user already has take it: abook keeps
# both phones of a card, khard lists every card of a folder of one card per
# file, Python's vCard library parses every card without a warning, and a
# CardDAV server (Radicale, on 127.0.0.1 only, started and stopped here)
# accepts every card by PUT, while it refuses one without a UID.
# Usage: bash peers_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"

dorano=$(realpath "$1")
work="$E2E_TMP/work"
mkdir -p "$work/book"
# Debian's Python, which has the vCard library (another one may come first on
# PATH).
python=/usr/bin/python3
for peer in abook khard radicale curl "$python"; do
  command -v "$peer" >/dev/null || e2e_fail "$peer is missing (scripts/setup.sh test installs it)"
done

run() { e2e_batch "$work" "$dorano" "$@"; }

# Two cards of equal names, a landline before a mobile, a birthday without a
# year, text that needs escapes.
printf '%s\r\n' "BEGIN:VCARD" "VERSION:3.0" "N:Novák;Jan;;;" "TEL;TYPE=HOME:+420 222 333 444" \
  "TEL;TYPE=CELL:+420 602 111 222" "EMAIL:jan@example.cz" "ADR:;;Dlouhá 5\\, byt 3;Praha;;110 00;" \
  'X-DORANO-FIELD1;X-CAPTION="Narozeniny":24. 12.' 'X-DORANO-FIELD2;X-CAPTION="Firma":Akme\; s.r.o.' \
  'X-DORANO-FIELD3;X-CAPTION="Poznámka":volat; večer' "END:VCARD" \
  "BEGIN:VCARD" "VERSION:3.0" "N:Novák;Jan;;;" "TEL:777 000 111" "END:VCARD" \
  "BEGIN:VCARD" "VERSION:3.0" "N:Černá;Šárka;;;" "TEL:543 210 987" "TEL:00421 905 123 456" \
  "EMAIL:sarka@example.cz" 'X-DORANO-FIELD1;X-CAPTION="Narozeniny":3. 4. 1985' "END:VCARD" >"$work/in.vcf"
run --import in.vcf adresy.krt
[ "$status" = 0 ] || e2e_fail "the import: exit code $status, \"$err\""
run --export vcard adresy.krt --output adresy.vcf
[ "$status" = 0 ] || e2e_fail "the export: exit code $status, \"$err\""

# One card per file, as a vdir holds them.
"$python" - "$work/adresy.vcf" "$work/book" <<'PY' || e2e_fail "the export could not be split"
import re, sys
text = open(sys.argv[1], encoding="utf-8", newline="").read()
for number, card in enumerate(re.findall(r"BEGIN:VCARD\r\n.*?END:VCARD\r\n", text, re.S)):
    with open(f"{sys.argv[2]}/{number}.vcf", "w", encoding="utf-8", newline="") as out:
        out.write(card)
PY
[ "$(ls "$work/book" | wc -l)" = 3 ] || e2e_fail "the export holds $(ls "$work/book" | wc -l) cards, not 3"

# abook files a phone by its type: both of Jan Novák's are kept.
HOME="$work" timeout 10 abook --convert --informat vcard --infile "$work/adresy.vcf" --outformat abook \
  --outfile "$work/abook.txt" || e2e_fail "abook could not read the export"
grep -qx 'phone=+420 222 333 444' "$work/abook.txt" && grep -qx 'mobile=+420 602 111 222' "$work/abook.txt" &&
  grep -qx 'mobile=00421 905 123 456' "$work/abook.txt" ||
  e2e_fail "abook lost a phone:"$'\n'"$(cat "$work/abook.txt")"

# khard lists only cards with a UID.
cat >"$work/khard.conf" <<EOF
[addressbooks]
[[dorano]]
path = $work/book
[general]
editor = /bin/false
merge_editor = /bin/false
EOF
listed=$(HOME="$work" timeout 10 khard -c "$work/khard.conf" list --parsable 2>"$work/khard.err") ||
  e2e_fail "khard could not list the cards: $(cat "$work/khard.err")"
[ "$(wc -l <<<"$listed")" = 3 ] && [ ! -s "$work/khard.err" ] ||
  e2e_fail "khard listed:"$'\n'"$listed"$'\n'"$(cat "$work/khard.err")"

# Python's vCard library, every warning an error.
"$python" -W error - "$work/adresy.vcf" <<'PY' || e2e_fail "the vCard library did not take the export"
import logging, sys, vobject
class Refuse(logging.Handler):
    def emit(self, record):
        sys.exit("warning: " + record.getMessage())
logging.getLogger().addHandler(Refuse())
with open(sys.argv[1], encoding="utf-8", newline="") as source:
    cards = list(vobject.readComponents(source.read(), validate=True))
uids = {card.uid.value for card in cards}
assert len(cards) == 3 and len(uids) == 3, (len(cards), uids)
assert all(uid.startswith("urn:uuid:") for uid in uids), uids
for card in cards:
    card.validate()
PY

# A CardDAV server on a free port of 127.0.0.1, for at most 60 s.
port=$("$python" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cat >"$work/radicale.conf" <<EOF
[server]
hosts = 127.0.0.1:$port
[auth]
type = none
[storage]
filesystem_folder = $work/collections
[logging]
level = warning
EOF
timeout 60 radicale --config "$work/radicale.conf" >"$work/radicale.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true; e2e_cleanup' EXIT
url="http://127.0.0.1:$port/tester/adresy/"
for _ in $(seq 100); do curl -s -o /dev/null "http://127.0.0.1:$port/" && break; sleep 0.1; done
put() { curl -s -m 10 -u tester:x -X PUT -H 'Content-Type: text/vcard; charset=utf-8' --data-binary "@$1" \
  -o /dev/null -w '%{http_code}' "$url$(basename "$1")"; }
created=$(curl -s -m 10 -u tester:x -X MKCOL -H 'Content-Type: application/xml' -o /dev/null -w '%{http_code}' \
  --data '<?xml version="1.0"?><mkcol xmlns="DAV:" xmlns:C="urn:ietf:params:xml:ns:carddav"><set><prop>
<resourcetype><collection/><C:addressbook/></resourcetype></prop></set></mkcol>' "$url")
[ "$created" = 201 ] || e2e_fail "the server made no address book ($created): $(cat "$work/radicale.log")"
for card in "$work"/book/*.vcf; do
  code=$(put "$card")
  [ "$code" = 201 ] || e2e_fail "the server refused $(basename "$card") ($code):"$'\n'"$(cat "$card")"
done
# The server does check: a card without a UID is refused.
grep -v '^UID:' "$work/book/0.vcf" >"$work/no-uid.vcf"
[ "$(put "$work/no-uid.vcf")" = 400 ] || e2e_fail "the server took a card without a UID"
kill "$server"
