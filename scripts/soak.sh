#!/usr/bin/env bash
# Long games under the sanitizers: builds the sanitizer configuration and
# plays GAMES random worlds of the sample game (default 50), each saved at a
# random turn and played on for TURNS turns (default 1000) both in memory and
# from a fresh load of the file; the two transcripts must be the same. The
# test suite plays 30 short ones; this is the same test, longer.
#   scripts/soak.sh [GAMES] [TURNS]
set -euo pipefail
cd "$(dirname "$0")/.."

games="${1:-50}"
turns="${2:-1000}"
if ! [[ "$games" =~ ^[1-9][0-9]*$ && "$turns" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/soak.sh [GAMES] [TURNS]" >&2
  exit 2
fi

scripts/deps.sh
cmake --preset asan >/dev/null
cmake --build --preset asan --target kvtest_tests
KVTEST_PLAY_ON_GAMES="$games" KVTEST_PLAY_ON_TURNS="$turns" \
  build/asan/bin/kvtest_tests --gtest_filter='PlayOn.*'
