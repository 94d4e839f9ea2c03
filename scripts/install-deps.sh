#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; asks apt only for what
# is missing. Runs as root (or through sudo where it exists).
set -euo pipefail

packages=(
  cmake make pkg-config g++-12
  libgtest-dev libgmock-dev libbenchmark-dev
  libicu-dev libplist-dev duktape-dev libuv1-dev nlohmann-json3-dev liburiparser-dev uuid-dev
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$package")
  fi
done
((${#missing[@]} == 0)) && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
