#!/usr/bin/env bash
# Renders every UI picture from its SVG source into assets/pic (drive D:) and
# assets/pic_f (drive F:), then the layout previews into assets/art/preview.
# Needs on Debian 12: python3, librsvg2-bin, fonts-dejavu-core, fonts-noto-cjk.
# The PNGs are committed, so building the project needs none of these.
set -euo pipefail
export PYTHONDONTWRITEBYTECODE=1
cd "$(dirname "$0")"

python3 draw.py
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

while read -r name drive mode; do
    if [[ -z "$name" || "$name" == \#* ]]; then continue; fi
    rsvg-convert -o "$tmp/$name.png" "svg/$name.svg"
    python3 pngtool.py "$mode" "$tmp/$name.png" "../$drive/$name.png"
done <pictures.txt

rm -f preview/*.png
python3 preview.py
echo "render: pictures in assets/pic and assets/pic_f, previews in assets/art/preview"
