#!/usr/bin/env bash
# Starts the built program against the emulated panel with the sample as its
# project, so that the whole road runs without a panel: `make emulated`.
#
#   tools/emulated.sh [build dir]
#
# The build's program directory is also its state directory: the scenario of
# the sample's panel (tools/panel-emu/sample043.ini) is put there as
# panel043.ini, and its settings get the 043 panel and the sample
# (data/demo043.orv) as the last project. The program then binds
# libserlink-emu.so in place of the serial link library.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
progdir=$build/src/gui
serlink=$build/tools/panel-emu/libserlink-emu.so

for built in "$progdir/orvtool" "$serlink" "$progdir/CFG/ORV/ORVPRO.INI" "$progdir/data/demo043.orv"; do
  if [[ ! -e $built ]]; then
    echo "emulated: $built is not built (make emulated builds it)" >&2
    exit 1
  fi
done

scenario=$progdir/panel043.ini
cp "$here/panel-emu/sample043.ini" "$scenario"
ini=$progdir/CFG/ORV/ORVPRO.INI
. "$here/sample-project.sh"
sample_as_last_project "$ini" "$progdir/data/demo043.orv" ||
  { echo "emulated: $ini has no [ENVIRONMENT] section" >&2; exit 1; }

echo "emulated: ORVTOOL_SERLINK=$serlink"
echo "emulated: ORVTOOL_PANEL_EMU=$scenario"
ORVTOOL_SERLINK=$serlink ORVTOOL_PANEL_EMU=$scenario exec "$progdir/orvtool"
