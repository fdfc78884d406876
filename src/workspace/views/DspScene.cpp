// Turns the display editor's state into draw items, in the order they are
// painted: panel picture, display, paging boxes, then cells and variable boxes.
#include "workspace/views/DspScene.h"

#include "model/project/PrjVar.h"
#include "workspace/views/DspEdit.h"

namespace orv {

namespace {

constexpr int kTriangleInset = 3;

// The triangle inside the paging box shrunk on every side; its base on the
// edge opposite the way it points.
DspTriangle Pointing(const DspRect& box, bool up)
{
    const DspRect in{box.left + kTriangleInset, box.top + kTriangleInset, box.right - kTriangleInset,
                     box.bottom - kTriangleInset};
    // An upward triangle has its base on the inner bottom and its tip at the inner top. A box
    // spanning 10 to 30 both ways has an inner 13 to 27, so the base is at 27 from 13 to 27 and
    // the tip at (20, 13).
    return {up ? in.bottom : in.top, in.left, in.right, (in.left + in.right) / 2, up ? in.top : in.bottom};
}

} // namespace

DspScene BuildDspScene(const CDspGeometry& geo, const CDspEdit& edit, const DspSceneInput& in)
{
    DspScene scene;
    if (!geo.HasPanel())
        return scene;
    scene.panel = true;
    scene.picture = BuildDspPanelPicture(geo);
    scene.display = geo.DisplayRect();
    scene.displayRadius = geo.Px(5);
    // Without a loaded text, or on a record whose rows cannot be laid out, only the panel and the
    // display are drawn.
    if (!geo.HasText() || edit.LoadedText() == nullptr)
        return scene;
    scene.text = true;
    scene.glyphHeight = geo.GlyphHeight();
    scene.nameHeight = geo.VarNameHeight();
    const int page = edit.Page();
    // Texts of list type kListOpTxt get no page number and no paging boxes.
    if (in.listType != CDspEdit::kListOpTxt) {
        scene.paging = true;
        scene.page = page;
        scene.pageNum = geo.PageNumRect();
        scene.pageUp = geo.PageUpRect();
        scene.pageDown = geo.PageDownRect();
        if (page > 1)
            scene.upTriangle = Pointing(scene.pageUp, true);
        if (page < geo.LastPage())
            scene.downTriangle = Pointing(scene.pageDown, false);
    }
    for (int r = 1; r <= geo.Rows(); ++r) {
        const int abs = edit.AbsRow(r);
        const std::string& text = edit.RowText(abs);
        // Columns stop at the row's text length, so a short row leaves its trailing cells undrawn.
        for (int c = 1; c <= geo.Cols() && c <= static_cast<int>(text.size()); ++c) {
            if (const std::optional<DspFoundVar> var = edit.FindVar(abs, c)) {
                // A variable covers several columns but adds a single item, at its first column
                // (startCol is 0-based); the other columns it covers draw no character cell.
                if (var->startCol + 1 != c)
                    continue;
                const DspRect cell = geo.CellRect(r, c);
                const DspRect last = geo.CellRect(r, c + var->width - 1);
                // The box runs from the first cell's left edge to the last covered cell's right
                // edge, and every name takes the dragged colour while any drag is on.
                scene.vars.push_back({r,
                                      c,
                                      var->width,
                                      {cell.left, cell.top, last.right, cell.bottom},
                                      var->var->GetName(),
                                      edit.IsDragging() ? DspColours::kVarNameDragged : DspColours::kVarName});
                continue;
            }
            const DspRect rect = geo.CharRect(r, c);
            scene.cells.push_back({r, c, rect, static_cast<unsigned char>(text[static_cast<size_t>(c - 1)])});
            // The caret is drawn only with the focus and only on a character cell, never over a
            // variable.
            if (in.focus && r == edit.CaretRow() && c == edit.CaretCol()) {
                DspRect caret = rect;
                // A half-width caret tells insert mode from overwrite.
                if (in.insertMode)
                    caret.right -= static_cast<int>(geo.Stretch() * geo.ChrWid() * 0.49);
                scene.caret = caret;
            }
        }
    }
    return scene;
}

} // namespace orv
