#!/usr/bin/env bash
# Compiles the program of the README's "Using kvn in your game" exactly as it
# is written there, warning-free, and runs it on the sample game: it must
# start and one of its beings must take up a plan.
#   check_readme_host.sh README INCLUDE_DIR LIBRARY_DIR TABLES_DIR CXX [FLAGS]
set -euo pipefail
readme=$1 include=$2 library=$3 tables=$4 compiler=$5 flags=${6:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sed -n '/<!-- readme-host-begin -->/,/<!-- readme-host-end -->/p' "$readme" |
  sed '1,2d;$d' | sed '$d' >"$work/main.cpp"
[ -s "$work/main.cpp" ] || { echo "the README has no program between its markers"; exit 1; }
# shellcheck disable=SC2086
"$compiler" $flags -Wall -Wextra -Wpedantic -Werror "$work/main.cpp" -o "$work/game" -rdynamic \
  -I"$include" -L"$library" -lkvn -Wl,-rpath,"$library"
output=$("$work/game" "$tables")
grep -q "thinks: I think I'll try" <<<"$output" ||
  { printf 'the README program did not play as told:\n%s\n' "$output"; exit 1; }
echo "the README program compiles as written and plays the sample game"
