#!/usr/bin/env bash
# Writes the pictures that show the lesson is drawn as before: a tour of every page
# (title, menu, statement, solution, shot task, a hit, a miss, the oil, the rings)
# and the end screen of the shot at each whole angle 0..90, all headless with a
# fixed clock. Compare two folders with: tools/compare_pictures.sh OLD NEW (by the
# pictures' pixels and palettes, since encoder settings change the bytes).
# Usage: tools/picture_tour.sh PROGRAM OUTPUT_FOLDER
set -euo pipefail

program=${1:?usage: tools/picture_tour.sh PROGRAM OUTPUT_FOLDER}
out=${2:?usage: tools/picture_tour.sh PROGRAM OUTPUT_FOLDER}
mkdir -p "$out/tour" "$out/angles"

tour='<idle 30><shot title><Enter><shot menu><Down><shot menu_down><Up><Enter><shot statement><Enter>'
tour+='<Down><Down><Enter><shot solution><Enter><Down><Enter><shot task>45<Enter><shot miss>y'
tour+='33<Enter><shot hit>y0<Enter><shot oil>y90<Enter><shot rings>y'
tour+='9<Backspace>1<Left><Ins>2<Home><Del><shot editing><Esc>200<Enter><shot refused>7<Enter><shot miss_7>'
tour+='n<shot back_in_menu><Down><Down><Down><Enter>'
"$program" --headless --clock 12:34:56.78 --out "$out/tour" --keys "$tour" >"$out/tour/times.txt" || [ $? -eq 3 ]

sweep='<Enter><Down><Enter>'
for angle in $(seq 0 90); do
    sweep+="${angle}<Enter><shot angle_$(printf %02d "$angle")>y"
done
"$program" --headless --clock 08:00:00.00 --out "$out/angles" --keys "$sweep" >"$out/angles/times.txt" || [ $? -eq 3 ]
echo "picture_tour: $(find "$out" -name '*.png' | wc -l) pictures in $out"
