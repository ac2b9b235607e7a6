#!/usr/bin/env bash
# Runs check_atspi.py against the trainer on a display, a D-Bus session and an
# AT-SPI bus of its own, so it needs no desktop and disturbs none.
# Usage: run_atspi_check.sh TRAINER [BANK]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
trainer=$1
bank=${2:-$here/questions.tgq}
# pyatspi comes as a Debian package, for the system's Python.
python=/usr/bin/python3
[[ -x $python ]] || python=python3

# The server picks a free display itself and names it once it is ready, so
# runs side by side (or another Xvfb on the machine) never take the same one.
# -noreset: the accessibility bus's launcher connects and leaves before the
# trainer; a server that resets then can refuse the trainer's connection.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -f "$display_file"' EXIT
for _ in $(seq 300); do
    [[ -s $display_file ]] && break
    kill -0 "$xvfb" 2>/dev/null || { echo "run_atspi_check: Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
[[ -s $display_file ]] || { echo "run_atspi_check: Xvfb gave no display" >&2; exit 1; }
DISPLAY=:$(head -n 1 "$display_file") dbus-run-session -- "$python" "$here/check_atspi.py" "$trainer" "$bank"
