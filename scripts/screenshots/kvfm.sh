# kvfm on the sample game's tables: the mind-set list and the form of one
# mind set, then the form of a goal that includes a criterion, the form of an
# action, the strategies list narrowed by its filter, the form of a strategy
# with a step inserted before its first one, and the database overview. The
# editor works on a copy, so the scene never changes the tables kvtest uses.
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
xdotool key --window "$frame" Escape   # leaves the form unchanged
# In a list, Alt and a letter are the list's own (Alt+D its Delete): the
# next lists are opened from the toolbar.

toolbar_button() { xdotool mousemove --window "$frame" "$1" 37 click 1; }
toolbar_button 112   # Goals
sleep 1
xdotool key --window "$frame" Down Down Return   # the third goal, Change
sleep 1
shoot kvfm-goal "$frame"
xdotool key --window "$frame" Escape

toolbar_button 143   # Actions
sleep 1
xdotool key --window "$frame" ctrl+End Up Up Up Return   # Tease, Change
sleep 1
shoot kvfm-action "$frame"
xdotool key --window "$frame" Escape

toolbar_button 173   # Strategies
sleep 1
xdotool key --window "$frame" ctrl+f
xdotool type --window "$frame" "ga"   # the gangs
sleep 1
shoot kvfm-list "$frame"
xdotool key --window "$frame" ctrl+a
xdotool type --window "$frame" "lift"
xdotool key --window "$frame" Return   # Lift, Change
sleep 1
xdotool key --window "$frame" alt+i   # Insert Before the first step
sleep 1
xdotool key --window "$frame" ctrl+f
xdotool type --window "$frame" "give"
xdotool key --window "$frame" Return   # Give, Select
sleep 1
shoot kvfm-strategy "$frame"
xdotool key --window "$frame" Escape   # leaves the strategy as it was
sleep 0.5

toolbar_button 18   # Database Overview
sleep 1
xdotool type --window "$frame" "Item"   # to the goal whose strategies jump
sleep 1
shoot kvfm-overview "$frame"

kill "$kvfm_pid"
wait "$kvfm_pid" 2>/dev/null || true
rm -rf "$tables"
