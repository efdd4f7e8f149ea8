# Shared steps for driving the real game window under Xvfb with real pointer events.
# The window is 450x720 for the 800x1280 stage: a stage point (x, y) is at (x*0.5625, y*0.5625).

start_display() {
  local fd_file
  fd_file=$(mktemp)
  Xvfb -displayfd 9 -screen 0 1024x1024x24 -nolisten tcp 9>"$fd_file" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 50); do [ -s "$fd_file" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$fd_file")"
  rm -f "$fd_file"
  export SDL_AUDIODRIVER=dummy
}

stop_display() { kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null; }

start_game() {  # data folder, log file
  "$GAME" --debug --data "$1" 2>"$2" &
  GAME_PID=$!
  WINDOW=$(xdotool search --sync --onlyvisible --name '^Zarvella$' | head -1)
}

stage_click() {  # stage x, stage y
  local x y
  x=$(awk -v v="$1" 'BEGIN { printf "%d", v * 0.5625 }')
  y=$(awk -v v="$2" 'BEGIN { printf "%d", v * 0.5625 }')
  xdotool mousemove --window "$WINDOW" "$x" "$y" click 1
}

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
