// The lock indicators of the status bar, kept up to date from the lock-state
// source.
#include "gui/LockPanes.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStatusBar>

namespace orv {

namespace {

// The timer rereads the source every 250 ms, so a lock changed in another window shows within a
// quarter of a second.
constexpr int kLockPollMs = 250;
constexpr std::array<const char*, 3> kLockNames = {"CAPS", "NUM", "SCRL"};
constexpr std::array<const char*, 3> kLockObjects = {"paneCaps", "paneNum", "paneScrl"};

} // namespace

// Each label is handed to the bar, which takes ownership; this object is a child of the bar and
// goes with it. Update runs once right away, so the panes are correct before the first tick.
CLockPanes::CLockPanes(QStatusBar* bar, std::unique_ptr<ILockStateSource> source)
    : QObject(bar), m_source(std::move(source))
{
    for (size_t i = 0; i < m_panes.size(); ++i) {
        auto* pane = new QLabel(QString::fromLatin1(kLockNames[i]));
        pane->setObjectName(QString::fromLatin1(kLockObjects[i]));
        // As wide as its name even while blank, so the bar does not move.
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(pane->text()) + 4);
        pane->setAlignment(Qt::AlignCenter);
        bar->addPermanentWidget(pane);
        m_panes[i] = pane;
    }
    connect(&m_timer, &QTimer::timeout, this, &CLockPanes::Update);
    m_timer.start(kLockPollMs);
    Update();
}

CLockPanes::~CLockPanes() = default;

void CLockPanes::SetSource(std::unique_ptr<ILockStateSource> source)
{
    m_source = std::move(source);
    Update();
}

void CLockPanes::Update()
{
    // Having no source and having a source that returns nothing are treated alike: every pane is
    // greyed and shows its name.
    const std::optional<LockState> state = m_source ? m_source->Read() : std::nullopt;
    const std::array<bool, 3> on =
        state ? std::array<bool, 3>{state->caps, state->num, state->scroll} : std::array<bool, 3>{true, true, true};
    for (size_t i = 0; i < m_panes.size(); ++i) {
        m_panes[i]->setEnabled(state.has_value());
        m_panes[i]->setText(on[i] ? QString::fromLatin1(kLockNames[i]) : QString());
    }
}

QLabel* CLockPanes::Pane(int i) const
{
    // Any index outside 0 to 2 gives null.
    return i >= 0 && i < static_cast<int>(m_panes.size()) ? m_panes[static_cast<size_t>(i)] : nullptr;
}

} // namespace orv
