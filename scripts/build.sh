#!/usr/bin/env bash
# build.sh DIR [cmake options...] [-- targets...]: configures the project in DIR and
# builds the targets (all by default).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1
shift
options=()
while (($#)) && [ "$1" != "--" ]; do
  options+=("$1")
  shift
done
targets=()
if (($#)); then
  shift
  for target in "$@"; do targets+=(--target "$target"); done
fi
cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER=g++-12 -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)" "${targets[@]}"
