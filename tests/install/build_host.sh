#!/usr/bin/env bash
# Builds the example host installed with the development files against an
# installed engine, as a game's build would, and runs it on the sample game:
# once through find_package(kvn), once through pkg-config with the run path
# the README gives. Both builds are warning-free, and both hosts play until
# their beings are restored with their plans.
#   build_host.sh PREFIX DEFINITIONS_DIR CXX [FLAGS]
# FLAGS are compiler and linker flags the host needs to use the library as
# built (the sanitizers of a sanitized build).
set -euo pipefail
prefix=$1 definitions=$2 compiler=$3 flags=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
examples=$prefix/share/doc/kvn/examples
warnings="-Wall -Wextra -Wpedantic -Werror"

# play HOW PROGRAM: runs a host on the sample game and checks how it ends.
play() {
  local output
  output=$("$2" "$definitions")
  if ! grep -q "plan: Gang up" <<<"${output#*restored:}"; then
    printf 'the host built through %s did not play as expected:\n%s\n' "$1" "$output"
    exit 1
  fi
  echo "$1: the example host plays the sample game"
}

cmake -S "$examples" -B "$work/by-cmake" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_CXX_FLAGS="$warnings $flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$work/by-cmake" >/dev/null
play find_package "$work/by-cmake/kvn_example_host"

export PKG_CONFIG_PATH
PKG_CONFIG_PATH=$(dirname "$(find "$prefix" -name kvn.pc)")
# shellcheck disable=SC2046,SC2086
"$compiler" $flags $warnings "$examples/example_host.cpp" -o "$work/by-pkg-config" -rdynamic \
  $(pkg-config --cflags --libs kvn) -Wl,-rpath,"$(pkg-config --variable=libdir kvn)"
play pkg-config "$work/by-pkg-config"
