#!/usr/bin/env bash
# Start-up of the trainer to its first painted frame, and its peak memory,
# against a bare Qt Widgets window of one label; then the CPU a running test
# takes while the candidate thinks. Both offscreen and under Xvfb.
#
#   scripts/bench-startup.sh [runs]      (default 20 runs of each program)
#
# Environment: BUILD_DIR (default build/bench), BANK_DIR (the folder of the bank, default demo/), IDLE_SECONDS (default 10),
# TRAINER (another trainerstartup to time instead of the one built here, e.g.
# a copy built before a change), XVFB_DISPLAY (first display number to try,
# default 90), JOURNAL_TESTS (when set, the trainer is also timed with the
# journal kept and this many tests in it, against the journal off).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/bench}
runs=${1:-20}
idle_seconds=${IDLE_SECONDS:-10}

"$root/scripts/deps.sh" build run bench

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAIGUS_BENCHMARKS=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target trainerstartup barewindow ${JOURNAL_TESTS:+taigusbench} >/dev/null

trainer=${TRAINER:-$build/bench/trainerstartup}
bare=$build/bench/barewindow
# the trainer reads questions.tgq from its working directory; BANK_DIR times another bank
demo=${BANK_DIR:-$root/demo}
bank_kib=$(( ($(stat -c %s "$demo/questions.tgq") + 1023) / 1024 ))
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime # Qt warns on every start without one
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset XDG_CONFIG_HOME XDG_DATA_HOME
if [[ -n ${JOURNAL_TESTS:-} ]]; then
    # Two homes of the script's own: one keeps a journal of JOURNAL_TESTS tests
    # of the demo bank, the other has no settings at all.
    off_home=$work/home-off on_home=$work/home-on
    mkdir -p "$off_home" "$on_home/.config/taigus" "$on_home/.local/share/taigus"
    printf '[journal]\nkeep=true\n' >"$on_home/.config/taigus/taigus.conf"
    "$build/bench/taigusbench" --fill-journal "$on_home/.local/share/taigus/journal.sqlite" "$JOURNAL_TESTS" >/dev/null
fi
xvfb_pid=
cleanup() {
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

median() { # numbers on stdin
    sort -g | awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f\n", m }'
}

# One start: appends "first_frame_ms main_to_frame_ms peak_kib" to $2.
run_once() { # program, results file[, home]
    local t0 line
    t0=$(date +%s%N)
    line=$(cd "$demo" && HOME=${3:-$HOME} TAIGUS_BENCH_T0=$t0 /usr/bin/time -f %M -o "$work/mem" "$1")
    [[ $line =~ first_frame_ms=([0-9.]+)\ main_to_frame_ms=([0-9.]+) ]] || { echo "no frame reported by $1: $line" >&2; exit 1; }
    echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]} $(tail -n 1 "$work/mem")" >>"$2"
}

# Alternates the two programs so drift in the machine hits both alike.
measure_startup() { # platform label
    local label=$1 t=$work/trainer-$1 b=$work/bare-$1
    : >"$t"; : >"$b"
    run_once "$trainer" /dev/null # warm the page cache and font caches
    run_once "$bare" /dev/null
    for ((i = 0; i < runs; i++)); do
        run_once "$trainer" "$t"
        run_once "$bare" "$b"
    done
    local tf tm tk bf bm bk
    tf=$(cut -d' ' -f1 "$t" | median); tm=$(cut -d' ' -f2 "$t" | median); tk=$(cut -d' ' -f3 "$t" | median)
    bf=$(cut -d' ' -f1 "$b" | median); bm=$(cut -d' ' -f2 "$b" | median); bk=$(cut -d' ' -f3 "$b" | median)
    printf '%-10s %-8s %10s %10s %10s\n' "$label" trainer "$tf" "$tm" "$tk"
    printf '%-10s %-8s %10s %10s %10s\n' "$label" bare "$bf" "$bm" "$bk"
    # The memory target allows the bare window's peak times 1.15 plus the bank itself.
    awk -v l="$label" -v tf="$tf" -v bf="$bf" -v tm="$tm" -v bm="$bm" -v tk="$tk" -v bk="$bk" -v bank="$bank_kib" 'BEGIN {
        printf "%-10s %-8s %10.3f %10.3f %10.3f   memory (trainer - bank %d KiB) / bare = %.3f\n",
            l, "ratio", tf / bf, tm / bm, tk / bk, bank, (tk - bank) / bk }'
}

