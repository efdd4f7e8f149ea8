#!/usr/bin/env bash
# What the 3D car pictures cost: all 201 from a clean cache on every core and on two, and a
# build after one recipe changed. Needs a build (ZARVELLA_CARS_3D on, as by default) and povray.
# Usage: bash bench/cars3d.sh [build folder] [renderer: povray|opengl]
set -euo pipefail
build=${1:-build}
renderer=${2:-povray}
tool="$build/bin/zarvella-cars3d"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r content/art/cars "$work/recipes"

measure() {  # label, then the command
  local label=$1
  shift
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null
  end=$(date +%s.%N)
  printf '%-44s %6.1f s\n' "$label" "$(echo "$end - $start" | bc)"
}

cores=$(nproc)
measure "all 201, clean, $cores cores" \
  "$tool" render "$work/recipes" "$work/out" --renderer "$renderer" --cache "$work/cache"
measure "all 201, unchanged, $cores cores" \
  "$tool" render "$work/recipes" "$work/out" --renderer "$renderer" --cache "$work/cache"
# One car repainted: only its picture is rendered again.
sed -i '0,/"colour": "#6fa5d4"/s//"colour": "#7fb5e4"/' "$work/recipes/cars-001-040.json"
measure "one recipe changed, $cores cores" \
  "$tool" render "$work/recipes" "$work/out" --renderer "$renderer" --cache "$work/cache"
rm -rf "$work/cache" "$work/out"
measure "all 201, clean, 2 cores (taskset -c 0,1)" \
  taskset -c 0,1 "$tool" render "$work/recipes" "$work/out" --renderer "$renderer" --jobs 2 \
  --cache "$work/cache"
