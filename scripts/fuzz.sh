#!/usr/bin/env bash
# fuzz.sh TARGET [SECONDS] [libFuzzer options...]: builds the libFuzzer program of the
# fuzz target TARGET (tests/fuzz/TARGET_fuzz.cpp) with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build/fuzz (or $QS_FUZZ_BUILD_DIR), and runs it for
# SECONDS (default 60) on a copy of the target's seeds that grows from run to run.
# Inputs that fail are written to <build>/fuzz-runs/TARGET/crashes/; to keep one as a
# regression test, copy it to tests/fuzz/TARGET/crashes/ under a name that says what
# it shows. -close_fd_mask=3 quiets what the code under test prints (the fuzzer's
# own reports stay). For example:
#   bash scripts/fuzz.sh property_list 300 -max_len=65536
set -euo pipefail
cd "$(dirname "$0")/.."
if (($# < 1)); then
  echo "usage: $0 TARGET [SECONDS] [libFuzzer options...]" >&2
  echo "targets: $(cd tests/fuzz && ls -- *_fuzz.cpp | sed 's/_fuzz\.cpp$//' | tr '\n' ' ')" >&2
  exit 2
fi
target=$1
seconds=${2:-60}
shift $(($# < 2 ? $# : 2))
if [ ! -f "tests/fuzz/${target}_fuzz.cpp" ]; then
  echo "no fuzz target $target (tests/fuzz/${target}_fuzz.cpp)" >&2
  exit 2
fi

dir=${QS_FUZZ_BUILD_DIR:-build/fuzz}
cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQS_BUILD_FUZZERS=ON -DQS_SANITIZE=address,undefined -DQS_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$dir" -j"$(nproc)" --target "fuzz_$target"

work=$dir/fuzz-runs/$target
mkdir -p "$work/corpus" "$work/crashes"
for seed in "tests/fuzz/$target/seeds/"*; do
  [ -e "$work/corpus/${seed##*/}" ] || cp "$seed" "$work/corpus/"
done
# The targets that write files do it in a folder of their own under $TMPDIR; memory
# is faster than a disk for that.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
exec "$dir/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
  -artifact_prefix="$work/crashes/" "$@" "$work/corpus"