# The trainer with the journal kept against it off, alternated likewise.
measure_journal() { # platform label
    local label=$1 on=$work/on-$1 off=$work/off-$1
    : >"$on"; : >"$off"
    run_once "$trainer" /dev/null "$on_home"
    run_once "$trainer" /dev/null "$off_home"
    for ((i = 0; i < runs; i++)); do
        run_once "$trainer" "$on" "$on_home"
        run_once "$trainer" "$off" "$off_home"
    done
    local nf nm nk ff fm fk
    nf=$(cut -d' ' -f1 "$on" | median); nm=$(cut -d' ' -f2 "$on" | median); nk=$(cut -d' ' -f3 "$on" | median)
    ff=$(cut -d' ' -f1 "$off" | median); fm=$(cut -d' ' -f2 "$off" | median); fk=$(cut -d' ' -f3 "$off" | median)
    printf '%-10s %-12s %10s %10s %10s\n' "$label" journal-on "$nf" "$nm" "$nk"
    printf '%-10s %-12s %10s %10s %10s\n' "$label" journal-off "$ff" "$fm" "$fk"
    awk -v l="$label" -v nf="$nf" -v ff="$ff" -v nm="$nm" -v fm="$fm" -v nk="$nk" -v fk="$fk" 'BEGIN {
        printf "%-10s %-12s %10.3f %10.3f %10.3f\n", l, "on/off", nf / ff, nm / fm, nk / fk }'
}

cpu_ns() { # pid: time on a CPU of all its threads, in ns
    cat /proc/"$1"/task/*/schedstat | awk '{ s += $1 } END { printf "%d\n", s }'
}
switches() { # pid: voluntary context switches of all its threads (each one a wake-up)
    cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s }'
}

# Leaves the program running for idle_seconds once it is up and reports the CPU it used.
measure_idle() { # platform label, name, program, argument
    local out=$work/idle-out pid c0 c1 s0 s1
    (cd "$demo" && exec "$3" "$4") >"$out" 2>&1 &
    pid=$!
    sleep 2 # start-up over, and for the trainer the test started
    if [[ $2 == trainer ]] && ! grep -q 'test running: yes' "$out"; then
        echo "the trainer did not start a test: $(cat "$out")" >&2; kill "$pid"; exit 1
    fi
    c0=$(cpu_ns "$pid"); s0=$(switches "$pid")
    sleep "$idle_seconds"
    c1=$(cpu_ns "$pid"); s1=$(switches "$pid")
    kill "$pid"; wait "$pid" 2>/dev/null || true
    awk -v l="$1" -v n="$2" -v c=$((c1 - c0)) -v s=$((s1 - s0)) -v secs="$idle_seconds" 'BEGIN {
        printf "%-10s %-8s %8.2f ms CPU in %d s (%.3f%%), %d wake-ups (%.1f per s)\n",
            l, n, c / 1e6, secs, c / 1e7 / secs, s, s / secs }'
}

echo "Start-up to the first painted frame: medians of $runs runs each, alternated"
printf '%-10s %-8s %10s %10s %10s\n' platform program frame_ms main_ms peak_KiB
export QT_QPA_PLATFORM=offscreen
measure_startup offscreen
if [[ -n ${JOURNAL_TESTS:-} ]]; then
    echo
    echo "The trainer with the journal kept ($JOURNAL_TESTS tests in it) against the journal off"
    printf '%-10s %-12s %10s %10s %10s\n' platform program frame_ms main_ms peak_KiB
    measure_journal offscreen
fi

display=${XVFB_DISPLAY:-90}
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.05; done
export DISPLAY=:$display QT_QPA_PLATFORM=xcb
measure_startup xvfb
if [[ -n ${JOURNAL_TESTS:-} ]]; then
    measure_journal xvfb
fi

echo
echo "Idle while a test runs (clock ticking each second), ${idle_seconds} s"
for platform in offscreen xvfb; do
    [[ $platform == xvfb ]] && export QT_QPA_PLATFORM=xcb || export QT_QPA_PLATFORM=offscreen
    measure_idle "$platform" trainer "$trainer" --idle-mid-test
    measure_idle "$platform" bare "$bare" --idle
done
