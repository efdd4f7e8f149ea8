# Shared steps for driving the real game window under Xvfb with real pointer events.
# The window starts at 450x720 for the 600x1120 stage; set_window resizes it, and stage_click
# follows the stage's place in the window as the game's own fitting does (one factor in both
# directions, as large as it goes, centred between the bands).
STAGE_W=600 STAGE_H=1120

start_display() {
  local fd_file
  fd_file=$(mktemp)
  Xvfb -displayfd 9 -screen 0 1400x1000x24 -nolisten tcp 9>"$fd_file" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 50); do [ -s "$fd_file" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$fd_file")"
  rm -f "$fd_file"
  export SDL_AUDIODRIVER=dummy
}

stop_display() { kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null; }

fit_window() {  # window width, height: sets the stage's scale and offset in it
  read -r STAGE_SX STAGE_SY STAGE_OX STAGE_OY < <(awk -v w="$1" -v h="$2" -v sw=$STAGE_W -v sh=$STAGE_H 'BEGIN {
    s = w / sw < h / sh ? w / sw : h / sh
    print s, s, (w - sw * s) / 2, (h - sh * s) / 2 }')
}
fit_window 450 720

start_game() {  # data folder, log file
  "$GAME" --debug --data "$1" 2>"$2" &
  GAME_PID=$!
  WINDOW=$(xdotool search --sync --onlyvisible --name '^Zarvella$' | head -1)
  fit_window 450 720
}

set_window() {  # width, height
  xdotool windowmove --sync "$WINDOW" 0 0 2>/dev/null || xdotool windowmove "$WINDOW" 0 0
  xdotool windowsize --sync "$WINDOW" "$1" "$2" 2>/dev/null || xdotool windowsize "$WINDOW" "$1" "$2"
  fit_window "$1" "$2"
  sleep 0.5
}

stage_point() {  # stage x, stage y: the window pixel
  awk -v x="$1" -v y="$2" -v sx="$STAGE_SX" -v sy="$STAGE_SY" -v ox="$STAGE_OX" -v oy="$STAGE_OY" \
    'BEGIN { printf "%d %d\n", ox + x * sx, oy + y * sy }'
}

stage_click() {  # stage x, stage y
  local x y
  read -r x y < <(stage_point "$1" "$2")
  xdotool mousemove --window "$WINDOW" "$x" "$y" click 1
}

key() { xdotool key --window "$WINDOW" "$@"; }

shot() { import -window "$WINDOW" "$1"; }

# The share of pixels that differ between two shots within a window-pixel box WxH+X+Y.
changed() {  # shot a, shot b, box
  local a b
  a=$(mktemp --suffix=.png) b=$(mktemp --suffix=.png)
  convert "$1" -crop "$3" +repage "$a"
  convert "$2" -crop "$3" +repage "$b"
  compare -metric AE -fuzz 8% "$a" "$b" null: 2>&1 | awk -v box="$3" '{
    split(box, p, /[x+]/); printf "%.3f", $1 / (p[1] * p[2]) }'
  rm -f "$a" "$b"
}
