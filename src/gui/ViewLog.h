// The main window's bottom pane: the program log, or the project source editor in
// source-edit mode.
#pragma once

#include "model/core/UiServices.h"

#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

class CSourceHighlighter;

// The bottom pane. In log mode it is a read-only log that keeps its last
// lines; in source-edit mode it edits the project source without a limit,
// colours it, rewrites the keywords of the lines the user changes once their
// words are finished, each rewrite an undo step of its own, pastes plain text
// only and shows the caret's place in the status bar.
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
    // at the caret finished as if the caret had left it and the keywords an
    // undo or a redo gave back written as the keyword table lists them (the
    // view keeps both as shown). A character that the code page cannot hold
    // refuses; when the text is taken, the caret is put before it and the
    // user is told its line and column.
    bool GetSourceText(std::string& bytes, SourceRead read);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Every paste, drop and middle-button paste of the control comes here.
    void insertFromMimeData(const QMimeData* source) override;

private:
    // A keyword written as the keyword table lists it, or a stretch of a
    // line with such keywords in it: the same number of characters, so no
    // place in the text moves.
    struct Rewrite {
        int position;
        QString text;
    };

    // After a load or a change of mode: nothing waits or was given back,
    // and the undo steps are counted afresh.
    void ForgetEdits();
    void OnContentsChange(int position, int charsRemoved, int charsAdded);
    void OnContentsChanged();
    void OnCursorMoved();
    void ShowPlace();
    // After every edit and caret move, once the control is done with it:
    // rewrites the words the caret has left and shows its place.
    void Settle();
    void QueueSettle();
    // The word the caret touches, as a selection; null when none.
    QTextCursor WordAtCaret() const;
    // The words of the lines from position `first` to `last` that the
    // keyword rule writes otherwise, in text order, each whole; of the words
    // an undo or a redo gave back only those touching the two places.
    std::vector<Rewrite> KeywordRewrites(int first, int last) const;
    // The rewrite a word needs, when it needs one.
    std::optional<Rewrite> RewriteOf(const QTextCursor& word) const;
    // The rewrites the text handed over takes that the view does not show:
    // the waiting word's and those of the words given back.
    std::vector<Rewrite> HandedOverRewrites() const;
    // After an undo or a redo that changed the text from `first` to `last`.
    void KeepGivenBack(int first, int last);
    bool GivenBack(int start, int end) const;
    // Rewrites the words as one undo step of its own; the caret stays.
    void RewriteWords(const std::vector<Rewrite>& words);

    CSourceHighlighter* m_highlighter;
    bool m_sourceMode = false;
    bool m_loading = false;
    bool m_rewriting = false;
    bool m_inKey = false;
    bool m_revealCaret = false;
    bool m_settleQueued = false;
    // The caret stands where the source was opened, and no key, click or
    // scroll of the user's has moved the view since.
    bool m_showLoadedLine = false;
    // The undo steps after the last change seen, and whether the change
    // under way made a new one: an undo or a redo changes their number
    // without making one, an edit of the user's makes one or is merged by
    // Qt into the newest.
    int m_undoSteps = 0;
    bool m_stepAdded = false;
    // The text the user edited since the last settle, whose words are
    // rewritten once finished, and the word at the caret that waits to be
    // finished, each as a selection that later edits move along; null when
    // there is none.
    QTextCursor m_pending;
    QTextCursor m_waiting;
    // The words an undo or a redo gave back not as the keyword rule writes
    // them, as selections: they stay so until the user edits them.
    std::vector<QTextCursor> m_givenBack;
};

} // namespace orv
