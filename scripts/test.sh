#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal
# build, which also compiles the benchmarks (not run here), and one with
# AddressSanitizer and UndefinedBehaviorSanitizer; then fuzzes the bank code
# for about a minute.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

"$root/scripts/deps.sh" build run test bench

run_suite() { # name, extra cmake arguments...
    local name=$1; shift
    local dir="$root/build/$name"
    echo "=== $name build"
    cmake -S "$root" -B "$dir" -G Ninja -DBUILD_TESTING=ON "$@" >/dev/null
    cmake --build "$dir" --parallel "$jobs"
    echo "=== $name tests"
    ctest --test-dir "$dir" --output-on-failure --parallel "$jobs"
}

run_suite normal -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAIGUS_BENCHMARKS=ON
run_suite sanitizers -DCMAKE_BUILD_TYPE=Debug -DTAIGUS_SANITIZE=ON

# The bank suites once more with another code page for banks without a mark,
# so no test takes windows-1251 for granted.
codepage="$root/build/koi8r"
echo "=== koi8r build"
cmake -S "$root" -B "$codepage" -G Ninja -DBUILD_TESTING=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTAIGUS_BANK_CODEPAGE=KOI8-R >/dev/null
cmake --build "$codepage" --parallel "$jobs" --target tst_bankloader tst_bankvalidator tst_extraction tst_bankchecker
echo "=== koi8r tests"
ctest --test-dir "$codepage" --output-on-failure --parallel "$jobs" -R 'tst_(bankloader|bankvalidator|extraction|bankchecker)$'
"$root/scripts/fuzz.sh" 60
echo "=== all tests passed"
