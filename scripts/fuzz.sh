#!/usr/bin/env bash
# Builds the bank fuzzer with clang, AddressSanitizer and UndefinedBehaviorSanitizer,
# then fuzzes the bank code for a bounded time, starting from the test banks.
#   scripts/fuzz.sh [SECONDS]      (60 by default)
# TAIGUS_FUZZ_BUILD_DIR moves the build; TAIGUS_FUZZ_SANITIZE=OFF builds without
# the sanitizers (several times faster, for long runs); TAIGUS_FUZZ_RUNS=N stops
# after N executions instead of SECONDS; TAIGUS_FUZZ_JOBS=J runs J fuzzers side
# by side on one corpus, each for SECONDS or N/J executions; TAIGUS_FUZZ_TARGET=fuzz_picture
# fuzzes the pictures' check and loader instead of the bank code.
# Exits non-zero when the fuzzer finds a crash; the input is kept in fuzz-artifacts/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
dir=${TAIGUS_FUZZ_BUILD_DIR:-$root/build/fuzz}
sanitize=${TAIGUS_FUZZ_SANITIZE:-ON}
jobs=${TAIGUS_FUZZ_JOBS:-1}
target=${TAIGUS_FUZZ_TARGET:-fuzz_bank}
if [[ $target == fuzz_picture ]]; then
    seeds=("$root/tests/fuzz/pictures" "$root/tests/fixtures/pictures")
    dictionary=()
else
    seeds=("$root/tests/fixtures" "$root/tests/fuzz/corpus")
    dictionary=(-dict="$root/tests/fuzz/bank.dict")
fi
if [[ -n ${TAIGUS_FUZZ_RUNS:-} ]]; then
    limit=(-runs="$((TAIGUS_FUZZ_RUNS / jobs))")
else
    limit=(-max_total_time="$seconds")
fi

if ! command -v clang++ >/dev/null; then
    echo "fuzz.sh: clang++ is not installed (scripts/deps.sh test installs it); fuzzing skipped" >&2
    exit 0
fi

echo "=== fuzz build"
# Coverage instrumentation for every library, so the fuzzer sees into the bank code.
CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_TESTING=ON -DTAIGUS_SANITIZE="$sanitize" -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
cmake --build "$dir" --target "$target"

# libFuzzer adds what it finds to the corpus, so it works on a copy of the seeds.
corpus=$dir/fuzz-corpus
artifacts=$dir/fuzz-artifacts/
rm -rf "$corpus" "$artifacts"
mkdir -p "$corpus" "$artifacts"
while IFS= read -r -d '' seed; do
    relative=${seed#"$root"/tests/}
    cp "$seed" "$corpus/${relative//\//_}"
done < <(find "${seeds[@]}" -type f -print0)

echo "=== fuzz run: ${limit[0]#-} by each of $jobs from $(find "$corpus" -type f | wc -l) seeds"
log=$dir/fuzz.log
rm -f "$log".*
pids=()
for ((job = 1; job <= jobs; ++job)); do
    # A small quarantine still catches a use after free within one input, and keeps
    # the sanitizer's memory flat over hours instead of growing towards its 256 MB default.
    ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:quarantine_size_mb=16 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        LSAN_OPTIONS=suppressions="$root/tests/fuzz/lsan.supp" QT_QPA_PLATFORM=offscreen \
        "$dir/tests/fuzz/$target" "${limit[@]}" -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
        "${dictionary[@]}" \
        -print_final_stats=1 -artifact_prefix="$artifacts" "$corpus" >"$log.$job" 2>&1 &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
    wait "$pid" || status=$?
done

total() { # the sum of a final statistic over the jobs' logs
    cat "$log".* | sed -n "s/^stat::$1: *//p" | awk '{ s += $1 } END { print s + 0 }'
}
runs=$(total number_of_executed_units)
speed=$(total average_exec_per_sec)
if ((status != 0)); then
    for job_log in "$log".*; do tail -n 60 "$job_log"; done
    echo "=== fuzz FAILED (status $status) after $runs executions; inputs in $artifacts" >&2
    exit 1
fi
echo "=== fuzz passed: $runs executions, $speed per second in all (logs: $log.*)"
