#!/usr/bin/env bash
# tests/host/headers_alone.sh <include dir> <compiler> [flags...]: compiles every header under <include dir>/curio on
# its own, as a studio's first include of it, with a studio's own folders first on the include path: an engine/ and
# a game/ folder and loose headers that carry the package's header names and stop the compile when taken. A header
# that needs another before it, or names another by a path a studio's folder can shadow ("engine/scene.hpp",
# "json.hpp" looked up on the include path), fails here.
set -euo pipefail
include=$1
cxx=$2
shift 2
studio=$(mktemp -d)
trap 'rm -rf "$studio"' EXIT
mkdir -p "$studio/engine" "$studio/game"
mapfile -t headers < <(cd "$include" && find curio -name '*.hpp' | sort)
[ ${#headers[@]} -gt 0 ] || { echo "no headers under $include/curio" && exit 1; }
for h in "${headers[@]}"; do
  name=$(basename "$h")
  for stand_in in "$studio/engine/$name" "$studio/game/$name" "$studio/$name"; do
    printf '#error "the studio'"'"'s own %s was taken for the package'"'"'s %s"\n' "${stand_in#"$studio"/}" "$h" >"$stand_in"
  done
done
export studio include cxx
# A header names the others as a host does, by their folder under the include path.
if (cd "$include" && grep -n '^#include "' "${headers[@]}"); then echo "a header names another by a path of its own" && exit 1; fi
printf '%s\n' "${headers[@]}" | xargs -P "$(nproc)" -I{} sh -c \
  'h=$1; shift; printf "#include <%s>\n" "$h" | "$cxx" -std=c++20 -fsyntax-only -x c++ -I"$studio" -I"$include" "$@" - ||
   { echo "$h does not compile alone"; exit 255; }' sh {} "$@"
echo "${#headers[@]} headers compile alone"
