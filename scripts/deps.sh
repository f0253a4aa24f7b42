#!/usr/bin/env bash
# Installs whatever the project needs and the machine lacks (Debian packages).
#   scripts/deps.sh          what building and testing need
#   scripts/deps.sh clang    and clang with its sanitizer and libFuzzer runtimes
#   scripts/deps.sh screenshots  and Chromium, which pictures the documentation site
set -euo pipefail

packages=(
  g++ clang cmake ninja-build pkg-config doxygen dpkg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libcli11-dev help2man
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev fonts-dejavu-core
  xvfb xauth xdotool imagemagick
  python3 python3-jsonschema python3-dev python3-pybind11 pybind11-dev python3-pytest
  python3-matplotlib
)
if [ "${1:-}" = clang ]; then
  packages+=(clang libclang-rt-dev)
fi
if [ "${1:-}" = screenshots ]; then
  packages+=(chromium)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
