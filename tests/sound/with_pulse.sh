#!/usr/bin/env bash
# Runs a sound test against a private PulseAudio server with a null sink, then checks from the
# server's side that the test's streams arrived, one at a time, and carried sound.
# Usage: with_pulse.sh TEST_BINARY [ARGS...]
set -euo pipefail
binary=$1
shift

work=$(mktemp -d)
# Private runtime and config folders: the server, its socket and cookie are ours alone.
export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
unset PULSE_SERVER
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir "$HOME"

server= watchers=()
cleanup() {
  local rc=$?
  for p in "${watchers[@]}"; do kill "$p" 2>/dev/null || true; done
  if [[ -n $server ]]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  if ((rc != 0)); then
    echo "--- server log"; cat "$work/pulse.log" 2>/dev/null || true
    echo "--- server events"; cat "$work/events.log" 2>/dev/null || true
    echo "--- streams seen"; cat "$work/inputs.log" 2>/dev/null || true
  fi
  rm -rf "$work"
  exit "$rc"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Not daemonised (-D): as a child of this script it is ended with it even if the test is killed.
pulseaudio --exit-idle-time=-1 -n --load="module-null-sink sink_name=nul" \
  --load="module-native-protocol-unix" --log-target=stderr 2>"$work/pulse.log" &
server=$!
for _ in $(seq 100); do
  pactl info >/dev/null 2>&1 && break
  kill -0 "$server" 2>/dev/null || fail "pulseaudio did not start"
  sleep 0.05
done
pactl info >/dev/null || fail "pulseaudio does not answer"

# Server events with the time each arrived (EPOCHREALTIME: the clock the test logs its cues on).
mkfifo "$work/events.fifo"
pactl subscribe >"$work/events.fifo" &
watchers+=($!)
while IFS= read -r line; do echo "$EPOCHREALTIME $line"; done <"$work/events.fifo" >"$work/events.log" &
watchers+=($!)
# What reaches the sink, as the null sink's monitor hears it.
parec -d nul.monitor --format=s16le --rate=22050 --channels=1 >"$work/capture.raw" 2>/dev/null &
watchers+=($!)
# The subscription is live once it reports a client coming and going.
for _ in $(seq 100); do
  pactl info >/dev/null
  grep -q "on client" "$work/events.log" && break
  sleep 0.05
done

QT_QPA_PLATFORM=offscreen ZIB_CUE_LOG=$work/cues.log "$binary" "$@" &
test_pid=$!
: >"$work/inputs.log"
while kill -0 "$test_pid" 2>/dev/null; do
  pactl list sink-inputs >>"$work/inputs.log" 2>/dev/null || true
  sleep 0.05
done
wait "$test_pid" || fail "the test itself failed"
sleep 0.2  # the last events reach the log

# The test's own streams, each with its sample format; both of its files must have arrived.
ours=$(awk -v pid="\"$test_pid\"" '
  /^Sink Input #/ { id = $3 }
  $1 == "Sample" && NF == 5 { format[id] = $3 " " $4 " " $5 }  # pactl: the sample format line
  /application.process.id = / && $3 == pid { mine[id] = 1 }
  END { for (i in mine) print i, format[i] }' "$work/inputs.log" | sort -u)
echo "streams from the test (id, format):"
echo "$ours"
grep -q "s16le 1ch 22050Hz" <<<"$ours" || fail "no 22050 Hz stream from the test reached the server"
grep -q "s16le 1ch 11025Hz" <<<"$ours" || fail "no 11025 Hz stream from the test reached the server"

# One sound at a time: a new cue's stream opens only after the old one is gone.
read -r opened most < <(awk '
  /Event .new. on sink-input/ { live++; opened++; if (live > most) most = live }
  /Event .remove. on sink-input/ { live-- }
  END { print opened + 0, most + 0 }' "$work/events.log")
echo "streams opened: $opened, most at once: $most"
((opened >= 3)) || fail "expected a stream for each of the three cues played, saw $opened"
((most == 1)) || fail "$most streams played at once; a new cue must cut off the old"

# From each cue to its stream appearing on the server.
while read -r label at; do
  awk -v label="$label" -v at="$at" '
    /Event .new. on sink-input/ && $1 * 1e6 >= at { printf "%s cue: stream on the server after %.1f ms\n", label, ($1 * 1e6 - at) / 1000; found = 1; exit }
    END { if (!found) { print label " cue: no stream followed"; exit 1 } }' "$work/events.log" ||
    fail "no stream after the $label cue"
done <"$work/cues.log"

# The tones (amplitude half of full scale) must be heard at the sink, not silence.
peak=$(od -An -v -td2 -w2 "$work/capture.raw" | awk '{ v = $1 < 0 ? -$1 : $1; if (v > p) p = v } END { print p + 0 }')
echo "loudest sample at the sink: $peak of 32767"
((peak > 8000)) || fail "the sink heard no sound"
echo "PASS"
