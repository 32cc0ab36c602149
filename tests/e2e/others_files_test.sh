# Files in the user's way that the user did not leave there: a history file
# cut short is neither shown nor touched; where the machine has an
# unprivileged user, a history that root's run left in the user's folder is
# replaced at the user's quit, and root's card file in a sticky folder is
# offered for reading only.
# Usage: bash others_files_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"

dorano=$(realpath "$1")
# The 40-byte history of one file, x.krt.
printf '\x05x.krt\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x01' >"$E2E_TMP/x.his"

# --- A history of 39 bytes: the menu shows none of its names, and the quit
# leaves the file byte for byte.
cut="$E2E_TMP/cut"
mkdir -p "$cut"
head -c 39 "$E2E_TMP/x.his" >"$cut/dorano.his"
cp "$cut/dorano.his" "$E2E_TMP/cut.before"
e2e_start "$cut" -- "$dorano"
e2e_wait_for "program na správu kontaktů"
e2e_keys Enter
e2e_wait_for "Hlavní nabídka"
! e2e_screen | grep -qF "x.krt" || e2e_fail "the menu shows the cut history's name"
e2e_quit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
cmp -s "$E2E_TMP/cut.before" "$cut/dorano.his" || e2e_fail "the short history was rewritten: $(stat -c %s "$cut/dorano.his") bytes"

if [ "$(id -u)" != 0 ] || ! getent passwd nobody >/dev/null || ! command -v setpriv >/dev/null; then
  echo "no unprivileged user: the parts of another user's files are left out"
  exit 0
fi
# The other user runs a copy of the program (the build tree may lie where it
# cannot reach).
chmod 755 "$E2E_TMP"
mkdir -p "$E2E_TMP/bin"
cp "$dorano" "$E2E_TMP/bin/dorano"
chmod 755 "$E2E_TMP/bin" "$E2E_TMP/bin/dorano"
as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)

# --- The user's folder, with the history of root's run there: readable,
# not writable by the user. The quit replaces it with the user's own.
home="$E2E_TMP/home"
mkdir -p "$home"
cp "$E2E_TMP/x.his" "$home/dorano.his"
chmod 644 "$home/dorano.his"
chown nobody:nogroup "$home"
e2e_start "$home" -- "${as_nobody[@]}" "$E2E_TMP/bin/dorano"
e2e_wait_for "program na správu kontaktů"
e2e_keys Enter
e2e_wait_for "x.krt"
e2e_quit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
[ "$(stat -c %U "$home/dorano.his")" = nobody ] || e2e_fail "the history is still $(stat -c %U "$home/dorano.his")'s"
cmp -s "$E2E_TMP/x.his" "$home/dorano.his" || e2e_fail "the history lost its names"
[ -z "$(find "$home" -name '.*.dorano-tmp*')" ] || e2e_fail "temporary files left: $(ls -a "$home")"

# --- A shared sticky folder (mode 1777, as /tmp) with root's card file that
# anyone may write: no save could take its name, so it is offered for
# reading only, and stays as it was.
shared="$E2E_TMP/shared"
mkdir -p "$shared"
"$(dirname "$dorano")/tools/make_cards" 3 "$shared/x.krt"
chmod 666 "$shared/x.krt"
chmod 1777 "$shared"
cp "$shared/x.krt" "$E2E_TMP/shared.before"
e2e_start "$shared" -- "${as_nobody[@]}" "$E2E_TMP/bin/dorano" x.krt
e2e_wait_for "je zřejmě přístupný jen pro čtení."
e2e_keys a
e2e_wait_for "(jen pro čtení)"
e2e_keys Escape
e2e_wait_for "Hlavní nabídka"
e2e_quit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
cmp -s "$E2E_TMP/shared.before" "$shared/x.krt" || e2e_fail "the shared file changed"
echo "others_files_test: passed"
