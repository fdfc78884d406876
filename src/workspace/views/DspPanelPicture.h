// The display editor's own picture of a panel's front, laid out from the
// device record alone: housing, display window and the softkey row.
#pragma once

#include "workspace/views/DspGeometry.h"

#include <vector>

namespace orv {

struct DspPanelPicture {
    // The housing fills the panel picture's rectangle.
    DspRect housing;
    int housingRadius = 0;
    // The dark window the display sits in.
    DspRect window;
    int windowRadius = 0;
    // The softkeys F1 ... Fn from the left, one row below the window.
    std::vector<DspRect> keys;
    int keyRadius = 0;
    // The pixel height of the keys' labels.
    int labelHeight = 0;
};

// Nothing without a panel to scale; no keys where the record gives none or
// too many to show.
DspPanelPicture BuildDspPanelPicture(const CDspGeometry& geo);

} // namespace orv
