#!/usr/bin/env bash
# Draws docs/pictures-before-after.png: the pictures a reviewer named as the weakest, each as an
# earlier build drew it (BEFORE: a folder of car-NNN.png from that build) beside the current one.
# Usage: docs/make-pictures-before-after.sh BEFORE_DIR [AFTER_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
before=$1
after=${2:-build/assets}
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
# picture number, and what the reviewer said of the old drawing
rows=(
  "163|Ford F-Series: a saloon with no load bed"
  "105|Reliant Robin: four wheels"
  "26|Messerschmitt KR200: no tandem body, no bubble canopy"
  "16|Tucker 48: no centre lamp"
  "8|Cord 810: no coffin nose"
  "80|Dino 246 GT: a 1980s wedge"
  "55|Lamborghini Miura: a 1980s wedge"
  "81|Opel GT: a hatchback"
  "85|Lancia Stratos: drawn long"
  "174|Nissan GT-R as a shooting brake (the question now asks the BYD Seal)"
  "14|Volkswagen Kübelwagen: the roadster painted olive"
  "11|Willys MB: the roadster painted olive"
  "131|McLaren F1, once the twin of the Agera RS"
  "166|Koenigsegg Agera RS"
  "51|Pontiac GTO, once the twin of the Road Runner"
  "74|Plymouth Road Runner"
)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
i=0
for row in "${rows[@]}"; do
  n=${row%%|*}
  label=${row#*|}
  file=$(printf 'car-%03d.png' "$n")
  convert "$before/$file" -resize 480x300 "$work/b.png"
  convert "$after/$file" -resize 480x300 "$work/a.png"
  convert "$work/b.png" "$work/a.png" +append \
    -background '#1f2126' -fill white -font "$font" -pointsize 18 \
    label:"$(printf '%03d  %s' "$n" "$label")" -gravity west -append "$work/row-$(printf %02d $i).png"
  i=$((i + 1))
done
convert -background '#1f2126' -fill white -font "$font" -pointsize 26 \
  label:"  before                                                after" \
  "$work"/row-*.png -append -bordercolor "#1f2126" -border 8 +repage -depth 8 docs/pictures-before-after.png
echo "wrote docs/pictures-before-after.png"
