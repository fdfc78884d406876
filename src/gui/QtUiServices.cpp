// Shows the model's boxes as Qt message boxes and routes log, status and editor
// calls to the main frame when one is registered.
#include "gui/QtUiServices.h"

#include "dialogs/ProjectDialogs.h"
#include "dialogs/QtText.h"
#include "gui/LoadStopPoll.h"
#include "gui/MainFrame.h"
#include "gui/QtProgressBar.h"
#include "gui/ViewLog.h"
#include "model/core/CatalogueIds.h"
#include "model/core/HelpPage.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QStatusBar>
#include <QUrl>

#include <utility>

namespace orv {

namespace {

// Result of a box with only OK, and the error number of a help page that no
// program would open.
constexpr int kHelpNotOpened = 2;

QMessageBox::Icon QtUiServicesIconOf(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Warning:
        return QMessageBox::Warning;
    case MsgKind::InternalError:
        return QMessageBox::Critical;
    case MsgKind::PlainOk:
        return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

// The answers of a question in the menu language (0 German, 1 English,
// 2 French): Yes, No, Cancel.
struct QtUiServicesAnswers {
    QString yes;
    QString no;
    QString cancel;
};

QtUiServicesAnswers QtUiServicesAnswersOf(int langId)
{
    switch (langId) {
    case 1:
        return {QStringLiteral("&Yes"), QStringLiteral("&No"), QStringLiteral("Cancel")};
    case 2:
        return {QStringLiteral("&Oui"), QStringLiteral("&Non"), QStringLiteral("Annuler")};
    default:
        return {QStringLiteral("&Ja"), QStringLiteral("&Nein"), QStringLiteral("Abbrechen")};
    }
}

// The question box with the given buttons; they speak the program's
// language, as Qt's own would answer in English.
int QtUiServicesAsk(std::string_view text, QMessageBox::StandardButtons buttons, QWidget* parent, int langId)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("ORVtool"), FromCp1252(text), buttons, parent);
    const QtUiServicesAnswers answers = QtUiServicesAnswersOf(langId);
    box.button(QMessageBox::Yes)->setText(answers.yes);
    box.button(QMessageBox::No)->setText(answers.no);
    if (QAbstractButton* cancel = box.button(QMessageBox::Cancel))
        cancel->setText(answers.cancel);
    return box.exec();
}

} // namespace

CMainFrame* CQtUiServices::Frame()
{
    return dynamic_cast<CMainFrame*>(GetMainFrame());
}

int CQtUiServices::MessageBox(MsgKind kind, std::string_view caption, std::string_view text, int)
{
    QMessageBox box(QtUiServicesIconOf(kind), FromCp1252(caption), FromCp1252(text), QMessageBox::Ok, Frame());
    box.exec();
    return kBoxOk;
}

bool CQtUiServices::HintBox(std::string_view text, int helpPage)
{
    CDlgHint hint(
        text, helpPage, [](int page) { ShowHelpPage(page, 0); }, Frame());
    hint.exec();
    return hint.Again();
}

bool CQtUiServices::LoadCancelRequested(int)
{
    // While the frame is still being built its parts must not see events.
    const CMainFrame* frame = Frame();
    return frame != nullptr && frame->isVisible() && CLoadStopPoll::EscapePressed();
}

bool CQtUiServices::AskYesNo(std::string_view text, int)
{
    return QtUiServicesAsk(text, QMessageBox::Yes | QMessageBox::No, Frame(),
                           Frame() != nullptr ? Frame()->GetLangId() : 0) == QMessageBox::Yes;
}

Choice CQtUiServices::AskYesNoCancel(std::string_view text, int)
{
    switch (QtUiServicesAsk(text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, Frame(),
                            Frame() != nullptr ? Frame()->GetLangId() : 0)) {
    case QMessageBox::Yes:
        return Choice::Yes;
    case QMessageBox::No:
        return Choice::No;
    default:
        return Choice::Cancel;
    }
}

void CQtUiServices::SetStatusText(std::string_view text)
{
    if (CMainFrame* frame = Frame())
        frame->SetPaneText(FromCp1252(text));
}

void CQtUiServices::AppendLog(std::string_view line)
{
    if (CMainFrame* frame = Frame(); frame != nullptr && frame->GetViewLog() != nullptr)
        frame->GetViewLog()->AppendLine(line);
}

void CQtUiServices::ClearLog()
{
    if (CMainFrame* frame = Frame(); frame != nullptr && frame->GetViewLog() != nullptr)
        frame->GetViewLog()->ClearText();
}

int CQtUiServices::OpenHelpPage(const std::string& path)
{
    // A browser handed a page that is not there shows nothing useful; the
    // caller says so instead.
    if (!QFileInfo::exists(QString::fromStdString(path)))
        return kHelpNotOpened;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path))) ? 0 : kHelpNotOpened;
}

void CQtUiServices::LoadSourceEditor(std::string_view text, int line, int column)
{
    if (CMainFrame* frame = Frame(); frame != nullptr && frame->GetViewLog() != nullptr)
        frame->GetViewLog()->LoadSource(text, line, column);
}

bool CQtUiServices::GetSourceEditorText(std::string& text, SourceRead read)
{
    CMainFrame* frame = Frame();
    if (frame == nullptr || frame->GetViewLog() == nullptr)
        return false;
    // The view holds the lines without the end of the last, which the loaded
    // text had: handing it back ended keeps a last empty line a last line.
    if (!frame->GetViewLog()->GetSourceText(text, read))
        return false;
    text += '\n';
    return true;
}

std::unique_ptr<CProgressBar> CQtUiServices::CreateProgressBar(std::string_view label, int sizePercent, int rangeMax,
                                                               bool smooth, int pane)
{
    CMainFrame* frame = Frame();
    QStatusBar* bar = frame != nullptr ? frame->statusBar() : nullptr;
    QLabel* paneLabel = frame != nullptr ? frame->PaneLabel(pane) : nullptr;
    return std::make_unique<CQtProgressBar>(bar, paneLabel, pane, LangText(msg::kBereit), label, sizePercent, rangeMax,
                                            smooth);
}

} // namespace orv
