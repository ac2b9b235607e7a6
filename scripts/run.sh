#!/usr/bin/env bash
# Installs what is missing, builds the trainer and starts it on the demo bank.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/deps.sh" build run
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$root/build/release"

# The trainer reads questions.tgq and opens Theory from its working directory.
cd "$root/demo"
exec "$root/build/release/app/taigus"
