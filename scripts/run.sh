#!/usr/bin/env bash
# Builds the app and starts it on the sample package, with its container (user
# defaults, documents) under build/run/container. Arguments go to the app, e.g.
#   bash scripts/run.sh --open-url quillstep:///settings
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build/run -DQS_BUILD_TESTS=OFF -DQS_BUILD_BENCHMARKS=OFF
mkdir -p build/run/container
export CFFIXED_USER_HOME="$PWD/build/run/container"
exec build/run/Quillstep.app/Quillstep "$@"
