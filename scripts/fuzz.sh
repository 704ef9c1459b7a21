#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang (and AddressSanitizer and
# UndefinedBehaviorSanitizer), optimised: unoptimised code under the sanitizers and the coverage
# hooks runs two to four times slower, and a fuzzer finds what it finds by the number of inputs it
# tries. Then runs each a short while from its seed corpus. The corpus in the repository is only
# read; what a run finds goes to a scratch folder. A crash leaves its input in build-fuzz/ and
# fails the run. Each harness's line of executions a second is its speed.
#   scripts/fuzz.sh [SECONDS_EACH]        (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
build=build-fuzz
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DTX_FUZZ=ON -DTX_SANITIZE=ON -DTX_WERROR=ON -DTX_BUILD_GUI=OFF -DTX_BUILD_TESTS=OFF \
    "${launcher[@]}" >/dev/null
harnesses=(reply settings files)
cmake --build "$build" -j"$(nproc)" --target "${harnesses[@]/%/_fuzz}"

status=0
for harness in "${harnesses[@]}"; do
    scratch=$(mktemp -d)
    echo "fuzzing $harness for ${seconds} s"
    if ! UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 "$build/bin/${harness}_fuzz" \
        -max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$build/${harness}-" "$scratch" "fuzz/corpus/$harness" \
        2>"$build/${harness}.log"; then
        echo "fuzz: $harness found a fault; see $build/${harness}.log" >&2
        tail -40 "$build/${harness}.log" >&2
        status=1
    else
        grep -E "stat::number_of_executed_units|stat::average_exec_per_sec|Done" \
            "$build/${harness}.log" | tail -3
    fi
    rm -rf "$scratch"
done
exit $status
