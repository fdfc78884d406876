// The display editor's layout: the text block is 90 % of the display width,
// starts 5 % in from its left edge and is centred vertically.
#include "workspace/views/DspGeometry.h"

#include <algorithm>

namespace orv {

namespace {

int DspTrunc(double v)
{
    // The cast truncates toward zero, so a negative value rises to the next whole number: -0.51
    // gives 0 and -1.5 gives -1.
    return static_cast<int>(v);
}

} // namespace

bool CDspGeometry::IsTextRecord(const DevRecord& dev)
{
    return dev.displayRows >= 1 && dev.displayRows <= kMaxRows && dev.displayCols >= 1 && dev.displayCols <= kMaxCols &&
           dev.displayWidth > 0 && dev.displayHeight > 0 && dev.pictureWidth > 0 && dev.pictureHeight > 0;
}

CDspGeometry::CDspGeometry(const DevRecord& dev, int paneWidth, int paneHeight) : m_dev(dev)
{
    // Without a picture or pane size, m_f stays 0, so HasPanel and HasText are both false, and
    // RowAt, ColAt and the area tests answer 0 or false.
    if (dev.pictureWidth <= 0 || dev.pictureHeight <= 0 || paneWidth <= 0 || paneHeight <= 0)
        return;
    m_f = static_cast<double>(paneWidth) / dev.pictureWidth;
    // The fit is checked against the display's bottom, not the picture's. With displayTop 100 and
    // displayHeight 200 the bottom is 300, and a 400-wide picture in an 800 by 500 pane gives m_f
    // 2. Since 600 > 500, m_f becomes 500 / 300.
    const double bottom = static_cast<double>(dev.displayTop) + dev.displayHeight;
    // The whole width fits unless the display area would reach below the pane.
    if (bottom > 0 && bottom * m_f > paneHeight)
        m_f = paneHeight / bottom;
    if (!IsTextRecord(dev))
        return;
    m_text = true;
    // The cells share 90 % of the display width and are 1.6 times as tall as they are wide: a
    // 400-wide display of 40 columns gives cells of 9 by 14.4.
    m_chrWid = dev.displayWidth * 0.9 / dev.displayCols;
    m_chrHei = 1.6 * m_chrWid;
    // This is half the height the rows leave unused, as a share of the display height: 8 rows of
    // 14.4 in 200 leave 84.8, so m_borVer is 0.212 and the rows start 42.4 below the display top.
    m_borVer = (dev.displayHeight - dev.displayRows * m_chrHei) / dev.displayHeight * 0.5;
    m_orgX = dev.displayLeft + dev.displayWidth * 0.05;
    m_orgY = dev.displayTop + dev.displayHeight * m_borVer;
}

int CDspGeometry::LastPage() const
{
    // Integer division: 8 display rows give 4 pages.
    return m_text ? kMaxRows / m_dev.displayRows : 1;
}

int CDspGeometry::RowAt(int y) const
{
    if (!m_text || m_f <= 0)
        return 0;
    // Adding 0.99 before truncating maps a point inside the nth cell to n: 2.3 cell heights below
    // the origin gives 3.29, which is row 3, and a point less than two cells above the origin
    // gives 0.
    return DspTrunc((y / m_f - m_orgY) / m_chrHei + 0.99);
}

int CDspGeometry::ColAt(int x) const
{
    if (!m_text || m_f <= 0)
        return 0;
    return DspTrunc((x / m_f - m_orgX) / m_chrWid + 0.99);
}

bool CDspGeometry::InHotChrArea(int x, int y) const
{
    if (!m_text)
        return false;
    return m_f * m_orgX <= x && x <= (m_dev.displayWidth * 0.9 + m_orgX) * m_f && m_f * m_orgY <= y &&
           y <= (m_dev.displayHeight * (1 - 2 * m_borVer) + m_orgY) * m_f;
}

int CDspGeometry::HotRowAt(int y) const
{
    // The outer max keeps clamp's bounds ordered even when the record has no rows.
    return std::clamp(RowAt(y), 1, std::max(1, Rows()));
}

int CDspGeometry::HotColAt(int x) const
{
    return std::clamp(ColAt(x), 1, std::max(1, Cols()));
}

int CDspGeometry::Px(double bitmapCoord) const
{
    return DspTrunc(bitmapCoord * m_f);
}

DspRect CDspGeometry::PanelRect() const
{
    return {0, 0, Px(m_dev.pictureWidth), Px(m_dev.pictureHeight)};
}

DspRect CDspGeometry::DisplayRect() const
{
    return {Px(m_dev.displayLeft), Px(m_dev.displayTop), Px(m_dev.displayLeft + m_dev.displayWidth),
            Px(m_dev.displayTop + m_dev.displayHeight)};
}

DspRect CDspGeometry::CellRect(int row, int col) const
{
    const double x = m_orgX + (col - 1) * m_chrWid;
    const double y = m_orgY + (row - 1) * m_chrHei;
    return {Px(x), Px(y), Px(x + m_chrWid), Px(y + m_chrHei)};
}

DspRect CDspGeometry::CharRect(int row, int col) const
{
    const double x = m_orgX + (col - 1) * m_chrWid;
    const double y = m_orgY + (row - 1) * m_chrHei;
    return {Px(x + 0.01 * m_chrWid), Px(y + 0.01 * m_chrHei), Px(x + 0.98 * m_chrWid), Px(y + 0.98 * m_chrHei)};
}

DspRect CDspGeometry::BoxAt(double x, double y) const
{
    return {Px(x + 0.01 * m_chrWid), Px(y + 0.01 * m_chrHei), Px(x + 1.98 * m_chrWid), Px(y + 0.98 * m_chrHei)};
}

DspRect CDspGeometry::PageNumRect() const
{
    // The box lies two columns left of the text and half a row down, with its origin truncated to
    // whole bitmap units before scaling, as the paging anchors are.
    return BoxAt(DspTrunc(m_orgX - 2 * m_chrWid), DspTrunc(m_orgY + 0.5 * m_chrHei));
}

DspRect CDspGeometry::PageUpRect() const
{
    return BoxAt(DspTrunc(Cols() * m_chrWid + m_orgX), DspTrunc(m_orgY));
}

DspRect CDspGeometry::PageDownRect() const
{
    return BoxAt(DspTrunc(Cols() * m_chrWid + m_orgX), DspTrunc((Rows() - 1) * m_chrHei + m_orgY));
}

int CDspGeometry::PagingX() const
{
    return Px(DspTrunc(Cols() * m_chrWid + m_orgX));
}

int CDspGeometry::PageUpY() const
{
    return Px(DspTrunc(m_orgY));
}

int CDspGeometry::PageDownY() const
{
    return Px(DspTrunc((Rows() - 1) * m_chrHei + m_orgY));
}

// The clickable area is the drawn box: its extents scale with the anchors.
bool CDspGeometry::InPagingBox(int x, int y, int anchorY) const
{
    if (!m_text)
        return false;
    const int anchorX = PagingX();
    return x >= anchorX && x <= anchorX + 2 * m_chrWid * m_f && y >= anchorY && y <= anchorY + m_chrHei * m_f;
}

bool CDspGeometry::InPageUp(int x, int y) const
{
    return InPagingBox(x, y, PageUpY());
}

bool CDspGeometry::InPageDown(int x, int y) const
{
    return InPagingBox(x, y, PageDownY());
}

int CDspGeometry::GlyphHeight() const
{
    return DspTrunc(m_chrHei * m_f * 0.6);
}

int CDspGeometry::VarNameHeight() const
{
    return DspTrunc(m_chrHei * m_f * 0.7);
}

} // namespace orv
