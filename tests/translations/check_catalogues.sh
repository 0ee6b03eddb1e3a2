#!/usr/bin/env bash
# Fails while a catalogue is behind the sources: lupdate is run into copies of the catalogues and
# the copies must come out as they went in, with every message translated. A text new in the
# sources, one changed, one no longer used or one left unfinished each shows as a difference.
# Usage: check_catalogues.sh LUPDATE SOURCE_DIR
set -euo pipefail
lupdate=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for ts in "$src"/translations/sprungzib_*.ts; do
  name=$(basename "$ts")
  cp "$ts" "$work/$name"
  "$lupdate" -silent -no-obsolete -locations none -I "$src/src" "$src"/src/shell/*.cpp "$src"/src/shell/*.h \
    "$src"/src/session/*.cpp "$src"/src/session/*.h -ts "$work/$name"
  if ! diff -u "$ts" "$work/$name" >"$work/$name.diff"; then
    echo "$name is behind the sources (cmake --build BUILD --target update_translations, then translate):"
    cat "$work/$name.diff"
    status=1
  fi
  if grep -n 'type="unfinished"\|type="obsolete"\|type="vanished"' "$work/$name"; then
    echo "$name has messages not translated (above)."
    status=1
  fi
  if grep -n '<translation></translation>\|<translation/>' "$work/$name"; then
    echo "$name has empty translations (above)."
    status=1
  fi
done
exit $status
