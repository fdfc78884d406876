/*
 * Supports the GUI tests with four helpers: a main-window harness over its own program directory,
 * an answerer for message boxes, a one-shot action on the next modal or popup, and a recorder of
 * the texts a source editor has shown. FrameHarness sets its environment variables and the
 * UI-service registration in its initializer list, then copies the shipped configuration, so a
 * window built later by Start finds all of them. ModalBoxAnswers and OnNextModal poll from Qt
 * timers, so they act only while the test lets the event loop run. TextsSeen watches every
 * application event to decide which editor content change to record next.
 */
#include "GuiTestSupport.h"

#include "support/ConfigKit.h"
#include "support/SerLinkStubs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace orv {

// Member order matters here: home is declared ahead of m_homeEnv, so its Path() already exists
// when ORVTOOL_HOME is set from it.
FrameHarness::FrameHarness()
    : m_homeEnv("ORVTOOL_HOME", home.Path().c_str()),
      m_serlinkEnv("ORVTOOL_SERLINK", SerLinkStubFull().c_str()),
      m_uiReg(m_ui)
{
    // Runs after the environment is set, filling the temporary directory with the shipped
    // configuration that WriteIni and UseSampleAsLastProject later edit.
    ConfigKit::CopyShipped(home.Path());
}

FrameHarness::~FrameHarness()
{
    // Destroys the window in the body, so it goes while the UI-service registration and
    // environment variables it was built with still live.
    Stop();
}

void FrameHarness::WriteIni(const std::string& keys)
{
    // Replaces the whole file with the GUI section header and the given keys, which should use
    // CRLF line ends like the header.
    home.Write("ORVtool.ini", "[GUI]\r\n" + keys);
}

std::string FrameHarness::ReadIni() const
{
    return home.Read("ORVtool.ini");
}

std::string FrameHarness::UseSampleAsLastProject()
{
    const std::string sample = home.Path() + "data/demo043.orv";
    std::filesystem::create_directories(home.Path() + "data");
    // Overwrites, so a second call in one test still succeeds.
    std::filesystem::copy_file(ORV_SAMPLE_PROJECT, sample, std::filesystem::copy_options::overwrite_existing);
    std::string ini = home.Read("CFG/ORV/ORVPRO.INI");
    const std::string section = "[ENVIRONMENT]\r\n";
    const std::string shippedPanel = "ORV=ORV014\r\n";
    const size_t env = ini.find(section);
    const size_t panel = ini.find(shippedPanel);
    // EXPECT rather than ASSERT because the function returns a value; on a missing marker the test
    // fails, the INI is left untouched and the sample path still comes back.
    EXPECT_NE(env, std::string::npos);
    EXPECT_NE(panel, std::string::npos);
    if (env == std::string::npos || panel == std::string::npos)
        return sample;
    // Replaces only the 10 characters before the CRLF (12 minus 2), so "ORV=ORV014" becomes
    // "ORV=ORV043" and the line end stays; both texts have the same length, so env keeps its
    // offset.
    ini.replace(panel, shippedPanel.size() - 2, "ORV=ORV043");
    // Inserted after the panel replacement: if the panel line follows the section header,
    // inserting first would shift the text away from the offset found in panel.
    ini.insert(env + section.size(), "ORV_FILE=\"" + sample + "\"\r\n");
    home.Write("CFG/ORV/ORVPRO.INI", ini);
    return sample;
}

CMainFrame& FrameHarness::Start(KeptDialogFactory dialogFactory)
{
    // Destroys any window already held before building the next one.
    Stop();
    m_frame = std::make_unique<CMainFrame>(std::move(dialogFactory));
    EXPECT_TRUE(m_frame->Create({}));
    m_frame->PlaceAndShow();
    // Lets the show and layout events run so the window is visible and placed when it is returned.
    QApplication::processEvents();
    return *m_frame;
}

void FrameHarness::Stop()
{
    m_frame.reset();
}

namespace {

// Hands act the active modal widget, or else the active popup, once it is visible; otherwise it
// retries every 10 ms. With the 500 tries OnNextModal gives, that is about five seconds of
// event-loop time before the test fails.
void PollModal(const std::function<void(QWidget*)>& act, int triesLeft)
{
    QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr)
        w = QApplication::activePopupWidget();
    if (w != nullptr && w->isVisible()) {
        act(w);
        return;
    }
    if (triesLeft > 0)
        QTimer::singleShot(10, [act, triesLeft] { PollModal(act, triesLeft - 1); });
    else
        ADD_FAILURE() << "no modal window came up";
}

} // namespace

ModalBoxAnswers::ModalBoxAnswers() : m_timer(std::make_unique<QTimer>())
{
    m_timer->setInterval(10);
    // Every 10 ms of event-loop time, a visible modal QMessageBox has its text recorded and is
    // closed with Yes, or accepted when it has no Yes button. Other modal widgets are skipped. The
    // lambda captures this, so the object must not outlive or move from its address, which the
    // deleted copy operations help keep.
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        texts.push_back(box->text().toStdString());
        if (QAbstractButton* yes = box->button(QMessageBox::Yes))
            yes->click();
        else
            box->accept();
    });
    m_timer->start();
}

ModalBoxAnswers::~ModalBoxAnswers() = default;

void OnNextModal(std::function<void(QWidget*)> act)
{
    // The zero delay defers the first look until the event loop runs, so the caller can trigger
    // the action that opens the dialog right after this call.
    QTimer::singleShot(0, [act = std::move(act)] { PollModal(act, 500); });
}

TextsSeen::TextsSeen(QPlainTextEdit& editor) : m_editor(editor)
{
    // Filters application-wide so key presses and clicks are seen whichever widget receives them.
    qApp->installEventFilter(this);
    // Texts are kept as hashes: a run of thousands of keys sees as many.
    connect(editor.document(), &QTextDocument::contentsChanged, this, [this] {
        // Records only the first content change after an arming key or click; further changes from
        // the same input are not recorded.
        if (m_firstChange) {
            m_firstChange = false;
            Note();
        }
    });
    // Records the text present before any input.
    Note();
}

TextsSeen::~TextsSeen()
{
    qApp->removeEventFilter(this);
}

void TextsSeen::Note()
{
    // Stores only a hash of the plain text; Seen compares hashes of the same kind.
    m_seen.insert(qHash(m_editor.toPlainText()));
}

bool TextsSeen::Seen(const QString& text) const
{
    return m_seen.contains(qHash(text));
}

bool TextsSeen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A key press arms recording unless it is the undo or redo shortcut, which disarms it so
        // the text an undo or redo produces is never recorded and must match an earlier one.
        m_firstChange = !key->matches(QKeySequence::Undo) && !key->matches(QKeySequence::Redo);
    } else if (event->type() == QEvent::MouseButtonPress) {
        m_firstChange = true;
    }
    // Never consumes the event, so the editor still gets every key and click.
    return QObject::eventFilter(watched, event);
}

} // namespace orv
