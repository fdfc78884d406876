#!/usr/bin/env bash
# Starts the built program against the emulated panel with the sample as its
# project, so that the whole road runs without a panel: `make emulated`.
#
#   tools/emulated.sh [build dir]
#
# The program runs on a program directory of its own, build/emulated/, which
# is also its state directory, so that the build's own settings (which the
# tests copy as the shipped ones) stay as they are. Each start lays it out
# anew from the build's program directory: CFG/ORV/, startsel.db, the
# simulation library and the sample (data/demo043.orv, copied only while no
# file of that name is there) as the last project on the 043 panel, with the
# scenario of that panel (tools/panel-emu/sample043.ini) as panel043.ini.
# The program then binds libserlink-emu.so in place of the serial link
# library.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
progdir=$build/src/gui
serlink=$build/tools/panel-emu/libserlink-emu.so
home=$build/emulated

for built in "$progdir/orvtool" "$serlink" "$progdir/CFG/ORV/ORVPRO.INI" "$progdir/startsel.db" \
             "$progdir/data/demo043.orv"; do
  if [[ ! -e $built ]]; then
    echo "emulated: $built is not built (make emulated builds it)" >&2
    exit 1
  fi
done

mkdir -p "$home/data"
rm -rf "$home/CFG"
cp -a "$progdir/CFG" "$progdir/startsel.db" "$home/"
# A project the user saved under the sample's name is the user's work.
if [[ ! -e $home/data/demo043.orv ]]; then cp "$progdir/data/demo043.orv" "$home/data/"; fi
if [[ -e $progdir/libemul.so ]]; then cp "$progdir/libemul.so" "$home/"; fi
scenario=$home/panel043.ini
cp "$here/panel-emu/sample043.ini" "$scenario"
ini=$home/CFG/ORV/ORVPRO.INI
. "$here/sample-project.sh"
sample_as_last_project "$ini" "$home/data/demo043.orv" ||
  { echo "emulated: $ini has no [ENVIRONMENT] section" >&2; exit 1; }

echo "emulated: ORVTOOL_HOME=$home"
echo "emulated: ORVTOOL_SERLINK=$serlink"
echo "emulated: ORVTOOL_PANEL_EMU=$scenario"
ORVTOOL_HOME=$home ORVTOOL_SERLINK=$serlink ORVTOOL_PANEL_EMU=$scenario exec "$progdir/orvtool"
