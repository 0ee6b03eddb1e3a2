#!/bin/sh
# The solver on the large boards of bench/boards: builds their level texts into one board file
# with zibtool, times every level in Auto and Any (processor time, memory, states), and replays
# every solution found with zibtool trace: its last key, and no key before, completes the level.
#   bench/large_boards.sh [BUILD_DIR]   (default: build; zibtool and solver_bench built there)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
zibtool=$build/game/zibtool
board=$build/bench/LARGE.BRD
keys=$build/bench/large-keys.txt
"$zibtool" build "$here/boards" -o "$board" >/dev/null
status=0
"$build/bench/solver_bench" --boards "$board" "$keys" || status=1
while read -r mode level solution; do
  trace=$("$zibtool" trace "$board" "$level" "$solution")
  completions=$(printf '%s\n' "$trace" | grep -c '\["password"' || true)
  if [ "$completions" = 1 ] && printf '%s\n' "$trace" | tail -n 1 | grep -q '\["password"'; then
    echo "level $level, $mode: zibtool trace completes it with the last of its ${#solution} keys"
  else
    echo "level $level, $mode: zibtool trace does NOT complete it with its keys" >&2
    status=1
  fi
done <"$keys"
exit $status
