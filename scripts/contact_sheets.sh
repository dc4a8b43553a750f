#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Contact sheets for the art review, rendered headless from the built game:
#   scripts/contact_sheets.sh OUTDIR
# writes into OUTDIR
#   cast.png         the four girls and the four men side by side, full
#                    figures at one scale over their heads, from the figure
#                    images the asset generator drew;
#   show-stages.png  the show stage with both figures, dressed, on each of its
#                    three backgrounds, one row per device class;
#   carousel.png     the men's carousel on iphone4, iphone5 and ipad, as it
#                    opens and turned to the third man.
# The screens come from the committed whole-game play scripts
# (tests/e2e/scripts/whole_game_<class>.txt), played to their end and then
# through the stage's backgrounds. Build first: scripts/build.sh release.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SALON_BUILD_DIR:-$root/build/release}
salon=$build/salon
sheet=$build/tools/contact_sheet/contact_sheet
art=$build/assets/iPhone
if [ $# -ne 1 ]; then
  echo "usage: contact_sheets.sh OUTDIR" >&2
  exit 2
fi
for tool in "$salon" "$sheet"; do
  if [ ! -x "$tool" ]; then
    echo "contact_sheets.sh: no $tool (run scripts/build.sh release first)" >&2
    exit 1
  fi
done
out=$1
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The show's stage button on each class, which turns to the next background.
declare -A stageButton=([iphone4]="530 106" [iphone5]="530 136" [ipad]="660 106")
classes=(iphone4 iphone5 ipad)

for class in "${classes[@]}"; do
  dir=$work/$class
  mkdir -p "$dir"
  # The play ends on the show with both figures and the beach (background 2).
  sed "s#OUT/#$dir/#g" "$root/tests/e2e/scripts/whole_game_$class.txt" >"$dir/play.txt"
  cat >>"$dir/play.txt" <<EOF
wait 1
screenshot $dir/stage-2.png
tap ${stageButton[$class]}
wait 1
screenshot $dir/stage-3.png
tap ${stageButton[$class]}
wait 1
screenshot $dir/stage-1.png
EOF
  # Its own settings and data folders: nothing of the player's is touched.
  if ! XDG_CONFIG_HOME=$dir/config XDG_DATA_HOME=$dir/xdg "$salon" --headless --device "$class" \
    --data-dir "$dir/data" --more-games-url "http://127.0.0.1:9/moregames?app=salon" \
    --script "$dir/play.txt" >"$dir/log.txt" 2>&1; then
    echo "contact_sheets.sh: the play on $class failed; its log:" >&2
    tail -20 "$dir/log.txt" >&2
    exit 1
  fi
done

cast=()
for n in 1 2 3 4; do cast+=("girl $n=$art/home/c$n.png@trim"); done
for n in 1 2 3 4; do cast+=("man $n=$art/characters/${n}a.png@trim"); done
for n in 1 2 3 4; do cast+=("girl $n=$art/home/c$n.png@head"); done
for n in 1 2 3 4; do cast+=("man $n=$art/characters/${n}a.png@head"); done
"$sheet" "$out/cast.png" "The cast: home and carousel figures at one scale, and their heads" 8 200x760@0.8 "${cast[@]}"

stages=()
carousel=()
for class in "${classes[@]}"; do
  for n in 1 2 3; do stages+=("$class, background $n=$work/$class/stage-$n.png"); done
done
for class in "${classes[@]}"; do carousel+=("$class, as it opens=$work/$class/carousel.png"); done
for class in "${classes[@]}"; do carousel+=("$class, the third man=$work/$class/third.png"); done
"$sheet" "$out/show-stages.png" "The show stage with both figures on its three backgrounds" 3 360x640 "${stages[@]}"
"$sheet" "$out/carousel.png" "The men's carousel on every device class" 3 360x640 "${carousel[@]}"
echo "contact sheets in $out: cast.png show-stages.png carousel.png"
