#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch folder and plays the unpacked game there
# under Xvfb: its title screen must be drawn from the package's own files. Then the package's
# validators: lintian (no error), desktop-file-validate and appstreamcli.
set -u
CPACK_CONFIG=$1 ART_UI=$2 SHOTS=${3:-$(mktemp -d)}
source "$(dirname "$0")/../e2e/desktop.sh"
mkdir -p "$SHOTS"
scratch=$(mktemp -d)
failures=0
check() { if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; failures=$((failures + 1)); fi; }
seconds() { awk -v a="$1" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }'; }
GAME_PID=
trap 'kill $GAME_PID 2>/dev/null; stop_display 2>/dev/null; rm -rf "$scratch"' EXIT

started=$(date +%s.%N)
cpack --config "$CPACK_CONFIG" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 || cat "$scratch/cpack.log"
deb=$(ls "$scratch"/out/zarvella_*_*.deb 2>/dev/null | head -1)
check "the package is built as zarvella_VERSION_ARCH.deb" "[ -n '$deb' ]"
[ -n "$deb" ] || exit 1
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KB, built in $(seconds "$started") s"
deps=$(dpkg-deb -f "$deb" Depends)
echo "depends: $deps"
for needed in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libc6 fonts-dejavu-core; do
  check "it depends on $needed" "grep -q '$needed' <<<'$deps'"
done

root=$scratch/root
dpkg-deb -x "$deb" "$root"
id=com.zarvella.carquiz
for file in usr/games/zarvella usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
  usr/share/man/man6/zarvella.6.gz usr/share/doc/zarvella/copyright usr/share/doc/zarvella/changelog.gz \
  usr/share/zarvella/content/bank/questions.tsv usr/share/zarvella/content/layout/titlescreen.layout \
  usr/share/zarvella/assets/car-201.png usr/share/zarvella/assets/winds.wav; do
  check "it holds $file" "[ -s '$root/$file' ]"
done
for size in 16 22 24 32 48 64 128 256 512; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  check "its ${size}x${size} icon is that size" "[ \"\$(identify -format %wx%h '$icon' 2>/dev/null)\" = ${size}x${size} ]"
done
check "the menu entry starts the packaged game by its installed path" \
  "grep -qx 'Exec=/usr/games/zarvella' '$root/usr/share/applications/$id.desktop'"
check "the manual page reads without a warning" \
  "[ -z \"\$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l '$root/usr/share/man/man6/zarvella.6.gz' 2>&1 >/dev/null)\" ]"
manual=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$root/usr/share/man/man6/zarvella.6.gz" 2>/dev/null)
for heading in KEYS "GAME CONTROLLER" "Arrow keys" "Shift+Tab" D-pad; do
  check "the manual page tells of the keys and the controller: $heading" "grep -q '$heading' <<<\"\$manual\""
done
check "the game's files hold the window's icon" \
  "[ \"\$(identify -format %wx%h '$root/usr/share/zarvella/assets/app_icon_64-001.png' 2>/dev/null)\" = 64x64 ]"

# The unpacked game, started from the scratch folder with a fresh home: it must find its files
# beside itself, and keep the progress in the player's data folder under that home.
start_display
home=$scratch/home
mkdir -p "$home"
HOME=$home env -u XDG_DATA_HOME "$root/usr/games/zarvella" --debug 2>"$scratch/game.log" &
GAME_PID=$!
WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --name '^Zarvella$' | head -1)
for name in title boot preloader; do
  layout=$(basename "$(ls "$root"/usr/share/zarvella/content/layout/${name}*.layout | head -1)")
  "$ART_UI" compose "$root/usr/share/zarvella/content/layout/$layout" "$root/usr/share/zarvella/assets" \
    "$scratch/$name-full.png" >/dev/null
  # The 600x1120 stage at one factor in the 450x720 window: 386x720, between bands 32 wide.
  convert "$scratch/$name-full.png" -resize 386x720! "$scratch/$name.png"
done
distance() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed 's/.*(\(.*\))/\1/'; }
stage_of() { convert "$1" -crop 386x720+32+0 +repage "$scratch/stage.png"; echo "$scratch/stage.png"; }
# The splash comes first: look until the title screen shows, for a few seconds at most.
for _ in $(seq 40); do
  shot "$SHOTS/package-title.png"
  title=$(distance "$(stage_of "$SHOTS/package-title.png")" "$scratch/title.png")
  awk -v d="$title" 'BEGIN { exit !(d < 0.08) }' && break
  sleep 0.25
done
boot=$(distance "$(stage_of "$SHOTS/package-title.png")" "$scratch/boot.png")
preloader=$(distance "$(stage_of "$SHOTS/package-title.png")" "$scratch/preloader.png")
echo "distance of the shot to the title screen $title, to the boot screen $boot, to the preloader $preloader"
check "the unpacked game draws its title screen" \
  "awk -v t=$title -v b=$boot -v p=$preloader 'BEGIN { exit !(t < 0.08 && 2 * t < b && 2 * t < p) }'"
check "it took its files from the package, not the build tree" \
  "grep -q 'game files: $root/usr/share/zarvella/content and $root/usr/share/zarvella/assets' '$scratch/game.log'"
check "it keeps the progress in the player's data folder" "[ -s '$home/.local/share/Zarvella/zarvella/zarvella.slots' ]"
kill -TERM $GAME_PID
wait $GAME_PID
check "it ends cleanly when told to" "[ $? -eq 0 ]"
GAME_PID=
stop_display

started=$(date +%s.%N)
lintian --fail-on error "$deb" >"$scratch/lintian.log" 2>&1
check "lintian finds no error" "[ $? -eq 0 ]"
grep -v 'root privileges' "$scratch/lintian.log"
echo "lintian took $(seconds "$started") s"
check "desktop-file-validate passes" \
  "desktop-file-validate '$root/usr/share/applications/$id.desktop'"
# No network here: the addresses of the home page and the screenshots are not fetched.
check "appstreamcli validates the metadata and the tree" \
  "appstreamcli validate --no-net --pedantic '$root/usr/share/metainfo/$id.metainfo.xml' && appstreamcli validate-tree --no-net '$root'"
echo "$failures failed"
exit $((failures > 0))
