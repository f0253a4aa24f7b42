# kvtest: the main window after a few turns of the sample village with
# Mira's decisions, Why Not? for Mira and Brug, the messages grouped by turn,
# the character sheet and the relationships two turns later, and the
# player-character window directing one of its characters. Sourced by
# scripts/screenshots.sh ($BIN, $IMAGES, wait_for_window, shoot).

kvtest_title="^Korvane Behavior Engine Debugger$"
kvtest_questions="^(Lethal Attack|Non-Lethal Attack|Attack|Candidate to party)$"

# kvtest_start WORLD: starts kvtest on a characters file with the clock fixed
# and closes the about box it opens with.
kvtest_start() {
  "$BIN/kvtest" --clock 1000 "$1" &
  kvtest_pid=$!
  xdotool windowfocus --sync "$(wait_for_window "^About Korvane Behavior Engine Debugger$")" \
    key Return
  kvtest_main=$(wait_for_window "$kvtest_title")
}

# kvtest_answer: answers Yes (the default button) to every question until the
# turn has been quiet for a while.
kvtest_answer() {
  local quiet=0 box
  while [ "$quiet" -lt 4 ]; do
    sleep 0.5
    box=$(xdotool search --onlyvisible --name "$kvtest_questions" 2>/dev/null | head -n 1 || true)
    if [ -n "$box" ]; then
      xdotool windowfocus --sync "$box" key Return
      quiet=0
    else
      quiet=$((quiet + 1))
    fi
  done
}

kvtest_stop() {
  xdotool windowfocus --sync "$kvtest_main" key alt+x
  wait "$kvtest_pid" || true
}

# The village after three turns: Mira, who does nothing, chosen in the
# character panel; the Decisions panel shows her scan of the first turn.
kvtest_start "$BIN/village.kvn"
for turn in 1 2 3; do
  xdotool windowfocus --sync "$kvtest_main" key ctrl+n
  kvtest_answer
done
xdotool windowfocus --sync "$kvtest_main" key alt+a type M
xdotool key alt+t End
shoot kvtest_main "$kvtest_main"

# Why not Mira and Brug?
xdotool windowfocus --sync "$kvtest_main" key ctrl+w
kvtest_why=$(wait_for_window "^Why Not\?$")
xdotool windowfocus --sync "$kvtest_why" key alt+t type B
shoot kvtest_why "$kvtest_why"
xdotool windowfocus --sync "$kvtest_why" key Escape

# The messages grouped by turn and character, the idle scans hidden.
xdotool windowfocus --sync "$kvtest_main" key ctrl+g ctrl+h
shoot kvtest_messages "$kvtest_main"
xdotool windowfocus --sync "$kvtest_main" key ctrl+g ctrl+h

# Two turns more; then the sheet of Brug (the sheet starts at the first
# character, Grimnak, and Next moves on to the one after it) and the
# relationships of the village.
for turn in 4 5; do
  xdotool windowfocus --sync "$kvtest_main" key ctrl+n
  kvtest_answer
done
xdotool windowfocus --sync "$kvtest_main" key alt+e
sleep 0.5
xdotool key Return
kvtest_sheet=$(wait_for_window "^Character Sheet$")
xdotool windowfocus --sync "$kvtest_sheet" key alt+x
shoot kvtest_character_sheet "$kvtest_sheet"
xdotool key Escape
xdotool windowfocus --sync "$kvtest_main" key ctrl+r
shoot kvtest_relationships "$(wait_for_window "^Relationships$")"
kvtest_stop

# The thief Vex, handed to the user, threatens the merchant for her necklace.
kvtest_world=$(mktemp -d)
printf 'edit Vex pc=yes\n' >"$kvtest_world/pc.kvs"
"$BIN/kvtest" --console --load "$BIN/village.kvn" --script "$kvtest_world/pc.kvs" \
  --save "$kvtest_world/village.kvn" >/dev/null
kvtest_start "$kvtest_world/village.kvn"
xdotool windowfocus --sync "$kvtest_main" key ctrl+n
kvtest_player=$(wait_for_window "^Player Character - Vex$")
xdotool windowfocus --sync "$kvtest_player"
for choice in Threaten Mira 2 Give Mira 2; do
  xdotool type --delay 40 "$choice"
  xdotool key Tab
  sleep 0.5
done
shoot kvtest_player_character "$kvtest_player"
xdotool key alt+g
kvtest_answer
kvtest_stop
rm -rf "$kvtest_world"
