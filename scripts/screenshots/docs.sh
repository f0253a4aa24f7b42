# The first page of the documentation site, as a browser shows it.
# Sourced by scripts/screenshots.sh. CHROMIUM names another browser of the
# family.
chromium_flags=(--headless --disable-gpu --disable-quic --no-first-run
  --disable-background-networking --disable-component-update --disable-sync
  --hide-scrollbars --window-size=1280,860 --virtual-time-budget=5000)
# Chromium refuses to start as root with its sandbox.
if [ "$(id -u)" = 0 ]; then chromium_flags+=(--no-sandbox); fi
chromium_profile=$(mktemp -d)
"${CHROMIUM:-chromium}" "${chromium_flags[@]}" --user-data-dir="$chromium_profile" \
  --screenshot="$IMAGES/docs_site.png" "file://$PWD/build/default/docs/api/html/index.html" \
  2>/dev/null
rm -rf "$chromium_profile"
echo "docs/images/docs_site.png"
