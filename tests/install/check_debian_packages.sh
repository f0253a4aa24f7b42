#!/usr/bin/env bash
# Makes the Debian packages of a build with cpack, checks what each holds and
# declares, unpacks them all into a clean root, plays the installed sample
# game in the unpacked kvtest and builds a host against the unpacked
# development package (build_host.sh).
#   check_debian_packages.sh BUILD_DIR VERSION CXX [FLAGS]
set -euo pipefail
build=$1 version=$2 compiler=$3 flags=${4:-}
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "packages: $*"
  exit 1
}

# Uncompressed: what is checked is the packages' content, not xz's speed.
cpack --config "$build/CPackConfig.cmake" -B "$work/packages" \
  -D CPACK_DEBIAN_COMPRESSION_TYPE=none >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
arch=$(dpkg --print-architecture)

# package NAME ARCH: the file of a package, which must have been made.
package() {
  local file=$work/packages/${1}_${version}_$2.deb
  [ -f "$file" ] || fail "$1 was not made (made: $(ls "$work/packages"))"
  echo "$file"
}

# holds NAME ARCH PATH...: the package holds each path (under /usr).
holds() {
  local name=$1 file
  file=$(package "$1" "$2")
  shift 2
  local listing
  listing=$(dpkg-deb -c "$file" | awk '{print $6}')
  for path in "$@"; do
    grep -qx "./usr/$path" <<<"$listing" || fail "$name does not hold /usr/$path"
  done
}

# declares NAME ARCH FIELD PATTERN [!]: a control field matches (or, with !,
# does not match) the extended regular expression.
declares() {
  local value
  value=$(dpkg-deb -f "$(package "$1" "$2")" "$3")
  if [ "${5:-}" = "!" ]; then
    ! grep -qE "$4" <<<"$value" || fail "$1's $3 ($value) should not match $4"
  else
    grep -qE "$4" <<<"$value" || fail "$1's $3 ($value) does not match $4"
  fi
}

docs=share/doc/kvn
holds libkvn0 "$arch" lib/libkvn.so.0 "lib/libkvn.so.$version" share/doc/libkvn0/copyright
holds libkvn-dev "$arch" include/kvn.h lib/libkvn.so lib/cmake/kvn/kvnConfig.cmake \
  lib/cmake/kvn/kvnTargets.cmake lib/pkgconfig/kvn.pc "$docs/examples/CMakeLists.txt" \
  "$docs/examples/example_host.cpp"
for program in kvtest kvfm; do
  holds "$program" "$arch" "bin/$program" "share/man/man1/$program.1.gz" \
    "share/applications/$program.desktop" "share/icons/hicolor/scalable/apps/$program.svg" \
    "share/doc/$program/copyright"
done
holds kvfm "$arch" "$docs/editor.md"
holds kvdb "$arch" bin/kvdb share/man/man1/kvdb.1.gz
holds kvn-sample-game all share/kvn/sample/kvparam.db share/kvn/sample/kvgoals.db \
  share/kvn/sample/kvact.db share/kvn/sample/kvstr.db share/kvn/sample/kvminds.db \
  share/kvn/sample/village.kvn share/kvn/sample/market.kvn share/kvn/sample/definitions.json
holds kvn-doc all "$docs/html/index.html" "$docs/html/programmers_guide.html" \
  "$docs/html/designers_guide.html" "$docs/LICENSE" "$docs/README.md" "$docs/CHANGELOG.md"

exact="\(= ${version//./\\.}\)"
declares libkvn0 "$arch" Version "^${version//./\\.}\$"
declares libkvn0 "$arch" Depends "libc6.*libstdc\+\+6|libstdc\+\+6.*libc6"
declares libkvn-dev "$arch" Depends "libkvn0 $exact"
declares kvtest "$arch" Depends "libkvn0 $exact"
declares kvtest "$arch" Depends "libqt6widgets6"
declares kvtest "$arch" Recommends "kvn-sample-game"
declares kvfm "$arch" Depends "libqt6widgets6"
declares kvfm "$arch" Depends "libkvn0" !
declares kvdb "$arch" Depends "libstdc\+\+6"
declares kvdb "$arch" Depends "libqt6|libkvn0" !

# dpkg refuses two packages that hold the same file.
shared=$(for file in "$work"/packages/*.deb; do dpkg-deb -c "$file" | awk '{print $6}'; done |
  grep -v '/$' | sort | uniq -d)
[ -z "$shared" ] || fail "files held by two packages: $shared"
echo "packages: $(ls "$work"/packages/*.deb | wc -l) checked"

root=$work/root
for file in "$work"/packages/*.deb; do dpkg-deb -x "$file" "$root"; done
[ "$("$root/usr/bin/kvtest" --version)" = "kvtest $version" ] || fail "kvtest --version"
"$here/play_installed_sample.sh" "$root/usr/bin/kvtest" "$root/usr/share/kvn/sample"
"$root/usr/bin/kvdb" check "$root/usr/share/kvn/sample" >/dev/null ||
  fail "kvdb check finds problems in the installed sample game"
"$here/build_host.sh" "$root/usr" "$root/usr/share/kvn/sample" "$compiler" "$flags"
