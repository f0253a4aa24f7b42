#!/usr/bin/env bash
# Installs a build into a temporary prefix with `cmake --install`, checks that
# the sample game, the examples and the documentation came with it, plays the
# installed sample game in the installed kvtest, and builds a host against
# the installed engine (build_host.sh).
#   check_installed_engine.sh BUILD_DIR CXX [FLAGS]
set -euo pipefail
build=$1 compiler=$2 flags=${3:-}
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in include/kvn.h share/kvn/sample/kvgoals.db share/kvn/sample/village.kvn \
  share/doc/kvn/examples/CMakeLists.txt share/doc/kvn/html/index.html \
  share/man/man1/kvtest.1.gz; do
  [ -e "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
"$here/play_installed_sample.sh" "$prefix/bin/kvtest" "$prefix/share/kvn/sample"
"$here/build_host.sh" "$prefix" "$prefix/share/kvn/sample" "$compiler" "$flags"
