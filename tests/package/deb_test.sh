#!/usr/bin/env bash
# Builds the Debian package with scripts/package.sh, unpacks it into a scratch
# root and checks what a user would get: the control fields, every file in
# its place, the help file beside the real program, the link in /usr/bin, and
# the installed program running: its version and a query, and man showing
# the Czech page.
#   deb_test.sh WORK_DIR    (the package's build tree is kept there between runs)
set -u
source=$(cd "$(dirname "$0")/../.." && pwd)
work=$1
failures=0
mkdir -p "$work"

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

version=$(sed -n 's/.*kProgramVersion = "\(.*\)";/\1/p' "$source/src/platform/program_version.h")
arch=$(dpkg --print-architecture)

deb=$("$source/scripts/package.sh" "$work/build" 2>"$work/package.log") || {
  cat "$work/package.log"
  echo "FAIL: scripts/package.sh"
  exit 1
}
[[ $(basename "$deb") == "dorano_${version}_${arch}.deb" ]] || fail "package file is $deb"

field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == dorano ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version)"
[[ $(field Section) == utils ]] || fail "Section: $(field Section)"
[[ -n $(field Maintainer) ]] || fail "no Maintainer"
depends=", $(field Depends),"
for library in libc6 libncursesw6 libstdc++6; do
  [[ $depends == *", $library "* || $depends == *", $library,"* ]] || fail "Depends lacks $library: $depends"
done
awk 'NR > 1 && length > 80' <<<"$(field Description)" | grep -q . && fail "a description line is wider than 80 columns"

# Everything the package holds lies under /usr.
dpkg-deb --contents "$deb" | awk '{print $6}' | grep -v '^\./usr/' | grep -q . &&
  fail "files outside /usr: $(dpkg-deb --contents "$deb" | awk '{print $6}' | grep -v '^\./usr/')"

root=$work/root
rm -rf "$root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x"

[[ -x $root/usr/lib/dorano/dorano ]] || fail "no program in /usr/lib/dorano"
[[ $(readlink "$root/usr/bin/dorano") == ../lib/dorano/dorano ]] ||
  fail "/usr/bin/dorano is not a link to ../lib/dorano/dorano"
help=$root/usr/lib/dorano/dorano.hlp
[[ -s $help && $(($(stat -c %s "$help") % 76)) -eq 0 ]] || fail "no help file of 76-byte records beside the program"

# The pages and the changelog are gzipped copies of the sources, byte for byte.
while read -r installed original; do
  gzip -dc "$root/$installed" 2>/dev/null | cmp -s - "$source/$original" || fail "$installed is not $original"
done <<'FILES'
usr/share/man/man1/dorano.1.gz man/dorano.1
usr/share/man/cs/man1/dorano.1.gz man/cs/dorano.1
usr/share/doc/dorano/changelog.gz doc/changelog
FILES
[[ $(head -1 "$source/doc/changelog") == "dorano ($version) "* ]] ||
  fail "the changelog's newest entry is not version $version"

printed=$("$root/usr/bin/dorano" --version 2>&1)
status=$?
((status == 0)) && [[ $printed == "dorano $version" ]] ||
  fail "dorano --version through the link printed '$printed' (exit $status)"

# A mail client's query through the installed program, on a card file of
# two records written here: each field a length byte and its capacity (ASCII
# texts are the same bytes in code page 852).
record_field() { printf "\\x$(printf %02x ${#1})%s" "$1"; head -c $(($2 - ${#1})) /dev/zero; }
card() {
  local values=("$1" "$2" "" "$4" "" "" "" "$3" "" "" "" "") capacities=(30 30 30 30 6 20 20 40 40 40 40 40) i
  for i in "${!capacities[@]}"; do record_field "${values[i]}" "${capacities[i]}"; done
}
{ card Jan Novak jan.novak@example.cz Brno; card Petr Svoboda "" Praha; } >"$work/adresy.krt"
printed=$(LC_ALL=C.UTF-8 "$root/usr/bin/dorano" --query novak "$work/adresy.krt" 2>&1)
status=$?
((status == 0)) && [[ $printed == $'Dorano: 1 nalezeno\njan.novak@example.cz\tJan Novak\tBrno' ]] ||
  fail "dorano --query through the link printed '$printed' (exit $status)"

# The README's way to the Czech page, which needs no Czech locale generated,
# only a UTF-8 one; the pages are found where the package puts them.
if command -v man >/dev/null; then
  page=$(LC_ALL=C.UTF-8 MANPATH=$root/usr/share/man MANWIDTH=80 man -L cs dorano 2>&1)
  status=$?
  ((status == 0)) && grep -qx 'JMÉNO' <<<"$page" || fail "man -L cs dorano showed '${page:0:200}' (exit $status)"
else
  echo "man is not installed: the Czech page's check is left out"
fi

((failures == 0)) || exit 1
echo "package $(basename "$deb"): all checks passed"
