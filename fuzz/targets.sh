# Reads fuzz/targets.txt for the fuzz scripts. Source it; needs $root.
# fuzz_targets: the names in order; fuzz_dict NAME; fuzz_seeds NAME (the seed
# files, one a line).
fuzz_targets() { grep -v '^#' "$root/fuzz/targets.txt" | awk 'NF { print $1 }'; }
fuzz_dict() { grep -v '^#' "$root/fuzz/targets.txt" | awk -v t="$1" '$1 == t { print $2 }'; }
fuzz_seeds() {
  local globs
  globs=$(grep -v '^#' "$root/fuzz/targets.txt" | awk -v t="$1" '$1 == t { for (i = 3; i <= NF; ++i) print $i }')
  # the globs are expanded in the source folder
  (cd "$root" && shopt -s nullglob && for f in $globs; do [ -f "$f" ] && echo "$root/$f"; done) || true
}
