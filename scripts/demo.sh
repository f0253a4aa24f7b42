#!/usr/bin/env bash
# Installs what is missing, builds the debugger with the sample game and runs
# the sample village for twenty turns: its characters look at one another,
# take up plans, fight, steal, threaten, trade and gather a gang. The
# debugger's questions (who wins a fight, who joins the gang) are answered at
# random from a fixed seed, and the engine's clock is fixed, so every run
# tells the same story.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target kvtest
./build/default/bin/kvtest --console --script data/sample/village.kvs --turns 20 \
  --answers random --seed 2 --clock 1000
