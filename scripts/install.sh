#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the game and installs it for the current user (or into PREFIX):
#   scripts/install.sh [PREFIX]        default PREFIX: ~/.local
# The game then appears in the desktop's menu with its icon.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
prefix=${1:-$HOME/.local}
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" release
cmake --install "$root/build/release" --prefix "$prefix" --strip
# Menus and icon caches pick the new files up at once where these exist.
command -v update-desktop-database >/dev/null 2>&1 &&
  update-desktop-database -q "$prefix/share/applications" 2>/dev/null || true
command -v gtk-update-icon-cache >/dev/null 2>&1 && [ -f "$prefix/share/icons/hicolor/index.theme" ] &&
  gtk-update-icon-cache -q "$prefix/share/icons/hicolor" 2>/dev/null || true
echo "install: Beauty Salon is in $prefix (start it from the menu, or run $prefix/bin/salon)"
