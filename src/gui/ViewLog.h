// The main window's bottom pane: the program log, or the project source editor in
// source-edit mode.
#pragma once

#include <QPlainTextEdit>
#include <QTextCursor>

#include <string>
#include <string_view>
#include <vector>

namespace orv {

class CSourceHighlighter;

// The bottom pane. In log mode it is a read-only log that keeps its last
// lines; in source-edit mode it edits the project source without a limit,
// colours it, rewrites keywords in the lines the user changes, pastes plain
// text only and shows the caret's place in the status bar.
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
    // The edited source as code page 437 bytes with LF line ends. A character
    // that the code page cannot hold refuses: the caret is put before it, the
    // user is told its line and column and the result is false.
    bool GetSourceText(std::string& bytes);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Every paste, drop and middle-button paste of the control comes here.
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Letters of one keyword written as the keyword table lists them.
    struct Rewrite {
        int position;
        QString text;
    };

    void OnContentsChange(int position, int charsRemoved, int charsAdded);
    void OnContentsChanged();
    void OnCursorMoved();
    bool TakePending(int& first, int& last);
    void RewriteAfterKey(const std::vector<Rewrite>& rewrites);
    // The rewrites the lines from position `first` to `last` need.
    std::vector<Rewrite> KeywordRewrites(int first, int last) const;
    void ApplyRewrites(QTextCursor& cursor, const std::vector<Rewrite>& rewrites);

    CSourceHighlighter* m_highlighter;
    bool m_sourceMode = false;
    bool m_loading = false;
    bool m_rewriting = false;
    bool m_inKey = false;
    bool m_revealCaret = false;
    // The text an edit changed that the keyword rewrite has yet to see, as a
    // selection that later edits move along; null when there is none.
    QTextCursor m_pending;
};

} // namespace orv
