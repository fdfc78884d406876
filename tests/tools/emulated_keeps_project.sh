#!/usr/bin/env bash
# `make emulated` twice on a build whose program only records its start: the
# sample is copied the first time, and a project the user saved under its
# name stays byte for byte the second time.
#
#   emulated_keeps_project.sh <source dir> <work dir>
set -euo pipefail

src=$1
work=$2
rm -rf "$work"
build=$work/build
gui=$build/src/gui
mkdir -p "$gui/CFG/ORV" "$gui/data" "$build/tools/panel-emu"
printf '#!/bin/sh\necho started >> "$ORVTOOL_HOME/starts"\n' > "$gui/orvtool"
chmod +x "$gui/orvtool"
: > "$build/tools/panel-emu/libserlink-emu.so"
: > "$gui/startsel.db"
printf '[ENVIRONMENT]\r\nORV=ORV706\r\n' > "$gui/CFG/ORV/ORVPRO.INI"
cp "$src/res/demo043.orv" "$gui/data/"
saved=$build/emulated/data/demo043.orv

fail() { echo "emulated_keeps_project: $*" >&2; exit 1; }

bash "$src/tools/emulated.sh" "$build" > /dev/null
cmp -s "$saved" "$src/res/demo043.orv" || fail "the first run did not copy the sample"
printf 'ORV043_PARAMETER, Q32r11000, DRV=5, SPS=33, DB=7, OFFS=0, LEN=256\r\n\r\nBEGIN\r\n\r\nEND\r\n' > "$saved"
cp "$saved" "$work/expected"
bash "$src/tools/emulated.sh" "$build" > /dev/null
cmp "$saved" "$work/expected" || fail "the second run replaced the saved project"
[[ $(wc -l < "$build/emulated/starts") -eq 2 ]] || fail "the program was not started twice"
