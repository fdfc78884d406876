// Header notifications of the list view turned into its debug log lines.
#include "gui/LstHeaderTrace.h"

#include "model/core/Log.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>

namespace orv {

namespace {

int HeaderButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton:
        return 1;
    case Qt::MiddleButton:
        return 2;
    default:
        return 0;
    }
}

} // namespace

CLstHeaderTrace::CLstHeaderTrace(QHeaderView* header)
    : QObject(header), m_header(header), m_viewport(header->viewport())
{
    m_viewport->installEventFilter(this);
    connect(header, &QHeaderView::sectionResized, this, [this](int section) {
        if (m_section == section)
            LogLine(kLogDebug, "OnTrack Idx=%d, Sub=%d", m_section, m_button);
    });
    connect(header, &QHeaderView::sectionClicked, this, [] { LogLine(kLogDebug, "OnItemClick"); });
    connect(header, &QHeaderView::sectionHandleDoubleClicked, this, [] { LogLine(kLogDebug, "DividerDblClick"); });
}

int CLstHeaderTrace::DividerAt(int x) const
{
    // The header's own grip width, so that a trace begins exactly where the
    // header starts a resize.
    const int grip = m_header->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, m_header);
    for (int visual = m_header->count() - 1; visual >= 0; --visual) {
        const int section = m_header->logicalIndex(visual);
        if (m_header->isSectionHidden(section))
            continue;
        const int edge = m_header->sectionViewportPosition(section) + m_header->sectionSize(section);
        if (x >= edge - grip && x <= edge + grip)
            return section;
    }
    return -1;
}

bool CLstHeaderTrace::eventFilter(QObject* watched, QEvent* event)
{
    // Compared by its address alone: while the header goes, its viewport is
    // no longer one.
    if (watched != m_viewport)
        return false;
    if (event->type() == QEvent::MouseButtonPress && m_section < 0) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int section = DividerAt(mouse->position().toPoint().x());
        if (section >= 0) {
            m_section = section;
            m_button = HeaderButtonOf(mouse->button());
            LogLine(kLogDebug, "OnBegintrack Idx=%d, Sub=%d", m_section, m_button);
        }
    } else if (event->type() == QEvent::MouseButtonRelease && m_section >= 0) {
        LogLine(kLogDebug, "OnEndtrack Idx=%d, Sub=%d", m_section, m_button);
        m_section = -1;
    }
    return false;
}

} // namespace orv
