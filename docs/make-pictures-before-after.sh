#!/usr/bin/env bash
# Draws docs/pictures-before-after.png: the pictures a reviewer named as the weakest, each as an
# earlier build drew it (BEFORE: a folder of car-NNN.png from that build) beside the current one;
# with SET=best, the ten that were named best instead (docs/pictures-best-before-after.png); with
# SET=review, the last blind review's wrong answers, against the pictures its judges saw
# (docs/pictures-review-before-after.png).
# Usage: [SET=best|review OUT=docs/pictures-....png] docs/make-pictures-before-after.sh
#        BEFORE_DIR [AFTER_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
before=$1
after=${2:-build/assets}
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
# picture number, and what the reviewer said of the old drawing: the named weakest, then the ten
# pictures that were named best, to show none of them got worse (with OUT set to a second sheet)
weakest=(
  "1|Volkswagen Beetle: a long low fastback, no domed roof, no separate wings"
  "24|Fiat 500: a full-size saloon with a boot"
  "33|Lotus Seven: flowing wings, no cycle wings or nose cone"
  "113|Peugeot 205: a long flat-roofed estate"
  "106|Ford Fiesta: a long flat-roofed estate"
  "122|Fiat Uno: a long flat-roofed estate"
  "138|Renault Clio: a long flat-roofed estate"
  "139|Renault Mégane: a long flat-roofed estate"
  "152|Škoda Favorit: a long flat-roofed estate"
  "199|Hyundai i30: a long flat-roofed estate"
  "189|Tesla Model S: a two-door coupé, near the Stinger"
  "167|Ferrari Enzo: the LaFerrari's outline and vents"
  "168|Ferrari LaFerrari: the Enzo's outline and vents"
  "153|Fiat Multipla: no bulge under the windscreen, one row of lamps"
  "179|Range Rover Evoque: a low estate"
  "187|Volvo XC90: a low estate"
  "59|Porsche 911 (recent): a long front-engined bonnet"
  "131|McLaren F1: a generic wedge"
  "166|Koenigsegg Agera RS: a generic wedge"
  "55|Lamborghini Miura: a wedge, not curves"
  "178|Aston Martin DB9"
  "174|BYD Seal"
  "182|Jeep Wrangler: a pickup"
  "19|Mercedes-Benz 300 SL"
)
best=(
  "27|Volkswagen Type 2"
  "25|BMW Isetta"
  "17|Citroën 2CV"
  "105|Reliant Robin"
  "163|Ford F-Series"
  "26|Messerschmitt KR200"
  "53|Ford GT40"
  "16|Tucker 48"
  "79|Rolls-Royce Phantom V"
  "38|Austin FX4"
)
review=(
  "4|Austin 7: taken for a Model T (a blue oval on its radiator)"
  "62|NSU Ro 80: taken for a Rover P6 (a barred grille)"
  "67|Triumph Spitfire: taken for an Alfa Spider (faired lamps)"
  "74|Plymouth Road Runner: taken for a GTO (a split grille)"
  "93|Toyota Corolla: taken for a Sunny"
  "98|Fiat 126: taken for a Trabant"
  "100|Lada Riva: taken for a GAZ Volga (a tall barred grille)"
  "104|De Tomaso Pantera: taken for a Maserati Bora"
  "113|Peugeot 205: taken for an Uno"
  "132|Jaguar XJ220: taken for an EB110"
  "162|Pagani Zonda: taken for a Koenigsegg CCX"
  "167|Ferrari Enzo: taken for the LaFerrari"
  "168|Ferrari LaFerrari: taken for the Enzo"
  "200|Dacia Logan: taken for a Lada Granta"
  "41|Seat 600: taken for a Fiat 500"
)
out=${OUT:-docs/pictures-before-after.png}
case "${SET:-weakest}" in
  best) rows=("${best[@]}") ;;
  review) rows=("${review[@]}") ;;
  *) rows=("${weakest[@]}") ;;
esac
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
  "$work"/row-*.png -append -bordercolor "#1f2126" -border 8 +repage -depth 8 "$out"
echo "wrote $out"
