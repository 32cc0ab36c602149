# Two copies of the real program on one card file, and files changed from
# outside: a copy that holds x.krt open for changes keeps another copy from
# deleting it, and its next save fails with the save-error box, leaving the
# file alone, once a sync tool has renamed another file over the name. Where
# the machine has an unprivileged user: a save keeps the group of a shared
# file, and in a folder that refuses new files, under a file-size limit, the
# caption and history files keep their old bytes.
# Usage: bash two_copies_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"

dorano=$(realpath "$1")
make_cards="$(dirname "$dorano")/tools/make_cards"
work="$E2E_TMP/work"
mkdir -p "$work"
"$make_cards" 3 "$work/x.krt"
head -c 40 /dev/zero >"$work/dorano.his"
cp "$work/x.krt" "$E2E_TMP/x.before"

# Copy A: x.krt open for changes, in the test's first session.
e2e_start "$work" -- "$dorano" x.krt
e2e_wait_for "Seznam položek: x.krt"
# Copy B: the main menu, in a second session of the same server.
e2e_tmux new-session -d -s b -x 80 -y 25 -c "$work" -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 -- "$dorano"
E2E_SESSION=b
e2e_wait_for "program na správu kontaktů"
e2e_keys Enter
e2e_wait_for "Hlavní nabídka"
e2e_keys Down Enter
e2e_wait_for "Smazat soubor (max 8 znaků):"
e2e_type "x"
e2e_keys Enter
e2e_wait_for "Opravdu smazat soubor x.krt (A/N)?"
e2e_keys a
e2e_wait_for "Má ho otevřený jiná kopie programu."
cmp -s "$E2E_TMP/x.before" "$work/x.krt" || e2e_fail "copy B deleted or changed the file copy A holds"
e2e_keys x
e2e_wait_for "Hlavní nabídka"
e2e_keys Escape
e2e_wait_for "Opravdu chcete skončit (A/N)?"
e2e_keys a
E2E_SESSION=e2e

# A sync tool renames a new file over the name while copy A holds it.
"$make_cards" 5 "$E2E_TMP/new.krt"
cp "$E2E_TMP/new.krt" "$E2E_TMP/new.before"
mv "$E2E_TMP/new.krt" "$work/x.krt"
e2e_keys F2
e2e_wait_for "Nová karta"
e2e_type "Zelený"
e2e_keys F2
e2e_wait_for "Chyba při ukládání souboru"
cmp -s "$E2E_TMP/new.before" "$work/x.krt" || e2e_fail "copy A wrote over a file it never locked"
[ -z "$(find "$work" -name '.*.dorano-tmp*')" ] || e2e_fail "temporary files left: $(ls -a "$work")"
# The form is back with the typed card: Esc gives it up, Esc leaves the list.
e2e_wait_gone "Chyba při ukládání souboru"
e2e_wait_for "Příjmení: Zelený"
e2e_keys Escape
e2e_wait_for "Seznam položek"
e2e_keys Escape
e2e_wait_for "Hlavní nabídka"
e2e_quit
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"

if [ "$(id -u)" != 0 ] || ! getent passwd nobody >/dev/null || ! command -v setpriv >/dev/null; then
  echo "no unprivileged user: the owner and file-size parts are left out"
  echo "two_copies_test: passed"
  exit 0
fi
# The other user runs a copy of the program (the build tree may lie where it
# cannot reach), with the group "users" besides its own.
chmod 755 "$E2E_TMP"
mkdir -p "$E2E_TMP/bin"
cp "$dorano" "$E2E_TMP/bin/dorano"
chmod 755 "$E2E_TMP/bin" "$E2E_TMP/bin/dorano"
as_nobody=(setpriv --reuid=nobody --regid=nogroup --groups=users --)

# --- A shared file of root's, group users, writable by the group.
shared="$E2E_TMP/shared"
mkdir -p "$shared"
"$make_cards" 3 "$shared/x.krt"
head -c 40 /dev/zero >"$shared/dorano.his"
chown root:users "$shared/x.krt"
chmod 664 "$shared/x.krt"
chmod 777 "$shared"
e2e_start "$shared" -- "${as_nobody[@]}" "$E2E_TMP/bin/dorano" x.krt
e2e_wait_for "Seznam položek: x.krt"
e2e_keys F2
e2e_wait_for "Nová karta"
e2e_type "Zelený"
e2e_keys F2
e2e_wait_for "Položek: 4 "
[ "$(stat -c %G "$shared/x.krt")" = users ] || e2e_fail "the shared file lost its group: $(stat -c %U:%G "$shared/x.krt")"
e2e_keys Escape
e2e_wait_for "Hlavní nabídka"
e2e_quit

# --- A folder that refuses new files, under a file-size limit of 0.
closed="$E2E_TMP/closed"
mkdir -p "$closed"
"$make_cards" 3 "$closed/x.krt"
printf '\x05Firma\0\0\0\0\0\0\0\0\0\x07Narozen\0\0\0\0\0\0\0\x08Pozn\xa0mka\0\0\0\0\0\0' >"$closed/x.ksp"
printf '\x05x.krt\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x01' >"$closed/dorano.his"
chown nobody "$closed"/*
cp "$closed/x.ksp" "$E2E_TMP/ksp.before"
cp "$closed/dorano.his" "$E2E_TMP/his.before"
chmod 555 "$closed"
e2e_start "$closed" -- bash -c 'ulimit -f 0 && exec "$0" "$@"' "${as_nobody[@]}" "$E2E_TMP/bin/dorano" x.krt
e2e_wait_for "je zřejmě přístupný jen pro čtení."
e2e_keys a
e2e_wait_for "(jen pro čtení)"
e2e_keys Escape
e2e_wait_for "Hlavní nabídka"
e2e_quit
cmp -s "$E2E_TMP/his.before" "$closed/dorano.his" || e2e_fail "the history lost its bytes: $(stat -c %s "$closed/dorano.his") bytes"
cmp -s "$E2E_TMP/ksp.before" "$closed/x.ksp" || e2e_fail "the caption file changed"
echo "two_copies_test: passed"
