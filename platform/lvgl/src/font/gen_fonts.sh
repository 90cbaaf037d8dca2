#!/usr/bin/env bash
# Regenerates the built-in fonts lv_font_montserrat_14.c and _16.c in this folder, the way
# LVGL 8.3's own were made. Needs node and npm; the build itself never runs this.
#
# Usage: gen_fonts.sh [TYPEFACE_DIR]
#   TYPEFACE_DIR holds the two typefaces below; by default the folder shared/fonts beside
#   the checkout (../shared/fonts from the repository's root).
#
# The typefaces are the files kept beside LVGL 8.3's font generator:
#   Montserrat-Medium.ttf                   Montserrat Medium, The Montserrat Project Authors,
#                                           SIL Open Font License 1.1
#   FontAwesome5-Solid+Brands+Regular.woff  Font Awesome 5 Free (the LV_SYMBOL_* glyphs),
#                                           SIL Open Font License 1.1
# The converter comes from the npm registry, pinned to the version that gives LVGL 8.3's
# tables value for value (later versions round some glyph edges differently), and is
# installed into a throw-away folder so nothing lands in the repository.
set -euo pipefail

FONT_CONV_VERSION=1.5.2
SIZES=(14 16)
TEXT_FONT=Montserrat-Medium.ttf
SYMBOL_FONT=FontAwesome5-Solid+Brands+Regular.woff
TEXT_RANGE=0x20-0x7F,0xB0,0x2022
# The code points of the LV_SYMBOL_* glyphs (lv_symbol_def.h), in LVGL 8.3's order.
SYMBOL_RANGE=61441,61448,61451,61452,61452,61453,61457,61459,61461,61465,61468,61473,61478,61479,61480,61502,61507,61512,61515,61516,61517,61521,61522,61523,61524,61543,61544,61550,61552,61553,61556,61559,61560,61561,61563,61587,61589,61636,61637,61639,61641,61664,61671,61674,61683,61724,61732,61787,61931,62016,62017,62018,62019,62020,62087,62099,62212,62189,62810,63426,63650

out_dir=$(cd "$(dirname "$0")" && pwd)
repo_root=$(cd "$out_dir/../../../.." && pwd)
typeface_dir=${1:-$repo_root/../shared/fonts}
if [[ ! -f $typeface_dir/$TEXT_FONT || ! -f $typeface_dir/$SYMBOL_FONT ]]; then
    echo "gen_fonts.sh: $typeface_dir lacks $TEXT_FONT or $SYMBOL_FONT" >&2
    exit 1
fi
typeface_dir=$(cd "$typeface_dir" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$work"
npm init -y >/dev/null
npm install --no-audit --no-fund --silent "lv_font_conv@${FONT_CONV_VERSION}"
# The typefaces are named without a folder so the options each file records in its header
# are the same on every machine.
cp "$typeface_dir/$TEXT_FONT" "$typeface_dir/$SYMBOL_FONT" .

for size in "${SIZES[@]}"; do
    name=lv_font_montserrat_${size}
    ./node_modules/.bin/lv_font_conv --no-compress --no-prefilter --bpp 4 --size "$size" \
        --font "$TEXT_FONT" -r "$TEXT_RANGE" \
        --font "$SYMBOL_FONT" -r "$SYMBOL_RANGE" \
        --format lvgl -o "$name.c" --force-fast-kern-format
    cp "$name.c" "$out_dir/$name.c"
    # The repository's format check covers these files too.
    clang-format-15 -i "$out_dir/$name.c"
    echo "wrote $out_dir/$name.c"
done
