#!/usr/bin/env bash
# Times the headless program: its start-up alone (--version), the sweep of all 91
# angles in one run (each shot replayed with y, then back to the menu and out), and
# the same sweep writing the 91 end screens as pictures. Wall time by hyperfine when
# it is installed, else by a loop; instruction counts by callgrind when valgrind is
# installed (they hardly vary from run to run). A benchmark: it prints figures and
# asserts nothing.
# Usage: tools/sweep_benchmark.sh PROGRAM [RUNS]
set -euo pipefail

program=$(realpath "${1:?usage: tools/sweep_benchmark.sh PROGRAM [RUNS]}")
runs=${2:-30}
work=$(mktemp -d "${TMPDIR:-/tmp}/ballistika-sweep.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Each shot but the last is replayed with y; after the last, n leads back to the
# menu, whose last item ends the program.
{
    printf '<Enter><Down><Enter>'
    for angle in $(seq 0 90); do
        printf '%s<Enter>%s' "$angle" "$([ "$angle" -lt 90 ] && echo y || echo n)"
    done
    printf '<Down><Down><Down><Enter>'
} >"$work/sweep.keys"
{
    printf '<Enter><Down><Enter>'
    for angle in $(seq 0 90); do
        printf '%s<Enter><shot angle_%02d>%s' "$angle" "$angle" "$([ "$angle" -lt 90 ] && echo y || echo n)"
    done
    printf '<Down><Down><Down><Enter>'
} >"$work/shots.keys"
mkdir "$work/pictures"

# Each command as one line of shell words, quoted for hyperfine and for eval.
quoted() { printf '%q ' "$@"; }
names=("start-up (--version)" "sweep of 91 angles" "sweep writing 91 pictures")
commands=(
    "$(quoted "$program" --version)"
    "$(quoted "$program" --headless --clock 08:00:00.00 --keys-file "$work/sweep.keys")"
    "$(quoted "$program" --headless --clock 08:00:00.00 --out "$work/pictures" --keys-file "$work/shots.keys")"
)

for command in "${commands[@]}"; do
    eval "$command" >/dev/null || { echo "sweep_benchmark: failed: $command" >&2; exit 1; }
done

echo "Wall time of $program:"
if command -v hyperfine >/dev/null; then
    hyperfine --shell=none --warmup 3 --runs "$runs" --export-json "$work/times.json" "${commands[@]}" >/dev/null
    python3 - "$work/times.json" "${names[@]}" <<'PYTHON'
import json
import sys

results = json.load(open(sys.argv[1]))["results"]
for name, result in zip(sys.argv[2:], results):
    print("  %-28s %8.2f ms +- %5.2f ms  (hyperfine, %d runs)" % (
        name, 1000 * result["mean"], 1000 * result["stddev"], len(result["times"])))
PYTHON
else
    for i in "${!commands[@]}"; do
        start=$(date +%s%N)
        for _ in $(seq "$runs"); do
            eval "${commands[$i]}" >/dev/null
        done
        end=$(date +%s%N)
        awk -v name="${names[$i]}" -v ns=$((end - start)) -v n="$runs" \
            'BEGIN { printf "  %-28s %8.2f ms  (mean of a loop of %d runs)\n", name, ns / n / 1e6, n }'
    done
fi

if command -v valgrind >/dev/null; then
    echo "Instructions (callgrind):"
    for i in "${!commands[@]}"; do
        eval "valgrind --tool=callgrind --callgrind-out-file=$(quoted "$work/callgrind.out") ${commands[$i]}" \
            >/dev/null 2>"$work/callgrind.log"
        awk -v name="${names[$i]}" '/Collected :/ { printf "  %-28s %15d\n", name, $NF }' "$work/callgrind.log"
    done
fi
