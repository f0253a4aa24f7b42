#!/usr/bin/env bash
# Makes a release of the version the top CMakeLists.txt sets.
#   scripts/release.sh --check [CHANGELOG]   only checks that the version can be released:
#                                            the changelog (default CHANGELOG.md) names it
#                                            with a date as its newest release, and the
#                                            licence is there
#   scripts/release.sh                       the checks, every test (scripts/test.sh), then
#                                            the release build and its Debian packages in
#                                            build/default/packages
#   scripts/release.sh --tag                 all that, then tags the commit vVERSION
# The tag is made only from a clean work tree and only once per version.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=build
changelog=CHANGELOG.md
case "${1:-}" in
  --check) mode=check; changelog=${2:-CHANGELOG.md} ;;
  --tag) mode=tag ;;
  "") ;;
  *) echo "usage: scripts/release.sh [--check [CHANGELOG] | --tag]" >&2; exit 2 ;;
esac

fail() {
  echo "release: $*" >&2
  exit 1
}

version=$(sed -n 's/^project(kvn VERSION \([0-9][0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "CMakeLists.txt sets no version in its project() line"
[ -f LICENSE ] || fail "there is no LICENSE"
[ -f "$changelog" ] || fail "there is no $changelog"
newest=$(grep -m1 -E '^## \[[0-9]+\.[0-9]+\.[0-9]+\]' "$changelog" || true)
[ -n "$newest" ] || fail "$changelog names no release (a heading \"## [X.Y.Z] - YYYY-MM-DD\")"
if ! grep -qE "^## \[${version//./\\.}\] - [0-9]{4}-[0-9]{2}-[0-9]{2}\$" <<<"$newest"; then
  fail "the newest release $changelog names is \"$newest\", not \"## [$version] - YYYY-MM-DD\""
fi
echo "release: $version is named in $changelog"
[ "$mode" = check ] && exit 0

tag=v$version
if [ "$mode" = tag ]; then
  [ -z "$(git status --porcelain)" ] || fail "the work tree has changes that are not committed"
  ! git rev-parse -q --verify "refs/tags/$tag" >/dev/null || fail "$tag is tagged already"
fi

scripts/test.sh
cmake --preset default
cmake --build --preset default
(cd build/default && cpack -B packages)
ls build/default/packages/*.deb

if [ "$mode" = tag ]; then
  # The tag's message is the version's section of the changelog.
  notes=$(awk -v heading="$newest" '$0 == heading {on = 1; next} on && /^## \[/ {exit} on' \
    "$changelog")
  git tag -a "$tag" -m "kvn $version" -m "$notes"
  echo "release: tagged $tag; push it with: git push origin $tag"
else
  echo "release: $version is ready; scripts/release.sh --tag tags it"
fi
