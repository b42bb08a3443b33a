#!/usr/bin/env bash
# Times the headless program: its start-up alone (--version), the sweep of all 91
# angles in one run (each shot replayed with y, then back to the menu and out), and
# the same sweep writing the 91 end screens as pictures. Each command is run RUNS
# times; with a BASELINE program (another build, today's say) its runs take turns
# with the baseline's, so that both meet the same load on a busy machine, and the
# ratio of each pair is given. Wall time and CPU time (user plus system) as the
# median and the least of the runs; instruction counts by callgrind when valgrind
# is installed (they hardly vary from run to run). A benchmark: it prints figures
# and asserts nothing.
# Usage: tools/sweep_benchmark.sh PROGRAM [RUNS] [BASELINE]
set -euo pipefail

program=$(realpath "${1:?usage: tools/sweep_benchmark.sh PROGRAM [RUNS] [BASELINE]}")
runs=${2:-30}
baseline=${3:+$(realpath "$3")}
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

# Each command's arguments after the program, one command a line, words apart by tabs.
names=("start-up (--version)" "sweep of 91 angles" "sweep writing 91 pictures")
printf '%s\n' "--version" \
    "--headless	--clock	08:00:00.00	--keys-file	$work/sweep.keys" \
    "--headless	--clock	08:00:00.00	--out	$work/pictures	--keys-file	$work/shots.keys" >"$work/commands"
programs=("$program")
[ -z "$baseline" ] || programs+=("$baseline")

for each in "${programs[@]}"; do
    while IFS=$'\t' read -r -a arguments; do
        "$each" "${arguments[@]}" >/dev/null || { echo "sweep_benchmark: failed: $each ${arguments[*]}" >&2; exit 1; }
    done <"$work/commands"
done

echo "Time of $program${baseline:+ against $baseline (its runs taking turns with these)}:"
python3 - "$work/commands" "$runs" "${names[@]}" -- "${programs[@]}" <<'PYTHON'
import resource
import statistics
import subprocess
import sys
import time

commands_file, runs = sys.argv[1], int(sys.argv[2])
split = sys.argv.index("--")
names, programs = sys.argv[3:split], sys.argv[split + 1:]
commands = [line.rstrip("\n").split("\t") for line in open(commands_file)]


def timed(argv):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime
    return 1000 * wall, 1000 * cpu


for name, arguments in zip(names, commands):
    for program in programs:
        timed([program] + arguments)
    times = {program: [] for program in programs}
    for _ in range(runs):
        for program in programs:
            times[program].append(timed([program] + arguments))
    for label, program in zip(("", "baseline "), programs):
        walls = [wall for wall, _ in times[program]]
        cpus = [cpu for _, cpu in times[program]]
        print("  %-28s %-9s wall %7.2f ms (least %7.2f)   CPU %7.2f ms (least %7.2f)   median of %d" % (
            name, label, statistics.median(walls), min(walls), statistics.median(cpus), min(cpus), runs))
    if len(programs) == 2:
        ours, theirs = times[programs[0]], times[programs[1]]
        wall_ratio = statistics.median(a[0] / b[0] for a, b in zip(ours, theirs))
        cpu_ratio = statistics.median(a[1] / b[1] for a, b in zip(ours, theirs) if b[1] > 0)
        print("  %-28s %-9s wall %.3f of the baseline's, CPU %.3f (median of the pairs)" % ("", "ratio", wall_ratio, cpu_ratio))
PYTHON

if command -v valgrind >/dev/null; then
    echo "Instructions (callgrind):"
    i=0
    while IFS=$'\t' read -r -a arguments; do
        for each in "${programs[@]}"; do
            valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$each" "${arguments[@]}" \
                >/dev/null 2>"$work/callgrind.log" </dev/null
            label=$([ "$each" = "$program" ] && echo "" || echo "baseline")
            awk -v name="${names[$i]}" -v label="$label" '/Collected :/ { printf "  %-28s %-9s %15d\n", name, label, $NF }' \
                "$work/callgrind.log"
        done
        i=$((i + 1))
    done <"$work/commands"
fi
