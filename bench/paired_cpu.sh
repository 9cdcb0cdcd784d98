#!/usr/bin/env bash
# Times two commands from exec to exit, run in turn N times: the median CPU time (task-clock) and
# page faults of each, and the median of the ratios pair by pair, so that a ratio compares runs
# made side by side while the machine's speed drifts. Used for the start-up against its floor:
#   bench/paired_cpu.sh 30 "build/release/bin/immune-run --headless --frames 1 --save-dir /tmp/s --no-analytics" \
#       build/release/bin/bench_plain_startup
set -euo pipefail
n="${1:?usage: bench/paired_cpu.sh N 'COMMAND A' 'COMMAND B'}"
a="${2:?}"
b="${3:?}"
for _ in $(seq "$n"); do
    for which in A B; do
        command=$a
        [ "$which" = B ] && command=$b
        # shellcheck disable=SC2086 # the commands are word-split on purpose
        perf stat -x, -e task-clock,page-faults $command 2>&1 >/dev/null |
            awk -F, -v which="$which" '/task-clock/ {t = $1} /page-faults/ {f = $1} END {print which, t, f}'
    done
done | python3 -c '
import statistics, sys
runs = {"A": [], "B": []}
faults = {}
for line in sys.stdin:
    which, ms, count = line.split()
    runs[which].append(float(ms))
    faults[which] = int(count)
for which in "AB":
    print(f"{which} cpu median {statistics.median(runs[which]):.2f} ms (min {min(runs[which]):.2f}), "
          f"{faults[which]} page faults")
ratios = [a / b for a, b in zip(runs["A"], runs["B"])]
print(f"A/B pairwise median {statistics.median(ratios):.2f} ({min(ratios):.2f} to {max(ratios):.2f})")'
