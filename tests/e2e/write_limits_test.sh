# Writes that the system refuses, through the real program: under a file-size
# limit (ulimit -f) the commit of a new card fails with EFBIG instead of the
# program being killed, and shows the save-error box; on a full disk (a small
# tmpfs, where the machine lets the test mount one) the commit shows the
# save-error box, the export its error box, and the history at the end the
# run-time error report. Every old file stays as it was.
# Usage: bash write_limits_test.sh <path-to-dorano>
source "$(dirname "$0")/lib.sh"

dorano=$(realpath "$1")
make_cards="$(dirname "$dorano")/tools/make_cards"
work="$E2E_TMP/work"
mkdir -p "$work"
# 100 cards, 37,800 bytes: one more card does not fit under a limit of 37 KiB.
"$make_cards" 100 "$E2E_TMP/old.krt"

open_list() {
  e2e_wait_for "Seznam položek: karty.krt"
  e2e_wait_for "Položek: 100 "
}

add_card() {
  e2e_keys F2
  e2e_wait_for "Nová karta"
  e2e_type "Zelený"
  e2e_keys F2
}

# After the save-error box the form comes back with the typed card; Esc gives
# it up.
give_up_card() {
  e2e_wait_gone "Chyba při ukládání souboru"
  e2e_wait_for "Příjmení: Zelený"
  e2e_keys Escape
}

quit_program() {
  e2e_keys Escape
  e2e_wait_for "Hlavní nabídka"
  e2e_keys Escape
  e2e_wait_for "Opravdu chcete skončit (A/N)?"
  e2e_keys a
  e2e_wait_for_exit
}

no_temporaries_in() { [ -z "$(find "$1" -name '.*.dorano-tmp*')" ] || e2e_fail "temporary files left: $(ls -a "$1")"; }

# --- A file-size limit.
cp "$E2E_TMP/old.krt" "$work/karty.krt"
e2e_start "$work" -- bash -c 'ulimit -f 37 && exec "$0" "$@"' "$dorano" karty.krt
open_list
add_card
e2e_wait_for "Chyba při ukládání souboru"
give_up_card
# The program goes on with the file as it is on disk.
open_list
cmp -s "$E2E_TMP/old.krt" "$work/karty.krt" || e2e_fail "the limit changed the card file"
no_temporaries_in "$work"
quit_program
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE after the file-size limit"
e2e_expect_tty_restored

# --- A full disk.
disk="$E2E_TMP/disk"
mkdir -p "$disk"
if ! mount -t tmpfs -o size=1m tmpfs "$disk" 2>/dev/null; then
  echo "write_limits_test: the full-disk part is skipped: this machine does not let the test mount a tmpfs"
  echo "write_limits_test: passed"
  exit 0
fi
# The pane's shell works in the tmpfs: its server goes first, then the mount.
unmount_disk() {
  e2e_tmux kill-server 2>/dev/null || true
  local tries
  for tries in $(seq 50); do
    umount "$disk" 2>/dev/null && break
    sleep 0.1
  done
  e2e_cleanup
}
trap unmount_disk EXIT
cp "$E2E_TMP/old.krt" "$disk/karty.krt"
head -c 40 /dev/zero >"$disk/dorano.his"
printf 'an earlier export\r\n' >"$disk/stary.txt"
for name in karty.krt dorano.his stary.txt; do cp "$disk/$name" "$E2E_TMP/before.$name"; done
dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null || true
[ "$(df --output=avail -B1 "$disk" | tail -n 1 | tr -d ' ')" = 0 ] || e2e_fail "the tmpfs is not full"

e2e_start "$disk" -- "$dorano" karty.krt
open_list
add_card
e2e_wait_for "Chyba při ukládání souboru"
give_up_card
open_list

# Exporting the first card over the earlier export.
e2e_keys C-p
e2e_wait_for "Jméno souboru:"
e2e_type "stary"
e2e_keys Enter
e2e_wait_for "stary.txt již existuje. Přepsat (A/N)?"
e2e_keys a
e2e_wait_for "Chyba zápisu na disk!!!"

# The history cannot be saved at the end: the run-time error report.
e2e_keys Escape
open_list
quit_program
e2e_screen | grep -qF "Dorano: chyba běhu 28" || e2e_fail "no run-time error report naming ENOSPC"
[ "$E2E_EXIT_CODE" = 28 ] || e2e_fail "exit code $E2E_EXIT_CODE instead of ENOSPC (28)"
e2e_expect_tty_restored
for name in karty.krt dorano.his stary.txt; do
  cmp -s "$E2E_TMP/before.$name" "$disk/$name" || e2e_fail "$name changed on the full disk"
done
no_temporaries_in "$disk"
echo "write_limits_test: passed"
