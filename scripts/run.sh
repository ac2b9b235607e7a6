#!/usr/bin/env bash
# Installs what is missing, builds the trainer and starts it on the demo bank.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# The trainer is a window: without a display Qt would only abort.
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} && -z ${QT_QPA_PLATFORM:-} ]]; then
    echo "run.sh: no display (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are all unset); run it in a desktop session" >&2
    exit 1
fi

"$root/scripts/deps.sh" build run
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$root/build/release"

# The trainer reads questions.tgq and opens Theory from its working directory.
cd "$root/demo"
exec "$root/build/release/app/taigus"
