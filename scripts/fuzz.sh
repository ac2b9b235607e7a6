#!/usr/bin/env bash
# Builds the fuzzers with clang, AddressSanitizer and UndefinedBehaviorSanitizer,
# then fuzzes for a bounded time: the bank code for half of it, starting from the
# test banks, and the picture checks and each reader of the converter for a share
# of the other half, starting from their fixtures.
#   scripts/fuzz.sh [SECONDS]      (60 by default, in all)
# TAIGUS_FUZZ_BUILD_DIR moves the build; TAIGUS_FUZZ_SANITIZE=OFF builds without
# the sanitizers (several times faster, for long runs); TAIGUS_FUZZ_RUNS=N stops
# after N executions instead of SECONDS; TAIGUS_FUZZ_JOBS=J runs J fuzzers side
# by side on one corpus, each for SECONDS or N/J executions.
# Exits non-zero when the fuzzer finds a crash; the input is kept in fuzz-artifacts/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
dir=${TAIGUS_FUZZ_BUILD_DIR:-$root/build/fuzz}
sanitize=${TAIGUS_FUZZ_SANITIZE:-ON}
jobs=${TAIGUS_FUZZ_JOBS:-1}
readers=(gift moodlexml aiken csv tgq)
# The bank fuzzer's share, and each reader's; at least a second each.
bank_share() { # total
    echo $(($1 / 2 > 0 ? $1 / 2 : 1))
}
reader_share() { # total; the pictures' fuzzer has a reader's share
    local share=$(($1 / 2 / (${#readers[@]} + 1)))
    echo $((share > 0 ? share : 1))
}

if ! command -v clang++ >/dev/null; then
    echo "fuzz.sh: clang++ is not installed (scripts/deps.sh test installs it); fuzzing skipped" >&2
    exit 0
fi

echo "=== fuzz build"
# Coverage instrumentation for every library, so the fuzzer sees into the bank code.
CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_TESTING=ON -DTAIGUS_SANITIZE="$sanitize" -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
cmake --build "$dir" --target fuzz_bank fuzz_picture "${readers[@]/#/fuzz_convert_}"

# Fuzzes one target: name, its share of the seconds or the runs, the seed folders,
# and more libFuzzer options. libFuzzer adds what it finds to the corpus, so each
# target works on a copy of its seeds.
runs_total=0
speed_total=0
fuzz_target() { # name share seed-folder... -- option...
    local name=$1 share=$2
    shift 2
    local seeds=()
    while (($# > 0)) && [[ $1 != -- ]]; do seeds+=("$1"); shift; done
    (($# > 0)) && shift
    local corpus=$dir/fuzz-corpus/$name artifacts=$dir/fuzz-artifacts/$name/
    rm -rf "$corpus" "$artifacts"
    mkdir -p "$corpus" "$artifacts"
    local seed relative
    while IFS= read -r -d '' seed; do
        relative=${seed#"$root"/tests/}
        cp "$seed" "$corpus/${relative//\//_}"
    done < <(find "${seeds[@]}" -type f -print0)

    local limit
    if [[ -n ${TAIGUS_FUZZ_RUNS:-} ]]; then
        limit=-runs="$((share / jobs))"
    else
        limit=-max_total_time="$share"
    fi
    echo "=== fuzz $name: ${limit#-} by each of $jobs from $(find "$corpus" -type f | wc -l) seeds"
    local log=$dir/fuzz-$name.log
    rm -f "$log".*
    local pids=() job
    for ((job = 1; job <= jobs; ++job)); do
        # A small quarantine still catches a use after free within one input, and keeps
        # the sanitizer's memory flat over hours instead of growing towards its 256 MB default.
        ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:quarantine_size_mb=16 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
            LSAN_OPTIONS=suppressions="$root/tests/fuzz/lsan.supp" QT_QPA_PLATFORM=offscreen \
            "$dir/tests/fuzz/$name" "$limit" -timeout=20 -rss_limit_mb=2048 -max_len=65536 "$@" \
            -print_final_stats=1 -artifact_prefix="$artifacts" "$corpus" >"$log.$job" 2>&1 &
        pids+=($!)
    done
    local status=0 pid
    for pid in "${pids[@]}"; do
        wait "$pid" || status=$?
    done

    total() { # the sum of a final statistic over the jobs' logs
        cat "$log".* | sed -n "s/^stat::$1: *//p" | awk '{ s += $1 } END { print s + 0 }'
    }
    local runs speed
    runs=$(total number_of_executed_units)
    speed=$(total average_exec_per_sec)
    if ((status != 0)); then
        for job_log in "$log".*; do tail -n 60 "$job_log"; done
        echo "=== fuzz FAILED in $name (status $status) after $runs executions; inputs in $artifacts" >&2
        exit 1
    fi
    echo "=== fuzz $name passed: $runs executions, $speed per second in all (logs: $log.*)"
    runs_total=$((runs_total + runs))
}

total_share=${TAIGUS_FUZZ_RUNS:-$seconds}
fuzz_target fuzz_bank "$(bank_share "$total_share")" "$root/tests/fixtures" "$root/tests/fuzz/corpus" \
    -- -dict="$root/tests/fuzz/bank.dict"
fuzz_target fuzz_picture "$(reader_share "$total_share")" "$root/tests/fuzz/pictures" "$root/tests/fixtures/pictures"
fixtures=$root/tests/fixtures/convert
fuzz_target fuzz_convert_gift "$(reader_share "$total_share")" "$fixtures/gift"
fuzz_target fuzz_convert_moodlexml "$(reader_share "$total_share")" "$fixtures/moodle"
fuzz_target fuzz_convert_aiken "$(reader_share "$total_share")" "$fixtures/aiken"
fuzz_target fuzz_convert_csv "$(reader_share "$total_share")" "$fixtures/csv"
fuzz_target fuzz_convert_tgq "$(reader_share "$total_share")" "$root/tests/fuzz/corpus" -- -dict="$root/tests/fuzz/bank.dict"
echo "=== fuzz passed: $runs_total executions in all"
