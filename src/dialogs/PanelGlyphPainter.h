// Draws characters the way the panel shows them: from the panel font's own
// raster glyphs, grown by whole pixels or to a height, never from a system
// font.
#pragma once

#include <QColor>
#include <QRect>
#include <QSize>

class QPainter;

namespace orv {

class CFon;
struct TSZeichenInfo;

// Holds no font: callers pass the frame's current screen font at each paint,
// so loading or unloading a font never leaves a painter pointing at freed
// glyphs. A null font, or a code without a glyph, draws nothing.
class CPanelGlyphPainter {
public:
    // The whole-pixel factor by which a raster font reaches a requested
    // pixel height; at least 1 so a small cell still shows the glyph.
    static int ScaleForHeight(const CFon* font, int pixelHeight);

    // The glyph's extent at factor s; empty when there is nothing to draw.
    static QSize GlyphSize(const CFon* font, unsigned code, int s);

    // Each lit pixel becomes an s × s square, the row byte's leftmost pixel
    // in bit 7, the pixels past the eighth from the second byte column; the
    // glyph is centred in `cell`.
    static void DrawGlyph(QPainter& painter, const CFon* font, unsigned code, const QRect& cell, int s,
                          const QColor& colour);

    // The glyph grown or shrunk to a pixel height that need not be a whole
    // multiple of the font's: its width in proportion, truncated, at least
    // one pixel; empty when there is nothing to draw.
    static QSize GlyphSizeAtHeight(const CFon* font, unsigned code, int pixelHeight);
    // Each screen pixel takes the font pixel it falls on (nearest
    // neighbour), so the glyph stays sharp; centred in `cell`.
    static void DrawGlyphAtHeight(QPainter& painter, const CFon* font, unsigned code, const QRect& cell,
                                  int pixelHeight, const QColor& colour);

private:
    static void DrawScaled(QPainter& painter, const TSZeichenInfo& glyph, int rows, const QRect& cell,
                           const QSize& size, const QColor& colour);
};

} // namespace orv
