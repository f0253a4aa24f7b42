#!/usr/bin/env bash
# Measures the engine side by side with the engine as it was before it was
# made fast (commit f272b1c): builds this tree's release configuration and
# that commit's libkvn.so in a temporary folder, then runs the one benchmark
# program against each library in turn, interleaved round by round, and
# prints the table (the fastest round of each, with the spread of the rounds).
#
#   scripts/bench.sh [--rounds N] [--quick] [--readme] [--baseline COMMIT]
#   scripts/bench.sh --digests      the seeded world's digests from both engines
#
# --quick leaves out the largest worlds; --readme also writes the table into
# README.md and the plot into docs/images/bench_turns.svg. The JSON output of
# every run is kept in build/default/bench/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

baseline=f272b1c
rounds=3
quick=0
readme=0
digests=0
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds=$2; shift ;;
    --quick) quick=1 ;;
    --readme) readme=1 ;;
    --baseline) baseline=$2; shift ;;
    --digests) digests=1 ;;
    *) echo "usage: scripts/bench.sh [--rounds N] [--quick] [--readme] [--baseline COMMIT] [--digests]" >&2
       exit 2 ;;
  esac
  shift
done

echo "== building this tree (release)" >&2
cmake --preset default >/dev/null
nice cmake --build --preset default --target kvn_benchmarks -j2 >/dev/null
program=$root/build/default/bin/kvn_benchmarks

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "== building the engine of $baseline in $work" >&2
mkdir -p "$work/src"
git archive "$baseline" | tar -x -C "$work/src"
cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKVN_BUILD_TESTS=OFF >/dev/null
nice cmake --build "$work/build" --target kvn -j2 >/dev/null
baseline_lib=$(dirname "$(find "$work/build" -name 'libkvn.so.0' | head -n 1)")

# The same program, with the baseline's library found first.
run_new() { "$program" "$@"; }
run_old() { LD_LIBRARY_PATH=$baseline_lib "$program" "$@"; }

if [ "$digests" = 1 ]; then
  echo "this tree:"; run_new --digests
  echo "$baseline:"; run_old --digests
  exit 0
fi

# Worlds of 3,000 characters are measured on this engine only: the old one
# takes minutes for each of their turns.
common='Turn/(solo|search)/(10|100|300|1000)/|SaveRestore/(100|1000)/|LoadTables|Attitude(Lookup|Insert|Update)/attitudes:(100|10000)/'
largest='Turn/(solo|search)/3000/|SaveRestore/3000/'
if [ "$quick" = 1 ]; then
  common='Turn/(solo|search)/(10|100|300)/|SaveRestore/100/|LoadTables|AttitudeLookup/attitudes:10000/'
  largest='Turn/search/1000/'
fi

out=$root/build/default/bench
rm -rf "$out"
mkdir -p "$out"
for round in $(seq 1 "$rounds"); do
  echo "== round $round of $rounds" >&2
  # The largest worlds in a process of their own: what they leave in the
  # heap would otherwise weigh on the smaller figures of this engine only.
  run_new --benchmark_filter="^($common)" --benchmark_out="$out/new-$round.json" \
    --benchmark_out_format=json >/dev/null
  run_new --benchmark_filter="^($largest)" --benchmark_out="$out/new-$round-largest.json" \
    --benchmark_out_format=json >/dev/null
  run_old --benchmark_filter="^($common)" --benchmark_out="$out/old-$round.json" \
    --benchmark_out_format=json >/dev/null
done

report_args=(--baseline "$baseline" --conditions "$(nproc) cores, $(uptime | sed 's/.*load average: /load /')")
if [ "$readme" = 1 ]; then
  report_args+=(--readme "$root/README.md" --plot "$root/docs/images/bench_turns.svg")
fi
python3 scripts/bench_report.py "${report_args[@]}" "$out"
