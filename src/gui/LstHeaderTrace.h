// The list view's header as the log reports it: divider drags, divider
// double clicks and clicks on a column's title.
#pragma once

#include <QObject>

class QHeaderView;

namespace orv {

// Watches one header for its lifetime. A drag begins where a press lands on
// a divider and ends at the release; the resizes between are its steps. A
// resize without a press on a divider (a double click's fit, a program's
// width) is no drag.
class CLstHeaderTrace final : public QObject {
    Q_OBJECT
public:
    explicit CLstHeaderTrace(QHeaderView* header);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The section whose right edge lies under x, or -1 off every divider.
    int DividerAt(int x) const;

    QHeaderView* m_header;
    QObject* m_viewport;
    int m_section = -1;
    // The mouse button as the header numbers it: 0 left, 1 right, 2 middle.
    int m_button = 0;
};

} // namespace orv
