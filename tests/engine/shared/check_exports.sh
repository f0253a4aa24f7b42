#!/usr/bin/env bash
# Compares what the engine library exports with the documented interface:
# every name and signature, nothing more, nothing less. Instances of the
# standard library's templates (some compilers export those the library
# uses, since the standard library declares them visible) are not ours.
set -euo pipefail
library=$1
expected=$2
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
nm -DC --defined-only "$library" |
  cut -d' ' -f3- |
  grep -v -e '^std::' -e 'std::__' -e '^__' -e '^typeinfo' -e '^vtable' -e '^_init$' -e '^_fini$' \
    -e '^_end$' -e '^_edata$' -e '^operator' |
  grep -v -E '[ *&]std::[^(]*\(' |
  LC_ALL=C sort -u >"$actual"
if ! diff -u "$expected" "$actual"; then
  echo "the exported interface differs from $expected (- expected, + exported)"
  exit 1
fi
echo "1 passed, 0 failed"
