#!/usr/bin/env bash
# Draws docs/architecture.png from the build's own target graph (CMake's graphviz output): which
# library uses which, each labelled with the folders it compiles, and fails on a cycle.
#   bash docs/architecture-graph.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$build/CMakeGraphVizOptions.cmake" <<'OPTIONS'
set(GRAPHVIZ_EXTERNAL_LIBS OFF)
set(GRAPHVIZ_GENERATE_PER_TARGET OFF)
set(GRAPHVIZ_GENERATE_DEPENDERS OFF)
set(GRAPHVIZ_IGNORE_TARGETS "_tests$" "_bench$" "_kill_test$" "^zarvella-art" "^zarvella-sound$"
    "^zarvella_art" "^zarvella_ui_art" "^zarvella_sound" "^zarvella_recipe")
OPTIONS
(cd "$work" && cmake --graphviz=targets.dot "$build" >/dev/null)
rm -f "$build/CMakeGraphVizOptions.cmake"
python3 - "$work/targets.dot" "$work/folders.dot" <<'PY'
import re, sys
folders = {
    "zarvella_seam": "seam/", "zarvella_game": "core/ shell/ services/ audio/",
    "zarvella_settings": "services/settings", "zarvella_platform": "platform/",
    "zarvella_headless": "platform/headless/", "zarvella_sdl": "platform/sdl/",
    "zarvella_web": "platform/web/", "zarvella_sim_runner": "tools/sim/",
    "zarvella": "app/ (the game)", "zarvella-sim": "app/ (the runner)",
    "zarvella-content": "app/ tools/content/", "zarvella-soak": "tools/soak/",
}
text = open(sys.argv[1]).read()
found = re.findall(r'"(node\d+)" \[ label = "([^"]+)", shape = (\w+)', text)
names = {n: label for n, label, _ in found}
programs = {n for n, _, shape in found if shape == "egg"}
edges = [(a, b) for a, b in re.findall(r'"(node\d+)" -> "(node\d+)"', text)
         if a in names and b in names and not a.startswith("legend")]
graph = {}
for a, b in edges:
    graph.setdefault(a, set()).add(b)
state = {}
def visit(n, trail):
    if state.get(n) == 1:
        sys.exit("cycle: " + " -> ".join(names[m] for m in trail + [n]))
    if state.get(n) == 2:
        return
    state[n] = 1
    for m in sorted(graph.get(n, ())):
        visit(m, trail + [n])
    state[n] = 2
for n in names:
    visit(n, [])
out = ['digraph folders {', '  rankdir=BT; node [shape=box, fontname="DejaVu Sans", fontsize=11];']
for n, label in names.items():
    if label.startswith("/"):
        continue
    shape = "ellipse" if n in programs else "box"
    out.append(f'  {n} [label="{folders.get(label, label)}\\n{label}", shape={shape}];')
for a, b in sorted(set(edges)):
    out.append(f"  {a} -> {b};")
out.append("}")
open(sys.argv[2], "w").write("\n".join(out) + "\n")
print(f"{len(names)} targets, {len(set(edges))} uses, no cycle")
PY
dot -Tpng -Gdpi=110 "$work/folders.dot" -o "$here/architecture.png"
echo "drawn $here/architecture.png"
