// A key typed into the source editor against the same key typed into a plain
// text control with the same text, font and wrapping, offscreen, each with
// its paint. The rows: keys at the end of a line of 2,000 and of 20,000
// characters full of numbers, and a description typed into a line in the
// middle of the grown 14,576-line source. The counter "ratio" is the
// editor's median time a key over the plain control's, in the same run.
// Beside them a third control, plain but coloured by the editor's
// highlighter, shows what the colours cost Qt's layout and paint: the
// counter "ratio_coloured" is the editor's median over that control's, the
// share of the editor's own work.
#include "BenchQtMain.h"
#include "GrownSource.h"
#include "MedianOfFive.h"
#include "SideBySide.h"
#include "gui/SourceHighlighter.h"
#include "gui/ViewLog.h"
#include "model/core/FrameState.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace orv;

double Slowest(const std::vector<double>& seconds)
{
    return seconds.empty() ? 0.0 : *std::max_element(seconds.begin(), seconds.end()) * 1000;
}

// The source editor, the plain control and the coloured plain control side
// by side, all shown at the pane's size, the caret of each at the same place.
class TypingSideBySide {
public:
    TypingSideBySide(std::string_view source, int line)
    {
        m_frame.SetSourceEditMode(true);
        m_editor.resize(900, 240);
        m_editor.show();
        m_editor.LoadSource(source, line, 1);
        for (QPlainTextEdit* edit : {&m_plain, &m_coloured}) {
            edit->setFont(m_editor.font());
            edit->setTabStopDistance(m_editor.tabStopDistance());
            edit->setLineWrapMode(m_editor.lineWrapMode());
            edit->setPlainText(m_editor.toPlainText());
            edit->resize(m_editor.size());
            edit->show();
        }
        for (QPlainTextEdit* edit : {static_cast<QPlainTextEdit*>(&m_editor), &m_plain, &m_coloured}) {
            QTextCursor caret(edit->document()->findBlockByNumber(line - 1));
            caret.movePosition(QTextCursor::EndOfBlock);
            edit->setTextCursor(caret);
        }
        QApplication::processEvents();
    }

    // One round: the key in the plain control, then in the editor, then in
    // the coloured control, each with the events it leaves, its paint among
    // them.
    void Type(benchmark::State& state, char key)
    {
        m_plainTimes.push_back(Press(m_plain, key));
        m_editorTimes.push_back(Press(m_editor, key));
        m_pair.Times(state, m_plainTimes.back(), m_editorTimes.back());
        m_colouredTimes.push_back(Press(m_coloured, key));
    }

    // The editor writes finished keywords as their list does; the plain
    // controls keep them as typed.
    bool Same() const
    {
        return m_editor.toPlainText().compare(m_plain.toPlainText(), Qt::CaseInsensitive) == 0 &&
               m_coloured.toPlainText() == m_plain.toPlainText();
    }
    int LineLength(int line) const { return m_editor.document()->findBlockByNumber(line - 1).length() - 1; }
    void Report(benchmark::State& state)
    {
        m_pair.Report(state);
        const double coloured = Median(m_colouredTimes);
        state.counters["coloured_ms"] = coloured * 1000;
        state.counters["ratio_coloured"] = coloured > 0 ? Median(m_editorTimes) / coloured : 0;
        state.counters["work_slowest_ms"] = Slowest(m_editorTimes);
        state.counters["baseline_slowest_ms"] = Slowest(m_plainTimes);
    }

private:
    // Seconds of one key.
    static double Press(QPlainTextEdit& edit, char key)
    {
        const auto start = std::chrono::steady_clock::now();
        if (key == '\n')
            QTest::keyClick(&edit, Qt::Key_Return);
        else
            QTest::keyClick(&edit, key);
        QApplication::processEvents();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    CFrameState m_frame;
    ScopedMainFrame m_frameReg{m_frame};
    CViewLog m_editor;
    QPlainTextEdit m_plain;
    QPlainTextEdit m_coloured;
    CSourceHighlighter m_colours{m_coloured.document()};
    SideBySide m_pair;
    std::vector<double> m_plainTimes;
    std::vector<double> m_editorTimes;
    std::vector<double> m_colouredTimes;
};

// A text line of the given length of one-digit numbers, as a pasted table
// would give it.
std::string NumberLine(int length)
{
    std::string line = "TEXT, ";
    while (static_cast<int>(line.size()) + 2 <= length)
        line += "1,";
    line.resize(static_cast<size_t>(length), '1');
    return "BEGIN\r\n" + line + "\r\nEND\r\n";
}

constexpr std::string_view kNumberKeys = ", 12";

void BM_SourceEditKeyLongLine(benchmark::State& state)
{
    const int length = static_cast<int>(state.range(0));
    TypingSideBySide editors(NumberLine(length), 2);
    size_t next = 0;
    for (auto _ : state)
        editors.Type(state, kNumberKeys[next++ % kNumberKeys.size()]);
    if (!editors.Same())
        state.SkipWithError("the editor and the plain control read differently");
    state.counters["chars"] = editors.LineLength(2);
    editors.Report(state);
}
BENCHMARK(BM_SourceEditKeyLongLine)
    ->Arg(2000)
    ->Arg(20000)
    ->Iterations(120)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(MedianOfFive);

constexpr int kGrownLines = 14576;

// A description as a user types it, keywords among the words; each line
// ends with Return, so the line typed into stays short.
constexpr std::string_view kDescription = " Pumpe ein und Motor aus, bitte Ordner und Wert pruefen; text state end\n";

void BM_SourceEditKeyGrown(benchmark::State& state)
{
    const std::string source = GrownRt706(kGrownLines);
    if (source.empty()) {
        state.SkipWithError("the grown source cannot be made");
        return;
    }
    TypingSideBySide editors(source, kGrownLines / 2);
    size_t next = 0;
    for (auto _ : state)
        editors.Type(state, kDescription[next++ % kDescription.size()]);
    if (!editors.Same())
        state.SkipWithError("the editor and the plain control read differently");
    state.counters["lines"] = kGrownLines;
    editors.Report(state);
}
BENCHMARK(BM_SourceEditKeyGrown)
    ->Iterations(4 * static_cast<int>(kDescription.size()))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(MedianOfFive);

} // namespace

int main(int argc, char** argv)
{
    return orv::RunQtBenchmarks(argc, argv);
}
