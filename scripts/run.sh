#!/usr/bin/env bash
# Builds Orvane and starts it in the example program folder data/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" --target orvane orvane-run
cd "$root/data"
project=()
[ -f projects/HighPower.OVD ] && project=(projects/HighPower.OVD)
exec "$root/build/bin/orvane" "${project[@]}" "$@"
