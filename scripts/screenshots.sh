#!/usr/bin/env bash
# Makes the pictures of the window programs and of the documentation site
# kept in docs/images: builds the release configuration, starts a virtual
# display, and runs every scene in scripts/screenshots/ (one file per program,
# and docs.sh). A scene starts its program, drives it as a user would (keys
# and clicks through xdotool) and grabs the windows it wants to show.
#   scripts/screenshots.sh            all scenes
#   scripts/screenshots.sh kvfm       the scenes of scripts/screenshots/kvfm.sh
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${KVN_SCREENSHOT_DISPLAY:-}" != 1 ]; then
  scripts/deps.sh screenshots
  cmake --preset default >/dev/null
  cmake --build --preset default
  KVN_SCREENSHOT_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1366x900x24" "$0" "$@"
fi

export BIN="$PWD/build/default/bin"
export IMAGES="$PWD/docs/images"
mkdir -p "$IMAGES"
# The scenes run with their own settings, never the user's.
XDG_CONFIG_HOME="$(mktemp -d)"
export XDG_CONFIG_HOME
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT

# wait_for_window TITLE: waits until a window whose title matches TITLE is
# shown and prints its id.
wait_for_window() {
  timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1
}

# shoot NAME [WINDOW]: grabs WINDOW (default: the whole screen) into
# docs/images/NAME.png once the program has painted.
shoot() {
  sleep 1
  import -window "${2:-root}" "$IMAGES/$1.png"
  echo "docs/images/$1.png"
}

scenes=(scripts/screenshots/*.sh)
if [ $# -gt 0 ]; then scenes=("${@/#/scripts/screenshots/}"); scenes=("${scenes[@]/%/.sh}"); fi
for scene in "${scenes[@]}"; do
  [ -e "$scene" ] || continue
  # shellcheck source=/dev/null
  source "$scene"
done
