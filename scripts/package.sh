#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the Debian packages from the release tree and checks them as a
# packager would: lintian, the AppStream and desktop-entry validators, the
# package unpacked into a throw-away root and the program run headless from
# there, and an install by hand removed again by the uninstall target.
#   scripts/package.sh        (after scripts/build.sh release)
# The packages land in build/release/package/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tree=${PACKAGE_TREE:-$root/build/release}
out=$tree/package
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"; cmake "$tree" -DCMAKE_INSTALL_BINDIR=bin >/dev/null' EXIT

# Debian keeps games in /usr/games; nothing compiled depends on it, so the
# tree is only reconfigured for the package and set back afterwards.
cmake "$tree" -DCMAKE_INSTALL_BINDIR=games >/dev/null
cmake --build "$tree" --target salon screenshots manual changelog >/dev/null
rm -rf "$out"
(cd "$tree" && cpack -G DEB -B "$out" >/dev/null)
game=$(ls "$out"/salon_*.deb)
data=$(ls "$out"/salon-data_*_all.deb)
echo "package: $(basename "$game") $(du -h "$game" | cut -f1), $(basename "$data") $(du -h "$data" | cut -f1)"

fail() { echo "package: $*" >&2; exit 1; }

# lintian: no errors (it warns when run as root, which CI is).
if command -v lintian >/dev/null; then
  report=$(lintian "$game" "$data" 2>&1 | grep -v 'running with root privileges' || true)
  echo "$report" | grep -q '^E: ' && fail "lintian errors:"$'\n'"$report"
  [ -n "$report" ] && echo "$report"
else
  fail "lintian is missing (scripts/setup.sh --test installs it)"
fi

# Unpacked into a throw-away root, the program runs headless from there and
# finds its assets beside itself; the packaged binary names no build path.
dpkg -x "$game" "$scratch/root"
dpkg -x "$data" "$scratch/root"
program=$scratch/root/usr/games/salon
[ -x "$program" ] || fail "no /usr/games/salon in the package"
if grep -q -a -F "$root" "$program"; then fail "the packaged program names the build tree $root"; fi
file "$program" | grep -q 'not stripped' && fail "the packaged program is not stripped"
mkdir -p "$scratch/home"
HOME=$scratch/home XDG_DATA_HOME=$scratch/home/data XDG_CONFIG_HOME=$scratch/home/config \
  "$program" --headless --seconds 1 >"$scratch/run.log" 2>&1 || fail "the unpacked program failed:"$'\n'"$(cat "$scratch/run.log")"
grep -q 'loaded ' "$scratch/run.log" || fail "the unpacked program found no assets:"$'\n'"$(cat "$scratch/run.log")"
entry=$scratch/root/usr/share/applications/org.beautysalon.salon.desktop
metainfo=$scratch/root/usr/share/metainfo/org.beautysalon.salon.metainfo.xml
grep -q '^Exec=salon$' "$entry" || fail "the menu entry does not start the program by its name"
desktop-file-validate "$entry"
appstreamcli validate --pedantic --no-net --no-color "$metainfo" >/dev/null ||
  fail "appstreamcli: $(appstreamcli validate --pedantic --no-net --no-color "$metainfo")"
if command -v appstream-util >/dev/null; then appstream-util validate --nonet "$metainfo" >/dev/null; fi
for shot in $(grep -o 'screenshots/[^<]*\.png' "$metainfo" | sed 's|.*/||'); do
  [ -f "$scratch/root/usr/share/salon/screenshots/$shot" ] || fail "screenshot $shot is not in the package"
done
[ -f "$scratch/root/usr/share/man/man6/salon.6.gz" ] || fail "no manual page in the package"

# An install by hand into a prefix, then the uninstall target: nothing the
# install wrote is left, names with spaces included.
cmake --install "$tree" --prefix "$scratch/prefix" >/dev/null
before=$(find "$scratch/prefix" -type f | wc -l)
cmake --build "$tree" --target uninstall >/dev/null
left=$(find "$scratch/prefix" -type f | wc -l)
[ "$left" -eq 0 ] || fail "uninstall left $left of $before files: $(find "$scratch/prefix" -type f | head -5)"
echo "package: lintian clean, runs unpacked, validators pass, uninstall removed $before files"
