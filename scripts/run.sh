#!/usr/bin/env bash
# Builds Orvane and starts it in the example program folder data/, on the
# example project or on the project given as the one argument.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
caller=$(pwd)
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" --target orvane orvane-run
project=()
if [ $# -gt 0 ]; then
  # A name given relative to where the command was typed still means that file
  # once the program runs in data/.
  for arg in "$@"; do
    if [[ "$arg" != /* && -e "$caller/$arg" ]]; then project+=("$caller/$arg"); else project+=("$arg"); fi
  done
fi
cd "$root/data"
[ ${#project[@]} -eq 0 ] && [ -f projects/HighPower.OVD ] && project=(projects/HighPower.OVD)
exec "$root/build/bin/orvane" "${project[@]}"
