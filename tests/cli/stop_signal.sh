#!/bin/sh
# A headless run stopped by a signal: it exits with 128 + the signal's number and says so in one
# line, and completes what it writes: the WAV file's header holds its real sizes, the state dump
# is there, and so are the saves of the start-up.
#   stop_signal.sh GAME WORK_FOLDER SIGNAL_NAME EXPECTED_STATUS
set -u
game=$1 work=$2 signal=$3 expected=$4
rm -rf "$work"
mkdir -p "$work"
fail() { echo "stop_signal: $*" >&2; cat "$work/stderr" >&2; exit 1; }

"$game" --headless --seconds 100000 --quiet --data-dir "$work/data" --audio-out "$work/run.wav" \
  --dump-state "$work/state.json" --log "$work/log.txt" 2>"$work/stderr" &
pid=$!
# Well into the run: the outfit is saved 3 s of game time in.
tries=0
until grep -q '\[default, default\]' "$work/log.txt" 2>/dev/null; do
  tries=$((tries + 1))
  [ "$tries" -le 600 ] || { kill -KILL "$pid"; fail "the run did not get going"; }
  sleep 0.1
done
kill -"$signal" "$pid"
wait "$pid"
status=$?
[ "$status" -eq "$expected" ] || fail "exit status $status, expected $expected"
grep -qx "jaywalk: stopped by SIG$signal" "$work/stderr" || fail "no line saying so"

size=$(wc -c <"$work/run.wav")
riff=$(od -An -tu4 -j4 -N4 "$work/run.wav" | tr -d ' ')
data=$(od -An -tu4 -j40 -N4 "$work/run.wav" | tr -d ' ')
[ "$size" -gt 44 ] && [ "$riff" -eq $((size - 8)) ] && [ "$data" -eq $((size - 44)) ] ||
  fail "the WAV header says $riff and $data bytes of a $size-byte file"
grep -q '"gameState"' "$work/state.json" || fail "no state dump"
[ -f "$work/data/Char.fun" ] && [ -f "$work/data/prefs.json" ] || fail "the saves are missing"
