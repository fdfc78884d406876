// Lays out the picture of a panel's front in bitmap pixels and scales it as
// the display area is scaled, so the display always sits in its window.
#include "workspace/views/DspPanelPicture.h"

#include <algorithm>

namespace orv {

namespace {

// The window's frame around the display and the key row's place, in shares
// of the display height and of the housing below the window.
constexpr double kPanelWindowFrame = 0.15;
constexpr double kPanelKeyRowTop = 0.2;
constexpr double kPanelKeyHeightOfBelow = 0.25;
constexpr double kPanelKeyWidthOfPitch = 0.8;
constexpr double kPanelLabelOfKey = 0.4;

} // namespace

DspPanelPicture BuildDspPanelPicture(const CDspGeometry& geo)
{
    DspPanelPicture pic;
    if (!geo.HasPanel())
        return pic;
    const DevRecord& dev = geo.Dev();
    pic.housing = geo.PanelRect();
    pic.housingRadius = geo.Px(std::min(dev.pictureWidth, dev.pictureHeight) * 0.04);
    const double frame = std::max(4.0, dev.displayHeight * kPanelWindowFrame);
    const double left = dev.displayLeft - frame;
    const double right = static_cast<double>(dev.displayLeft) + dev.displayWidth + frame;
    const double bottom = static_cast<double>(dev.displayTop) + dev.displayHeight + frame;
    pic.window = {geo.Px(left), geo.Px(dev.displayTop - frame), geo.Px(right), geo.Px(bottom)};
    pic.windowRadius = geo.Px(frame * 0.5);

    const int count = dev.softkeyCount;
    const double below = dev.pictureHeight - bottom;
    if (count < 1 || below <= 0 || right <= left)
        return pic;
    const double pitch = (right - left) / count;
    const double width = pitch * kPanelKeyWidthOfPitch;
    const double height = std::min(width * 0.8, below * kPanelKeyHeightOfBelow);
    const double top = bottom + below * kPanelKeyRowTop;
    // Keys narrower than two pixels on the screen would merge into a bar.
    if (geo.Px(width) < 2 || geo.Px(height) < 2)
        return pic;
    for (int i = 0; i < count; ++i) {
        const double x = left + i * pitch + (pitch - width) / 2;
        pic.keys.push_back({geo.Px(x), geo.Px(top), geo.Px(x + width), geo.Px(top + height)});
    }
    pic.keyRadius = geo.Px(height * 0.2);
    pic.labelHeight = geo.Px(height * kPanelLabelOfKey);
    return pic;
}

} // namespace orv
