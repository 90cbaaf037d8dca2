#!/usr/bin/env bash
# Regenerates the built-in Montserrat fonts (lv_font_montserrat_14.c, _16.c)
# in this folder. Needs node and npm; the build itself never runs this.
#
# The converter and the typeface come from the npm registry, pinned to the
# versions the committed files were made with, and are installed into a
# throw-away folder so nothing lands in the repository.
set -euo pipefail

FONT_CONV_VERSION=1.5.3
MONTSERRAT_VERSION=0.4.2
SIZES=(14 16)

out_dir=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$work"
npm init -y >/dev/null
npm install --no-audit --no-fund --silent \
    "lv_font_conv@${FONT_CONV_VERSION}" \
    "@expo-google-fonts/montserrat@${MONTSERRAT_VERSION}"

# Montserrat Medium (weight 500). The path is kept relative so the options
# recorded in each file's header are the same on every machine.
ttf=node_modules/@expo-google-fonts/montserrat/500Medium/Montserrat_500Medium.ttf

for size in "${SIZES[@]}"; do
    name=lv_font_montserrat_${size}
    ./node_modules/.bin/lv_font_conv --font "$ttf" --size "$size" --bpp 4 \
        -r 0x20-0x7F -r 0xB0 -r 0x2022 \
        --format lvgl --no-compress --lv-font-name "$name" -o "$name.c"
    cp "$name.c" "$out_dir/$name.c"
    # The repository's format check covers these files too.
    clang-format -i "$out_dir/$name.c"
    echo "wrote $out_dir/$name.c"
done
