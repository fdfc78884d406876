// The Qt progress bar behind the model's progress interface, shown in a pane of
// the main window's status bar.
#pragma once

#include "model/core/ProgressBar.h"

#include <QObject>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QStatusBar>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace orv {

// The progress bar inside a status-bar pane. Without a status bar or pane it
// has no control, and every operation does nothing. Only a change of what it
// shows (position, range, label, place) asks for a paint, and that paint is
// left to the event loop: a caller that returns to the loop (the simulation's
// poll) costs a paint per change at most. A caller that holds the loop (a
// transfer, a read-back) would see nothing till its end, so a paint that waited
// an interval unpainted is done by its next call at once. Its last change is
// painted by the loop once it returns, or goes with Clear, which paints the
// cleared pane at once.
// Qt draws one look of bar, and there is no stepping operation, so the smooth
// flag and the step have no visible effect.
class CQtProgressBar final : public QObject, public CProgressBar {
    Q_OBJECT
public:
    // About a frame of the screen: a caller that holds the event loop gets no
    // more paints than the screen can show.
    static constexpr uint64_t kPaintIntervalMs = 15;

    // `pane` is a label of `statusBar`; `idleText` is what Clear writes into
    // pane 0 ("Bereit").
    CQtProgressBar(QStatusBar* statusBar, QLabel* pane, int paneIndex, const QString& idleText, std::string_view label,
                   int sizePercent, int rangeMax, bool smooth);
    ~CQtProgressBar() override;

    void SetText(std::string_view label) override;
    void SetPos(int pos) override;
    void SetRange(int lower, int upper, int step) override;
    void SetStep(int step) override;
    void Clear() override;

    QProgressBar* Control() const { return m_control; }
    // Milliseconds of a monotonic clock; tests step their own.
    void SetClock(std::function<uint64_t()> nowMs) { m_nowMs = std::move(nowMs); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowControl();
    void LayOut();
    void MarkDue();
    void PaintIfHeld();

    QPointer<QStatusBar> m_statusBar;
    QPointer<QLabel> m_pane;
    QPointer<QProgressBar> m_control;
    int m_paneIndex;
    QString m_idleText;
    QString m_label;
    QString m_previousText;
    int m_size;
    QRect m_placed;
    std::function<uint64_t()> m_nowMs;
    // Since when a change waits for its paint; none once it was painted.
    std::optional<uint64_t> m_dueSince;
};

} // namespace orv
