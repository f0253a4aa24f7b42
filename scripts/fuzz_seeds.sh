#!/usr/bin/env bash
# Makes the seed corpora in fuzz/corpus from the sample game: its tables and
# definitions document, and characters files of its worlds, as their scripts
# make them and in the middle of their stories, with the save block and the
# core of every character. The inputs fuzzers found stay in fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target kvtest kvn_fuzz_seeds
bin=build/default/bin
worlds="$(mktemp -d)"
trap 'rm -rf "$worlds"' EXIT
for world in village market; do
  cp "data/sample/$world.kvn" "$worlds/"
  for turns in 5 12; do
    "$bin/kvtest" --console --script "data/sample/$world.kvs" --turns "$turns" \
      --answers random --seed 2 --clock 1000 --save "$worlds/$world-after-$turns-turns.kvn" >/dev/null
  done
done
"$bin/kvn_fuzz_seeds" fuzz/corpus "$worlds"/*.kvn
