#!/usr/bin/env bash
# Records the files in tests/golden/ that golden_test compares with: each
# flight's summary, TRAJ.OUT and plot data exports, and the summaries of the
# recorded Monte Carlo series, all from the headless driver of a build.
# Run by hand only, when a change means to change these results; review the
# difference and commit it with that change. The tables below are those of
# tests/core/golden_test.cpp and must agree with them. The DraglessChutes
# files were recorded by the driver when a project could still hold chutes
# that no dialog accepts; golden_test now flies those chutes from memory, and
# they are not recorded here.
#
# Usage: scripts/record-golden.sh [BUILD_DIR [OUT_DIR]]
#   BUILD_DIR  a build with bin/orvane-run (default: build)
#   OUT_DIR    where the files go (default: tests/golden)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=$(mkdir -p "${2:-$root/tests/golden}" && cd "${2:-$root/tests/golden}" && pwd)
driver="$build/bin/orvane-run"
[ -x "$driver" ] || { echo "no $driver: build first" >&2; exit 1; }

# name, project (from the source folder), whether Time-Altitude and 23-22 are exported too
flights=(
  "Apogee data/projects/Apogee.OVD no"
  "HighPower data/projects/HighPower.OVD yes"
  "Model data/projects/Model.OVD no"
  "TwoStage data/projects/TwoStage.OVD yes"
  "Wind data/projects/Wind.OVD no"
  "CALISTO tests/fixtures/calisto/CALISTO.OVD no"
  "EarlyDrogue tests/fixtures/calisto/EARLYDROGUE.OVD no"
  "project_02A tests/fixtures/project_02A.OVD no"
)
derived_exports=("20 24" "21 25" "17 19")
series_flights=(CALISTO TwoStage Wind HighPower EarlyDrogue)
series=(--monte-carlo 20 --seed 7 --range wind-speed -3 3 --range heading -10 10)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# The driver writes TRAJ.OUT and the exports into the current folder and the
# summary to its standard output.
for f in "${flights[@]}"; do
  read -r name project exports <<<"$f"
  rm -f ./*
  "$driver" "$root/$project" >"$out/$name.SUM"
  cp TRAJ.OUT "$out/$name.TRAJ.OUT"
  if [ "$exports" = yes ]; then
    "$driver" --export Time Altitude a.EXP "$root/$project" >/dev/null
    cp a.EXP "$out/$name.Time-Altitude.EXP"
    "$driver" --export 23 22 c.EXP "$root/$project" >/dev/null
    cp c.EXP "$out/$name.23-22.EXP"
  fi
  for q in "${derived_exports[@]}"; do
    read -r x y <<<"$q"
    "$driver" --export "$x" "$y" d.EXP "$root/$project" >/dev/null
    cp d.EXP "$out/$name.$x-$y.EXP"
  done
done

project_of() {
  for f in "${flights[@]}"; do
    read -r n project _ <<<"$f"
    [ "$n" != "$1" ] || { echo "$project"; return; }
  done
  echo "no flight named $1" >&2
  exit 1
}
for name in "${series_flights[@]}"; do
  project=$(project_of "$name")
  "$driver" "${series[@]}" "$root/$project" >"$out/$name.MC.SUM"
done
echo "Recorded into $out"
