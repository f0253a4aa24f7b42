#!/usr/bin/env bash
# Configures a game that adds the engine as a subproject and checks that it
# gets the engine alone (no tests, tools or programs) and that none of the
# engine's compiler options reach the game's own code.
#   check_subproject.sh KVN_SOURCE HOST_SOURCE GAME_PROJECT
set -euo pipefail
source=$1 host=$2 project=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake -S "$project" -B "$work" -G Ninja -DKVN_SOURCE="$source" -DHOST_SOURCE="$host" >/dev/null
targets=$(ninja -C "$work" -t targets all)
for unwanted in kvn_engine_tests kvdb kvtest kvfm kvn_example_host; do
  if grep -q "^bin/$unwanted:" <<<"$targets"; then
    echo "the subproject builds $unwanted"
    exit 1
  fi
done
grep -q "libkvn.so" <<<"$targets" || { echo "the subproject does not build the engine"; exit 1; }

# One compile command per line: the game's own, and one of the engine's.
commands=$(tr -d '\n' <"$work/compile_commands.json" | sed 's/},/}\n/g')
game=$(grep -F "$host" <<<"$commands")
engine=$(grep -F "engine/foundation/errors.cpp" <<<"$commands")
grep -q -- "-Wall" <<<"$engine" || { echo "the engine's own options are missing"; exit 1; }
for option in -Wall -Wextra -Wpedantic -Werror -fsanitize -fno-gnu-unique; do
  if grep -q -- "$option" <<<"$game"; then
    echo "the engine's option $option reaches the game"
    exit 1
  fi
done
echo "the game gets the engine alone and none of its options"
