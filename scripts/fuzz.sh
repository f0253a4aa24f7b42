#!/usr/bin/env bash
# Fuzzes the loaders and savers: builds the fuzz targets of fuzz/ with clang,
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer (build/fuzz),
# installing clang when it is missing, and runs each target for SECONDS
# (default 60) from its kept inputs. An input that makes a target fail (a
# crash, a broken round trip, a run of more than 10 seconds) is saved in
# fuzz/findings/TARGET/: keep it there with the fix, and the tests replay it
# for good.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [SECONDS]" >&2
  exit 2
fi

scripts/deps.sh clang
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

targets=(agent_block core tables characters_file kvdb_import)
# Documents are fed whole, as users write them: a definitions document is
# tens of kilobytes, and the kept reproducers go up to 200 KB. The other
# targets take the length their kept inputs give.
length_options_of() {
  case "$1" in
    kvdb_import) echo "-max_len=262144" ;;
  esac
}
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
findings=0
for target in "${targets[@]}"; do
  echo "fuzzing $target for $seconds s"
  mkdir -p "$work/$target" "fuzz/findings/$target"
  # New inputs go to a scratch corpus; the kept seeds stay as they are.
  if ! "build/fuzz/bin/kvn_fuzz_$target" -max_total_time="$seconds" -timeout=10 \
      $(length_options_of "$target") \
      -artifact_prefix="fuzz/findings/$target/" -print_final_stats=1 \
      "$work/$target" "fuzz/corpus/$target" >"$work/$target.log" 2>&1; then
    findings=$((findings + 1))
    grep -E "^(==[0-9]+==ERROR|SUMMARY|broken:|artifact_prefix|Test unit written)" \
      "$work/$target.log" || tail -n 20 "$work/$target.log"
  fi
  grep -E "^stat::number_of_executed_units" "$work/$target.log" || true
done

echo "${#targets[@]} targets fuzzed for $seconds s each: $findings with a finding"
[ "$findings" -eq 0 ]
