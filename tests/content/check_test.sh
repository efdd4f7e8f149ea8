#!/usr/bin/env bash
# zarvella-content check passes the shipped content and names the fault of a broken copy; with
# the build's drawn pictures, zarvella-content pictures holds the layouts' blank pictures to them.
set -u
tool=$1 content=$2 assets=${3:-}
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
status=0

"$tool" check "$content" >/dev/null || { echo "the shipped content fails the check"; status=1; }

expect_fault() {  # what, expected message; the copy is broken already
  local out
  out=$("$tool" check "$copy/content" 2>&1)
  local code=$?
  if [ $code -ne 1 ] || ! grep -qF -- "$2" <<<"$out"; then
    echo "$1: exit $code, wanted 1 and \"$2\"; got:"; echo "$out"; status=1
  fi
}

fresh() { rm -rf "$copy/content"; cp -r "$content" "$copy/content"; }

fresh
# Line 12 is question 10: give it a hint of 5 characters.
awk -F'\t' -v OFS='\t' 'NR == 12 { $7 = "Short" } { print }' "$content/bank/questions.tsv" >"$copy/content/bank/questions.tsv"
expect_fault "a short hint" "content/bank/questions.tsv:12: question 10, field 'hint': 5 characters; it takes 34 to 200"

fresh
sed -i 's/^  text1 text/  text1 textfield/' "$copy/content/layout/game.layout"
expect_fault "an unknown kind" "content/layout/game.layout:28: field 'kind': unknown kind 'textfield'"

fresh
sed -i '0,/"rim": "[a-z]*"/s//"rim": "spaceship"/' "$copy/content/art/cars/cars-001-040.json"
expect_fault "an unknown rim" "cars-001-040.json: picture 1 (\"Volkswagen Beetle\"): field 'wheels.rim': 'spaceship' is not one of"

fresh
# Picture 67 drawn with the outline of picture 66: two different cars, one shape.
awk '
  /^\{/ { block = ""; inside = 1 }
  inside { block = block $0 "\n" }
  /^\}/ {
    inside = 0
    if (block ~ /"picture": 66,/) mgb = block
    if (block ~ /"picture": 67,/) {
      block = mgb
      sub(/"picture": 66,/, "\"picture\": 67,", block)
      sub(/"car": "MG MGB"/, "\"car\": \"Triumph Spitfire\"", block)
    }
    printf "%s", block
    next
  }
  !inside { print }
' "$content/art/cars/cars-041-080.json" >"$copy/content/art/cars/cars-041-080.json"
expect_fault "two cars with one outline" 'picture 66 ("MG MGB") and picture 67 ("Triumph Spitfire") have nearly the same outline (1.000; different cars must stay under 0.950)'

if [ -n "$assets" ]; then
  "$tool" pictures "$assets" "$content" >/dev/null || { echo "the drawn pictures fail the check"; status=1; }
  pictures_fault() {  # what, expected message
    local out
    out=$("$tool" pictures "$assets" "$copy/content" 2>&1)
    local code=$?
    if [ $code -ne 1 ] || ! grep -qF -- "$2" <<<"$out"; then
      echo "$1: exit $code, wanted 1 and \"$2\"; got:"; echo "$out"; status=1
    fi
  }
  fresh
  sed -i 's/ stopat=30 blank=30 art=mark_wrong/ stopat=30 art=mark_wrong/' "$copy/content/layout/game.layout"
  pictures_fault "a mark's empty last picture not named blank" \
    "content/layout/game.layout:47: field 'blank': picture 30 of mark_wrong shows nothing; name it in blank= so that it takes no tap"
  fresh
  sed -i 's/ stopat=30 blank=30 art=mark_wrong/ stopat=30 blank=29,30 art=mark_wrong/' "$copy/content/layout/game.layout"
  pictures_fault "a picture named blank that shows something" \
    "content/layout/game.layout:47: field 'blank': picture 29 of mark_wrong shows something (mark_wrong-029.png)"
fi

exit $status
