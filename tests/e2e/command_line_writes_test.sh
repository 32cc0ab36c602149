# The command line's writes that the system refuses, through the real
# program with no terminal: under a file-size limit (ulimit -f) the export and
# the import end with exit code 4 and a message, and the repair with exit code
# 1, instead of being killed by SIGXFSZ; on a full disk (a small tmpfs, where
# the machine lets the test mount one) the export over an older file is
# refused; in a folder its user may not write (run as nobody, where the test
# runs as root) the export is refused rather than written over the old file
# in place; and an export over its own card file or caption file is refused.
# Every old file stays as it was, and no temporary file is left.
# Usage: bash command_line_writes_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"

dorano=$(realpath "$1")
make_cards="$(dirname "$dorano")/tools/make_cards"
work="$E2E_TMP/work"
mkdir -p "$work"
# 100 cards, 37,800 bytes: their export does not fit under a limit of 4 KiB.
"$make_cards" 100 "$work/karty.krt"
printf '%s\r\n' "BEGIN:VCARD" "VERSION:3.0" "N:Šimek;Miloslav;;;" "END:VCARD" >"$work/novy.vcf"
printf 'an earlier export\r\n' >"$work/stary.csv"

no_temporaries_in() { [ -z "$(find "$1" -name '.*dorano-tmp*')" ] || e2e_fail "temporary files left: $(ls -a "$1")"; }
unchanged() {
  local name
  for name in "$@"; do cmp -s "$E2E_TMP/before.$name" "$work/$name" || e2e_fail "$name changed"; done
}
for name in karty.krt stary.csv; do cp "$work/$name" "$E2E_TMP/before.$name"; done

# --- A file-size limit: 4 KiB.
limited() { e2e_batch "$work" bash -c 'ulimit -f 4 && exec "$0" "$@"' "$dorano" "$@"; }
limited --export csv karty.krt --output stary.csv
[ "$status" = 4 ] || e2e_fail "the export under a file-size limit: exit code $status, \"$err\""
[ "$err" = "dorano: stary.csv: soubor nelze zapsat (soubor by byl příliš velký); nic nezměněno" ] ||
  e2e_fail "the export under a file-size limit said \"$err\""
# The import into the 100 cards writes a card file of 101 records, over the limit.
limited --import novy.vcf karty.krt
[ "$status" = 4 ] && [ "$err" = "dorano: karty.krt: kartotéku nelze zapsat (soubor by byl příliš velký); nic nezměněno" ] ||
  e2e_fail "the import under a file-size limit: exit code $status, \"$err\""
# The repair's backup of a card file with a partial record at its end.
{ cat "$work/karty.krt" && head -c 100 /dev/zero; } >"$work/poskozene.krt"
cp "$work/poskozene.krt" "$E2E_TMP/before.poskozene.krt"
limited --repair poskozene.krt
[ "$status" = 1 ] && [ "$err" = "dorano: poskozene.krt: opravu nelze uložit, soubor zůstal, jak byl (soubor by byl příliš velký)" ] ||
  e2e_fail "the repair under a file-size limit: exit code $status, \"$err\""
[ ! -e "$work/poskozene.krt.bak" ] || e2e_fail "the repair under a file-size limit left a backup"
unchanged poskozene.krt
e2e_batch "$work" bash -c 'ulimit -f 0 && exec "$0" "$@"' "$dorano" --import novy.vcf novy.krt
[ "$status" = 4 ] || e2e_fail "the creating import under a file-size limit: exit code $status, \"$err\""
[ ! -e "$work/novy.krt" ] && [ ! -e "$work/novy.ksp" ] || e2e_fail "the creating import left $(ls "$work")"
unchanged karty.krt stary.csv
no_temporaries_in "$work"

# --- The export's own card file and its caption file.
e2e_batch "$work" "$dorano" --import novy.vcf vlastni.krt
cp "$work/vlastni.krt" "$E2E_TMP/before.vlastni.krt"
cp "$work/vlastni.ksp" "$E2E_TMP/before.vlastni.ksp"
for target in vlastni.krt vlastni.ksp; do
  e2e_batch "$work" "$dorano" --export csv vlastni.krt --output "$target"
  [ "$status" = 4 ] || e2e_fail "the export over $target: exit code $status, \"$err\""
done
unchanged vlastni.krt vlastni.ksp

# --- A folder its user may not write: the old file in it is writable.
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
  closed="$E2E_TMP/closed"
  mkdir -p "$closed"
  cp "$work/karty.krt" "$work/stary.csv" "$closed/"
  chown -R nobody "$closed"
  chmod 0555 "$closed"
  e2e_batch "$closed" setpriv --reuid=nobody --regid=nogroup --clear-groups "$dorano" --export csv karty.krt \
    --output stary.csv
  [ "$status" = 4 ] && [ "$err" = "dorano: stary.csv: soubor nelze zapsat (chybí oprávnění); nic nezměněno" ] ||
    e2e_fail "the export in a closed folder: exit code $status, \"$err\""
  cmp -s "$E2E_TMP/before.stary.csv" "$closed/stary.csv" || e2e_fail "the export in a closed folder changed the old file"
else
  echo "command_line_writes_test: the closed folder is skipped: only root can run the program as another user"
fi

# --- A full disk.
disk="$E2E_TMP/disk"
mkdir -p "$disk"
if ! mount -t tmpfs -o size=1m tmpfs "$disk" 2>/dev/null; then
  echo "command_line_writes_test: the full-disk part is skipped: this machine does not let the test mount a tmpfs"
  echo "command_line_writes_test: passed"
  exit 0
fi
trap 'umount "$disk"; e2e_cleanup' EXIT
cp "$work/karty.krt" "$work/stary.csv" "$disk/"
dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null || true
[ "$(df --output=avail -B1 "$disk" | tail -n 1 | tr -d ' ')" = 0 ] || e2e_fail "the tmpfs is not full"
e2e_batch "$disk" "$dorano" --export csv karty.krt --output stary.csv
[ "$status" = 4 ] && [ "$err" = "dorano: stary.csv: soubor nelze zapsat (disk je plný); nic nezměněno" ] ||
  e2e_fail "the export on a full disk: exit code $status, \"$err\""
cmp -s "$E2E_TMP/before.stary.csv" "$disk/stary.csv" || e2e_fail "the export on a full disk changed the old file"
no_temporaries_in "$disk"
echo "command_line_writes_test: passed"
