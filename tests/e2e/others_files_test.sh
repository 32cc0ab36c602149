# Files in the user's way that the user did not leave there: a history file
# cut short is neither shown nor touched; where the machine has an
# unprivileged user, a history that root's run left in the user's folder is
# replaced at the user's quit.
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
  echo "others_files_test: passed"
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
echo "others_files_test: passed"
