#!/bin/sh
# play_in_window.sh JAYWALK CLOSE_WINDOW: plays the game in a window under Xvfb, holding the
# pointer for 3 s, then closes the window through its close button. Passes when the game exits 0.
set -u
jaywalk=$1
closer=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '0.5 hold\n3.5 release\n' > "$work/hold.txt"
xvfb-run -a -n 181 -s "-screen 0 1280x1024x24 -noreset" sh -c '
  "$1" --data-dir "$2/data" --script "$2/hold.txt" --quiet &
  game=$!
  "$3" Jaywalk 4.5
  closed=$?
  wait $game
  status=$?
  echo "game exit $status, closer exit $closed"
  [ $closed -eq 0 ] && [ $status -eq 0 ]
' sh "$jaywalk" "$work" "$closer"
