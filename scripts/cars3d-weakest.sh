#!/usr/bin/env bash
# The cars a reviewer named weakest, each as drawn flat from its recipe (left) and as the build
# renders it in 3D (right), into docs/cars3d-weakest.png. Needs a build and ImageMagick.
set -euo pipefail
build=${1:-build}
cmake --build "$build" --target zarvella_car_pictures zarvella-art-cars >/dev/null
drawn=$(mktemp -d)
trap 'rm -rf "$drawn"' EXIT
"$build/bin/zarvella-art-cars" render content/art/cars "$drawn" >/dev/null
pictures=(001 024 033 113 106 122 138 139 152 199 189 167 168 153 179 187 059 131 055 178 174 182 019)
tiles=()
for n in "${pictures[@]}"; do
  tiles+=("$drawn/car-$n.png" "$build/assets/car-$n.png")
done
montage "${tiles[@]}" -tile 6x -geometry 240x150+2+2 -background "#f4f4f2" -quality 95 docs/cars3d-weakest.png
