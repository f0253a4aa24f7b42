#!/usr/bin/env bash
# Installs the engine, the sample game and the Python package of a build into
# a fresh prefix with `cmake --install` and plays the village from there, with
# nothing of the build tree on Python's path.
#   check_installed_package.sh BUILD_DIR PYTHON SITE_DIR
set -euo pipefail
build=$1 python=$2 site=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
for component in runtime sample python; do
  cmake --install "$build" --prefix "$prefix" --component "$component" >/dev/null
done
cd "$work"
PYTHONPATH="$prefix/$site" "$python" -c '
import kvn, sys
assert kvn.__file__.startswith(sys.argv[1]), kvn.__file__
world = kvn.World(kvn.Definitions.sample(), clock=1000, answers="random", seed=2)
world.load(kvn.sample_world("village"))
world.run(20)
assert len(world.transcript) > 100
print("1 passed, 0 failed")
' "$prefix"
