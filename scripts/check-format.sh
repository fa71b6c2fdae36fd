#!/usr/bin/env bash
# Checks that every C++ file of the tree keeps to the tree's .clang-format
# (clang-format 14, as Debian 12 has it). A file that differs is named with
# the first lines that would change; `clang-format-14 -i FILE` mends it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sort)
fi
clang-format-14 --dry-run -Werror "${files[@]}"
echo "The ${#files[@]} C++ files keep to .clang-format."
