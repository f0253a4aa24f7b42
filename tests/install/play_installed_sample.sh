#!/usr/bin/env bash
# Plays the installed sample village for three turns in an installed kvtest,
# which has no tables beside it and so reads the installed sample game's, and
# whose interaction functions the engine still finds among its exports.
#   play_installed_sample.sh KVTEST SAMPLE_DIR
set -euo pipefail
kvtest=$1 sample=$2
output=$("$kvtest" --console --load "$sample/village.kvn" --turns 3 --answers no --clock 1000)
turns=$(grep -c '^+ Time passes... Event' <<<"$output" || true)
if [ "$turns" != 3 ] || ! grep -q ' thinks:' <<<"$output" ||
  grep -q 'is not linked to' <<<"$output"; then
  printf 'the installed kvtest did not play three turns of the sample village:\n%s\n' "$output"
  exit 1
fi
echo "kvtest: the installed sample village plays three turns"
