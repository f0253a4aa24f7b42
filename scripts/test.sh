#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer configuration and runs every
# test, then builds the engine alone with clang, as a game's build would.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake --preset asan
cmake --build --preset asan
ctest --preset asan
cmake --preset clang-engine
cmake --build --preset clang-engine
