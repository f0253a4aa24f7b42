#!/usr/bin/env bash
# Installs a build into a temporary prefix and builds and runs a host against
# the installed engine, first with find_package(kvn), then with pkg-config.
#   check_installed_engine.sh BUILD_DIR HOST_SOURCE HOST_PROJECT DEFINITIONS_DIR CXX [FLAGS]
# FLAGS are compiler and linker flags the host needs to use the library as
# built (the sanitizers of a sanitized build).
set -euo pipefail
build=$1 source=$2 project=$3 definitions=$4 compiler=$5 flags=${6:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null

cmake -S "$project" -B "$work/by-cmake" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$flags" -DHOST_SOURCE="$source" >/dev/null
cmake --build "$work/by-cmake" >/dev/null
printf 'find_package: '
"$work/by-cmake/host" "$definitions" | tr '\n' ' '
echo

export PKG_CONFIG_PATH
PKG_CONFIG_PATH=$(dirname "$(find "$prefix" -name kvn.pc)")
# shellcheck disable=SC2046,SC2086
"$compiler" $flags -Wall -Wextra -Wpedantic -Werror "$source" -o "$work/by-pkg-config" \
  $(pkg-config --cflags --libs kvn)
printf 'pkg-config: '
LD_LIBRARY_PATH=$(pkg-config --variable=libdir kvn) "$work/by-pkg-config" "$definitions" |
  tr '\n' ' '
echo
