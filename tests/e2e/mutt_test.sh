# mutt with the README's lines as printed, in tmux, over a maildir account
# and a card file of Czech names: "novak" typed in To: and completed by
# Ctrl+T gives the card's address line, and the README's macro A adds the
# sender of the message on screen as a card.
# Usage: bash mutt_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"

dorano=$(realpath "$1")
readme="$(dirname "$0")/../../README.md"
command -v mutt >/dev/null || e2e_fail "mutt is missing (scripts/setup.sh test installs it)"
home="$E2E_TMP/home"
mkdir -p "$home/bin" "$home/kontakty" "$home/Mail/inbox/"{cur,new,tmp}
# The README's lines call the program by its name.
ln -s "$dorano" "$home/bin/dorano"

printf '%s\r\n' "BEGIN:VCARD" "VERSION:3.0" "N:Novák;Jan;;;" "EMAIL:jan.novak@example.cz" "END:VCARD" \
  "BEGIN:VCARD" "VERSION:3.0" "N:Černá;Šárka;;;" "EMAIL:sarka@example.cz" "END:VCARD" \
  "BEGIN:VCARD" "VERSION:3.0" "N:Dvořák;Petr;;;" "EMAIL:petr@example.cz" "END:VCARD" >"$E2E_TMP/in.vcf"
e2e_batch "$E2E_TMP" "$dorano" --import in.vcf "$home/kontakty/adresy.krt"
[ "$status" = 0 ] || e2e_fail "the import: exit code $status, \"$err\""
printf '%s\n' "From: =?UTF-8?Q?Ji=C5=99=C3=AD_Svoboda?= <jiri@svoboda.cz>" "To: tester@example.cz" "Subject: Ahoj" \
  "Date: Mon, 4 Jan 2027 10:00:00 +0100" "Message-ID: <1@svoboda.cz>" "" "Ahoj." >"$home/Mail/inbox/new/1.eml:2,"

lines=$(grep -E '^(set query_command|macro index,pager A) ' "$readme")
[ "$(wc -l <<<"$lines")" = 2 ] || e2e_fail "the README holds no two lines for mutt: $lines"
{
  echo "$lines"
  # The account, and an editor that leaves the message as it is.
  echo "set folder=$home/Mail spoolfile=+inbox mbox_type=Maildir charset=utf-8"
  echo "set editor=true abort_unmodified=no"
} >"$home/.muttrc"

e2e_start "$home" HOME="$home" -- env PATH="$home/bin:$PATH" mutt -n -F "$home/.muttrc"
e2e_wait_for "Jiří Svoboda"
e2e_keys m
e2e_wait_for "To:"
e2e_type novak
e2e_keys C-t
# The card's name in either order of its words, and its address.
address='"?(Novák Jan|Jan Novák)"? <jan\.novak@example\.cz>'
deadline=$((SECONDS + E2E_TIMEOUT))
until grep -qE "^To: $address\$" <<<"$(e2e_screen)"; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "Ctrl+T completed no address"
  sleep 0.05
done
e2e_keys Enter
e2e_wait_for "Subject:"
e2e_type Ahoj
e2e_keys Enter
# The compose menu shows the header as it goes out.
e2e_wait_for "Subject: Ahoj"
grep -qE "^ +To: $address\$" <<<"$(e2e_screen)" || e2e_fail "the message is not to the completed address"
e2e_keys q
e2e_wait_for "Postpone this message?"
e2e_keys n
e2e_wait_for "Mail not sent."

# The README's macro pipes the message on screen to --add-email.
e2e_keys A
e2e_wait_for "Press any key to continue"
grep -qF "dorano: karta „Svoboda Jiří“ <jiri@svoboda.cz> přidána" <<<"$(e2e_screen | tr -d '\n')" ||
  e2e_fail "--add-email did not say it added the sender"
e2e_keys Enter
e2e_batch "$home" "$dorano" --list kontakty/adresy.krt --format tsv
grep -qP '^Svoboda\tJiří\t(\t)*jiri@svoboda\.cz\t' <<<"$out" || e2e_fail "the card file holds:"$'\n'"$out"
[ "$(wc -l <<<"$out")" = 5 ] || e2e_fail "the card file holds:"$'\n'"$out"
