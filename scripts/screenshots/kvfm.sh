# kvfm on the sample game's tables, with the mind-set list and the form of
# one mind set open. The editor works on a copy, so the scene never changes
# the tables kvtest uses.
tables="$(mktemp -d)"
cp "$BIN"/kv*.db "$tables"/
"$BIN/kvfm" "$tables" &
kvfm_pid=$!

about="$(wait_for_window "About Korvane KV Data Manager")"
shoot kvfm-about "$about"
xdotool mousemove --window "$about" 40 40 click 1

frame="$(wait_for_window "Korvane Behavior Engine Data Manager")"
xdotool windowsize --sync "$frame" 1200 760
xdotool windowfocus --sync "$frame"
xdotool key --window "$frame" alt+d m   # Database, Mindsets...
sleep 1
xdotool key --window "$frame" Down Return   # the second mind set, Change
sleep 1
shoot kvfm "$frame"

kill "$kvfm_pid"
wait "$kvfm_pid" 2>/dev/null || true
rm -rf "$tables"
