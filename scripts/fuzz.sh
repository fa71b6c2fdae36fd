#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan, UBSan) and runs each for
# SECONDS (default 60) from its seeds and corpus with its dictionary.
#
#   ./scripts/fuzz.sh [SECONDS] [TARGET...]
#   ./scripts/fuzz.sh --replay     # builds them and replays every corpus once
#
# New corpus entries go to fuzz/findings/<target>/corpus/, crashes, leaks and
# inputs slower than 1 s to fuzz/findings/<target>/ (crash-*, leak-*,
# timeout-*, oom-*). Keep a mended input in fuzz/regressions/<target>/ and
# worthwhile corpus entries in fuzz/corpus/<target>/ (after -merge=1): the
# test script replays both. FUZZ_PARALLEL=N runs N targets at once (default
# 1); FUZZ_FLAGS adds libFuzzer options, such as "-fork=1 -ignore_crashes=1"
# to go on after a crash.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
[ $# -gt 0 ] && shift
parallel=${FUZZ_PARALLEL:-1}
"$root/scripts/deps.sh"
. "$root/fuzz/targets.sh"

cxx=$(command -v clang++-14 || command -v clang++)
cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
  -DORVANE_FUZZ=ON -DORVANE_GUI=OFF -DORVANE_BENCH=OFF >/dev/null
cmake --build "$root/build-fuzz" --target fuzz_targets -j "$(nproc)"
if [ "$seconds" = "--replay" ]; then
  exec ctest --test-dir "$root/build-fuzz" --output-on-failure -j "$(nproc)" -L fuzz
fi

targets=("$@")
[ ${#targets[@]} -eq 0 ] && mapfile -t targets < <(fuzz_targets)

run_target() {
  local name=$1 out="$root/fuzz/findings/$1"
  mkdir -p "$out/corpus" "$out/seeds" "$root/fuzz/corpus/$name"
  # libFuzzer takes folders as corpora: the seed files are copied into one.
  fuzz_seeds "$name" | while IFS= read -r f; do cp -f "$f" "$out/seeds/"; done
  local status=0
  # shellcheck disable=SC2086
  "$root/build-fuzz/bin/fuzz_$name" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 \
    -dict="$root/fuzz/dict/$(fuzz_dict "$name").dict" -artifact_prefix="$out/" -print_final_stats=1 \
    ${FUZZ_FLAGS:-} "$out/corpus" "$root/fuzz/corpus/$name" "$out/seeds" >"$out/log.txt" 2>&1 || status=$?
  local execs
  # the final statistics, or in fork mode (-fork=N) the last status line
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/log.txt" | grep -o '[0-9]*$' | tail -1) || true
  [ -n "$execs" ] || execs=$(grep -o '^#[0-9]*:' "$out/log.txt" | tr -d '#:' | tail -1) || true
  echo "$name: ${execs:-?} executions, $(find "$out/corpus" -type f | wc -l) entries in $out/corpus," \
    "status $status (log: $out/log.txt)"
  return $status
}

failed=()
running=0
stamp=$(mktemp)  # artifacts newer than this are this run's
for name in "${targets[@]}"; do
  if ! grep -qx "$name" < <(fuzz_targets); then echo "no fuzz target '$name'" >&2; exit 2; fi
  run_target "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || failed+=(one)
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed+=(one)
  running=$((running - 1))
done
found=0
for name in "${targets[@]}"; do
  n=$(find "$root/fuzz/findings/$name" -maxdepth 1 -type f -newer "$stamp" \
        \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'slow-unit-*' \) | wc -l)
  if [ "$n" -gt 0 ]; then
    echo "$name: $n new crash, leak, timeout or oom inputs in fuzz/findings/$name/"
    found=1
  fi
done
rm -f "$stamp"
[ ${#failed[@]} -eq 0 ] && [ "$found" -eq 0 ]
