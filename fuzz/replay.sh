#!/usr/bin/env bash
# Regression run of one fuzz target: its seeds, its corpus and its stored
# crash and hang inputs, each once.   replay.sh BINARY NAME
set -euo pipefail
bin=$1
name=$2
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/fuzz/targets.sh"
shopt -s nullglob
inputs=()
while IFS= read -r f; do inputs+=("$f"); done < <(fuzz_seeds "$name")
for f in "$root/fuzz/corpus/$name"/* "$root/fuzz/regressions/$name"/*; do inputs+=("$f"); done
if [ ${#inputs[@]} -eq 0 ]; then
  echo "$name: no inputs to replay" >&2
  exit 1
fi
# Given files, not folders, libFuzzer runs each once and stops at the first
# failure. The time limit is generous: a shared, sanitized CI machine.
exec "$bin" -timeout=20 -rss_limit_mb=4096 "${inputs[@]}"
