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
exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    dbus-run-session -- "$python" "$here/check_atspi.py" "$trainer" "$bank"
