#!/usr/bin/env bash
# Redraws the review pictures of the game screen's layout from the built assets, with question
# 58 of the bank filled in as the game would show it at level 12.
set -euo pipefail
cd "$(dirname "$0")/.."
tool=build/bin/zarvella-art-ui
IFS=$'\t' read -r _ w1 w2 w3 correct caption hint <<<"$(sed -n 60p content/bank/questions.tsv)"
texts=(--text varianta1="$w1" --text varianta2="$w2" --text varianta3="$w3" --text varianta4="$correct"
       --text hinturi="$hint" --at hintboard=152.25,849.35 --text game_level=12 --text realscore=4150
       --text ghiciteconsecutive=3 --text text2=340 --text text1=-50 --text scor_level=3800
       --text randomNumText=2 --text randomNumberText=58 --picture poze=59 --picture stars_highscore=5)
"$tool" compose content/layout/game.layout build/assets docs/game-screen-layout.png "${texts[@]}" \
  --picture sticker3=4 --picture sticker12=4 --picture sticker13=4 --picture sticker20=4 \
  --picture sticker21=4 --picture sticker28=4 --picture hint_info=12
"$tool" compose content/layout/game.layout build/assets docs/result-panel-layout.png "${texts[@]}" \
  --show greatJob --show next_photo --text ANIMALname_greatJob="$caption" --text gamelevel_GreatJob=12 \
  --text realscore_greatJob=4150 --text hinturi_GreatJob="$hint" --picture stars=33
