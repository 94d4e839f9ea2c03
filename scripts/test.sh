#!/usr/bin/env bash
# Builds and runs every test: the whole suite in a plain build and again under
# AddressSanitizer + UndefinedBehaviorSanitizer, then the programs whose code
# crosses threads under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(( $(nproc) * 2 ))
run_suite() {
  local dir=$1
  shift
  ctest --test-dir "$dir" --output-on-failure --timeout 300 -j"$jobs" "$@"
}

bash scripts/build.sh build/asan -DQS_SANITIZE=address,undefined -DQS_BUILD_BENCHMARKS=OFF
run_suite build/asan

threaded="dispatch_tests modules_tests app_tests foundation_tests"
bash scripts/build.sh build/tsan -DQS_SANITIZE=thread -DQS_BUILD_BENCHMARKS=OFF -- $threaded
run_suite build/tsan -L "${threaded// /|}"

bash scripts/build.sh build/test
run_suite build/test
