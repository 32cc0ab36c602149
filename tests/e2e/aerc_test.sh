# aerc with the README's line as printed, in tmux, over a maildir account and
# a card file of Czech names: "novak" typed in To: brings aerc's completion,
# Tab takes it, and the field holds the card's address line.
# Usage: bash aerc_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"

dorano=$(realpath "$1")
readme="$(dirname "$0")/../../README.md"
command -v aerc >/dev/null || e2e_fail "aerc is missing (scripts/setup.sh test installs it)"
home="$E2E_TMP/home"
mkdir -p "$home/bin" "$home/kontakty" "$home/Mail/INBOX/"{cur,new,tmp} "$home/.config/aerc"
# The README's line calls the program by its name.
ln -s "$dorano" "$home/bin/dorano"

printf '%s\r\n' "BEGIN:VCARD" "VERSION:3.0" "N:Novák;Jan;;;" "EMAIL:jan.novak@example.cz" "END:VCARD" \
  "BEGIN:VCARD" "VERSION:3.0" "N:Černá;Šárka;;;" "EMAIL:sarka@example.cz" "END:VCARD" \
  "BEGIN:VCARD" "VERSION:3.0" "N:Dvořák;Petr;;;" "EMAIL:petr@example.cz" "END:VCARD" >"$E2E_TMP/in.vcf"
e2e_batch "$E2E_TMP" "$dorano" --import in.vcf "$home/kontakty/adresy.krt"
[ "$status" = 0 ] || e2e_fail "the import: exit code $status, \"$err\""

line=$(grep -E '^address-book-cmd = ' "$readme")
[ "$(wc -l <<<"$line")" = 1 ] || e2e_fail "the README holds no one line for aerc: $line"
# An editor that waits, so that the composer stays open.
printf '%s\n' "[compose]" "$line" "editor = sh -c 'sleep 600'" >"$home/.config/aerc/aerc.conf"
printf '%s\n' "[Proba]" "source = maildir://$home/Mail" "outgoing = /bin/false" "default = INBOX" \
  "from = Tester <tester@example.cz>" >"$home/.config/aerc/accounts.conf"
# aerc reads no accounts file that others may read.
chmod 600 "$home/.config/aerc/accounts.conf"

e2e_start "$home" HOME="$home" XDG_CONFIG_HOME="$home/.config" -- env PATH="$home/bin:$PATH" aerc
e2e_wait_for "INBOX"
e2e_keys C
e2e_wait_for "New email"
e2e_type novak
# aerc offers what the command printed under the field as the text is typed;
# Tab takes the offer.
e2e_wait_for "To: novak"
e2e_wait_for "jan.novak@example.cz"
e2e_keys Tab
# The card's name in either order of its words, and its address.
deadline=$((SECONDS + E2E_TIMEOUT))
until grep -qE '^To: "?(Novák Jan|Jan Novák)"? <jan\.novak@example\.cz> ' <<<"$(e2e_screen)"; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "aerc completed no address"
  sleep 0.05
done
