// The main window's bottom pane: the program log, or the project source editor in
// source-edit mode.
#pragma once

#include "gui/UndoJoin.h"
#include "model/core/UiServices.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include <string>
#include <string_view>
#include <vector>

namespace orv {

class CSourceHighlighter;

// The bottom pane. In log mode it is a read-only log that keeps its last
// lines; in source-edit mode it edits the project source without a limit,
// colours it, rewrites the keywords of the lines the user changes once their
// words are finished, pastes plain text only and shows the caret's place in
// the status bar.
class CViewLog final : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int kMaxLogLines = 50000;

    explicit CViewLog(QWidget* parent = nullptr);
    ~CViewLog() override;

    // Appends one log line (cp1252); ignored in source-edit mode.
    void AppendLine(std::string_view line);
    void ClearText();

    // Switches between log and source-edit mode; the text is kept.
    void SetSourceMode(bool on);
    bool IsSourceMode() const { return m_sourceMode; }
    // Enters source-edit mode with the project source (code page 437 bytes,
    // lines ended by LF or CR LF) and puts the caret at the 1-based line and
    // column. Loading never changes the text.
    void LoadSource(std::string_view bytes, int line, int column);
    // The edited source as code page 437 bytes with LF line ends, the word
    // at the caret finished as if the caret had left it (the view keeps it
    // as typed). A character that the code page cannot hold refuses; when
    // the text is taken, the caret is put before it and the user is told its
    // line and column.
    bool GetSourceText(std::string& bytes, SourceRead read);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Every paste, drop and middle-button paste of the control comes here.
    void insertFromMimeData(const QMimeData* source) override;

private:
    using Rewrite = CaseRewrite;

    void OnContentsChange(int position, int charsRemoved, int charsAdded);
    void OnContentsChanged();
    void OnCursorMoved();
    void ShowPlace();
    // After every edit, undo and caret move, once the control is done with
    // it: rewrites the words the caret has left and shows its place.
    void Settle();
    void QueueSettle();
    // The word the caret touches, as a selection; null when none.
    QTextCursor WordAtCaret() const;
    // The rewrites the lines from position `first` to `last` need.
    std::vector<Rewrite> KeywordRewrites(int first, int last) const;
    // Those a waiting word needs.
    std::vector<Rewrite> WaitingRewrites(const QTextCursor& word) const;
    // Rewrites the text; `alone` as an undo step of its own, `rewrites`
    // joined to the steps of their typing. The caret stays.
    void JoinRewrites(std::vector<Rewrite> alone, std::vector<Rewrite> rewrites);

    CSourceHighlighter* m_highlighter;
    bool m_sourceMode = false;
    bool m_loading = false;
    bool m_rewriting = false;
    bool m_inKey = false;
    bool m_revealCaret = false;
    bool m_settleQueued = false;
    // An undo or redo changed the text since the last settle.
    bool m_undone = false;
    // The text edited since the last settle, whose lines are rewritten, and
    // the word at the caret that waits to be finished, each as a selection
    // that later edits move along; null when there is none.
    QTextCursor m_pending;
    QTextCursor m_waiting;
    // A waiting word that an edit elsewhere left behind: its rewrite is an
    // undo step of its own, below that edit's.
    QTextCursor m_leftWaiting;
    // The undo steps of the edits not yet rewritten, which a rewrite joins so
    // that one undo takes back the word together with the key that finished
    // it, and nothing before.
    CUndoJoin m_steps;
};

} // namespace orv
