#pragma once

#include "gui/MainFrame.h"
#include "gui/QtUiServices.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <QObject>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class QPlainTextEdit;
class QString;
class QTimer;
class QWidget;

namespace orv {

// A program directory of its own, a copy of the one the build ships, with the
// stub serial link, the Qt user interface registered, and main windows built
// as the program builds them.
class FrameHarness {
public:
    FrameHarness();
    ~FrameHarness();

    // Writes section "GUI" of ORVtool.ini.
    void WriteIni(const std::string& keys);
    std::string ReadIni() const;
    // Copies the sample into data/ of the program directory and names it in
    // "ORVPRO.INI" as the last project, on the 043 panel; its path.
    std::string UseSampleAsLastProject();
    // Builds, creates and shows a main window (replacing one held).
    CMainFrame& Start(KeptDialogFactory dialogFactory = MakeKeptDialog);
    void Stop();
    CMainFrame& Frame() { return *m_frame; }

    TempDir home;

private:
    ScopedEnv m_homeEnv;
    ScopedEnv m_serlinkEnv;
    CQtUiServices m_ui;
    ScopedUiServices m_uiReg;
    std::unique_ptr<CMainFrame> m_frame;
};

// Answers every message box while it lives: Yes to a question, OK to a
// message; keeps their texts.
class ModalBoxAnswers {
public:
    ModalBoxAnswers();
    ~ModalBoxAnswers();
    ModalBoxAnswers(const ModalBoxAnswers&) = delete;
    ModalBoxAnswers& operator=(const ModalBoxAnswers&) = delete;

    std::vector<std::string> texts;

private:
    std::unique_ptr<QTimer> m_timer;
};

// Runs `act` on the next modal dialog or popup once the event loop shows it.
void OnNextModal(std::function<void(QWidget*)> act);

// The texts a source editor has shown, and those the user's own edits left
// before the keyword rule rewrote what they finished: the text at each
// Note(), and the text after the first change of every key and click that is
// no undo or redo. An undo or a redo must show one of them: a text the user
// saw, or typed.
class TextsSeen final : public QObject {
public:
    explicit TextsSeen(QPlainTextEdit& editor);
    ~TextsSeen() override;
    TextsSeen(const TextsSeen&) = delete;
    TextsSeen& operator=(const TextsSeen&) = delete;

    void Note();
    bool Seen(const QString& text) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit& m_editor;
    bool m_firstChange = false;
    std::unordered_set<size_t> m_seen;
};

} // namespace orv
