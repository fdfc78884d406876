// Raster glyphs of the panel font scaled by whole pixels, so a character looks
// on screen as it will on the panel.
#include "dialogs/PanelGlyphPainter.h"

#include "model/project/Fon.h"

#include <QPainter>

#include <algorithm>

namespace orv {

namespace {

// A glyph is drawn only with a real height and width the rows can hold: the
// loader refuses wider fonts, but the painter does not rely on it.
bool GlyphDrawable(const CFon* font, unsigned code, const TSZeichenInfo** info, int* rows)
{
    // A null font, or one without a header, refuses every code, so every public entry point
    // returns an empty size or draws nothing.
    if (font == nullptr || font->GetHeader() == nullptr)
        return false;
    const TSZeichenInfo* glyph = font->GetCharInfo(code);
    // Width 0 leaves nothing to draw. Each row has two bytes of eight pixels, rows and rows2, so a
    // width above 16 would reach pixels neither byte holds.
    if (glyph == nullptr || glyph->width == 0 || glyph->width > 16)
        return false;
    // Rows are clamped to kMaxGlyphRows, which keeps the row index DrawScaled computes below this
    // bound. A header height of 0 then refuses the glyph.
    const int height = std::min<int>(font->GetHeader()->dfPixHeight, kMaxGlyphRows);
    if (height <= 0)
        return false;
    *info = glyph;
    *rows = height;
    return true;
}

} // namespace

// The factor is truncated. A 40-pixel request with a 16-row font gives 2. A 10-pixel request gives
// 0, which is raised to 1.
int CPanelGlyphPainter::ScaleForHeight(const CFon* font, int pixelHeight)
{
    if (font == nullptr || font->GetHeader() == nullptr || font->GetHeader()->dfPixHeight == 0)
        return 1;
    return std::max(1, pixelHeight / static_cast<int>(font->GetHeader()->dfPixHeight));
}

QSize CPanelGlyphPainter::GlyphSize(const CFon* font, unsigned code, int s)
{
    const TSZeichenInfo* glyph = nullptr;
    int rows = 0;
    if (s < 1 || !GlyphDrawable(font, code, &glyph, &rows))
        return {};
    // Both sides grow by the same factor. For example, width 6, 12 rows and s 3 give 18 × 36.
    return {glyph->width * s, rows * s};
}

void CPanelGlyphPainter::DrawGlyph(QPainter& painter, const CFon* font, unsigned code, const QRect& cell, int s,
                                   const QColor& colour)
{
    const TSZeichenInfo* glyph = nullptr;
    int rows = 0;
    if (s < 1 || !GlyphDrawable(font, code, &glyph, &rows))
        return;
    DrawScaled(painter, *glyph, rows, cell, QSize(glyph->width * s, rows * s), colour);
}

QSize CPanelGlyphPainter::GlyphSizeAtHeight(const CFon* font, unsigned code, int pixelHeight)
{
    const TSZeichenInfo* glyph = nullptr;
    int rows = 0;
    if (pixelHeight < 1 || !GlyphDrawable(font, code, &glyph, &rows))
        return {};
    // Multiplying before dividing keeps the proportion. For example, width 6 with 12 rows at
    // height 20 gives 120 / 12 = 10, and a very narrow glyph still gets 1.
    return {std::max(1, glyph->width * pixelHeight / rows), pixelHeight};
}

void CPanelGlyphPainter::DrawGlyphAtHeight(QPainter& painter, const CFon* font, unsigned code, const QRect& cell,
                                           int pixelHeight, const QColor& colour)
{
    const TSZeichenInfo* glyph = nullptr;
    int rows = 0;
    if (pixelHeight < 1 || !GlyphDrawable(font, code, &glyph, &rows))
        return;
    // The size is taken from GlyphSizeAtHeight, so the drawn extent always matches what callers
    // measured. That call repeats the drawability check.
    DrawScaled(painter, *glyph, rows, cell, GlyphSizeAtHeight(font, code, pixelHeight), colour);
}

void CPanelGlyphPainter::DrawScaled(QPainter& painter, const TSZeichenInfo& glyph, int rows, const QRect& cell,
                                    const QSize& size, const QColor& colour)
{
    // The glyph is centred. When it is larger than the cell, the offsets go negative and it
    // overflows on both sides.
    const int left = cell.left() + (cell.width() - size.width()) / 2;
    const int top = cell.top() + (cell.height() - size.height()) / 2;
    for (int y = 0; y < size.height(); ++y) {
        // Nearest-neighbour row lookup. With 12 rows drawn 20 high, screen row 19 reads font row
        // 19 × 12 / 20 = 11, the last one.
        const auto row = static_cast<size_t>(y * rows / size.height());
        // Lit pixels of a screen row are filled as runs.
        int runStart = -1;
        // x runs one step past the width, and that step is never lit, so a run reaching the right
        // edge is still closed and filled.
        for (int x = 0; x <= size.width(); ++x) {
            bool lit = false;
            if (x < size.width()) {
                // The screen column is mapped back to a font pixel. Pixels 0–7 come from the first
                // byte and 8–15 from the second, with bit 7 leftmost in each.
                const int px = x * glyph.width / size.width();
                const uint8_t bits = px < 8 ? glyph.rows[row] : glyph.rows2[row];
                lit = (bits & (0x80 >> (px % 8))) != 0;
            }
            if (lit && runStart < 0)
                runStart = x;
            if (!lit && runStart >= 0) {
                // Each unbroken run of lit pixels becomes one rectangle, one pixel high, instead
                // of one fill per pixel.
                painter.fillRect(left + runStart, top + y, x - runStart, 1, colour);
                runStart = -1;
            }
        }
    }
}

} // namespace orv
