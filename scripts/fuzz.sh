#!/usr/bin/env bash
# Fuzz targets (fuzz/): builds them once with clang in build/fuzz, then
#   scripts/fuzz.sh smoke                every target over its corpus and a thousand new inputs
#   scripts/fuzz.sh long SECONDS         every target for SECONDS at once, one line of figures each
#   scripts/fuzz.sh run TARGET SECONDS   one target, its output as libFuzzer prints it
# Targets: data, track, settings, input_script, options, gltf, png, wav, font. New inputs worth keeping go to
# build/fuzz/corpus/TARGET; an input that crashes is left in build/fuzz/crashes, and once fixed it
# belongs in fuzz/corpus/TARGET as a regression case.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/fuzz"
mode="${1:-smoke}"
targets=(data track settings input_script options gltf png wav font)
[ "$mode" = run ] && targets=("${2:?usage: scripts/fuzz.sh run TARGET SECONDS}")

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" >/dev/null
mkdir -p "$build/crashes"
cmake --build "$build" --target "${targets[@]/#/fuzz_}" >"$build/build.log" 2>&1 ||
    { cat "$build/build.log"; exit 1; }

# Runs one target with the given options over a corpus folder of new inputs and the committed one.
fuzz() {
    local target="$1" out="$2"
    shift 2
    local dict=()
    [ -f "$root/fuzz/$target.dict" ] && dict=(-dict="$root/fuzz/$target.dict")
    "$build/bin/fuzz_$target" -artifact_prefix="$build/crashes/$target-" -rss_limit_mb=2048 \
        -timeout=10 "${dict[@]}" "$@" "$out" "$root/fuzz/corpus/$target"
}

case "$mode" in
smoke)
    for target in "${targets[@]}"; do
        # A fixed seed and run count: the same inputs every time, the committed corpus first.
        fresh="$(mktemp -d)"
        log="$build/smoke-$target.log"
        if ! fuzz "$target" "$fresh" -seed=1 -runs=1000 >"$log" 2>&1; then
            cat "$log"
            rm -rf "$fresh"
            exit 1
        fi
        rm -rf "$fresh"
        echo "fuzz smoke $target: $(grep -o 'Done [0-9]* runs' "$log")"
    done
    ;;
long)
    seconds="${2:?usage: scripts/fuzz.sh long SECONDS}"
    for target in "${targets[@]}"; do
        mkdir -p "$build/corpus/$target"
        fuzz "$target" "$build/corpus/$target" -max_total_time="$seconds" -print_final_stats=1 \
            >"$build/long-$target.log" 2>&1 &
    done
    failed=0
    wait || failed=1
    for target in "${targets[@]}"; do
        log="$build/long-$target.log"
        runs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)"
        speed="$(grep -oE 'stat::average_exec_per_sec: +[0-9]+' "$log" | grep -o '[0-9]*$' || echo 0)"
        cov="$(grep -o 'cov: [0-9]*' "$log" | tail -1 || true)"
        crash="$(grep -m1 -E '^SUMMARY|fuzz property broken' "$log" || true)"
        echo "fuzz $target: $runs executions in ${seconds}s ($speed/s), ${cov:-cov: ?}${crash:+, FOUND: $crash}"
        [ -n "$crash" ] && failed=1
    done
    exit "$failed"
    ;;
run)
    mkdir -p "$build/corpus/${targets[0]}"
    fuzz "${targets[0]}" "$build/corpus/${targets[0]}" -max_total_time="${3:?seconds}" \
        -print_final_stats=1
    ;;
*)
    echo "usage: scripts/fuzz.sh smoke | long SECONDS | run TARGET SECONDS" >&2
    exit 2
    ;;
esac
