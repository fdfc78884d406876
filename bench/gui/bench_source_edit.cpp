// A key typed into the source editor against the same key typed into a plain
// text control with the same text, font and wrapping, each with its paint,
// offscreen and on a virtual X server (the rows ending Xvfb), where every
// paint goes to a display server as on a screen; the editor shows the caret's
// place in a status pane that paints at once, as the main window's does. The
// rows: keys at the end of a line of 2,000 and of 20,000 characters full of
// numbers, keys in a short line right under the 20,000 characters or a line
// further down, the long line in view, and a description typed into a line
// in the middle of the grown 14,576-line source. The counter "ratio" is the
// editor's median time a key over the plain control's, in the same run.
// Beside them a third control, plain but coloured by the editor's
// highlighter, shows what the colours cost Qt's layout and paint: the
// counter "ratio_coloured" is the editor's median over that control's.
#include "BenchQtMain.h"
#include "GrownSource.h"
#include "MedianOfFive.h"
#include "ProbeProcess.h"
#include "SideBySide.h"
#include "VirtualDisplay.h"
#include "gui/SourceHighlighter.h"
#include "gui/ViewLog.h"
#include "model/core/FrameState.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace orv;

// One key's seconds in each control.
struct KeyTimes {
    double plain = 0;
    double editor = 0;
    double coloured = 0;
};

// What a row types, and where.
struct Row {
    std::string source;
    int line = 0;
    std::string_view keys;
};

// The keys of one run of a row; empty when the controls read differently at
// the end or the row could not be typed.
struct Typed {
    std::vector<KeyTimes> keys;
    int lineLength = 0; // of the line typed into, at the end
};

double Slowest(const std::vector<double>& seconds)
{
    return seconds.empty() ? 0.0 : *std::max_element(seconds.begin(), seconds.end()) * 1000;
}

// The main window's status pane as the editor reaches it: the caret's place,
// painted at once, with what else of its window waits to be painted.
class StatusPane final : public ScriptedUi {
public:
    explicit StatusPane(QLabel& pane) : m_pane(pane) {}
    void SetStatusText(std::string_view text) override
    {
        m_pane.setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
        m_pane.repaint();
    }

private:
    QLabel& m_pane;
};

// The source editor with its status pane below it in one window, the plain
// control and the coloured plain control, all shown at the pane's size one
// under the other, so that on a display none covers another, the caret of
// each at the same place.
class TypingSideBySide {
public:
    TypingSideBySide(std::string_view source, int line)
    {
        m_frame.SetSourceEditMode(true);
        m_editor.setParent(&m_window);
        m_status.setParent(&m_window);
        m_editor.setGeometry(0, 0, 900, 240);
        m_status.setGeometry(0, 240, 900, 20);
        m_window.resize(900, 260);
        m_editor.LoadSource(source, line, 1);
        for (QPlainTextEdit* edit : {&m_plain, &m_coloured}) {
            edit->setFont(m_editor.font());
            edit->setTabStopDistance(m_editor.tabStopDistance());
            edit->setLineWrapMode(m_editor.lineWrapMode());
            edit->setPlainText(m_editor.toPlainText());
        }
        m_plain.setGeometry(0, 300, 900, 240);
        m_coloured.setGeometry(0, 600, 900, 240);
        for (QWidget* window : {&m_window, static_cast<QWidget*>(&m_plain), static_cast<QWidget*>(&m_coloured)})
            window->show();
        for (QPlainTextEdit* edit : {static_cast<QPlainTextEdit*>(&m_editor), &m_plain, &m_coloured}) {
            QTextCursor caret(edit->document()->findBlockByNumber(line - 1));
            caret.movePosition(QTextCursor::EndOfBlock);
            edit->setTextCursor(caret);
        }
        for (QWidget* window : {&m_window, static_cast<QWidget*>(&m_plain), static_cast<QWidget*>(&m_coloured)})
            (void)QTest::qWaitForWindowExposed(window);
        QApplication::processEvents();
    }

    // The key in the plain control, then in the editor, then in the
    // coloured control, each with the events it leaves, its paint among
    // them.
    KeyTimes Type(char key) { return {Press(m_plain, key), Press(m_editor, key), Press(m_coloured, key)}; }

    // The editor writes finished keywords as their list does; the plain
    // controls keep them as typed.
    bool Same() const
    {
        return m_editor.toPlainText().compare(m_plain.toPlainText(), Qt::CaseInsensitive) == 0 &&
               m_coloured.toPlainText() == m_plain.toPlainText();
    }
    int LineLength(int line) const { return m_editor.document()->findBlockByNumber(line - 1).length() - 1; }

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
    QWidget m_window;
    QLabel m_status;
    StatusPane m_pane{m_status};
    ScopedUiServices m_paneReg{m_pane};
    CViewLog m_editor;
    QPlainTextEdit m_plain;
    QPlainTextEdit m_coloured;
    CSourceHighlighter m_colours{m_coloured.document()};
};

// A text line of the given length of one-digit numbers, as a pasted table
// would give it, on line 2; a short text line `gap` lines under it.
std::string NumberLines(int length, int gap = 0)
{
    std::string line = "TEXT, ";
    while (static_cast<int>(line.size()) + 2 <= length)
        line += "1,";
    line.resize(static_cast<size_t>(length), '1');
    std::string source = "BEGIN\r\n" + line + "\r\n";
    for (int i = 0; i < gap; ++i)
        source += "TEXT, 2\r\n";
    return source + "TEXT, 1\r\nEND\r\n";
}

constexpr int kLongLine = 20000;

constexpr std::string_view kNumberKeys = ", 12";

constexpr int kGrownLines = 14576;

// A description as a user types it, keywords among the words; each line
// ends with Return, so the line typed into stays short.
constexpr std::string_view kDescription = " Pumpe ein und Motor aus, bitte Ordner und Wert pruefen; text state end\n";

// The rows, by the number a child process is told. The argument of a row is
// the long line's length, or the lines between it and the short one.
enum class RowKind { LongLine, UnderLongLine, Grown };

Row MakeRow(RowKind kind, int arg)
{
    switch (kind) {
    case RowKind::LongLine:
        return {NumberLines(arg), 2, kNumberKeys};
    case RowKind::UnderLongLine:
        return {NumberLines(kLongLine, arg), 3 + arg, kNumberKeys};
    case RowKind::Grown:
        return {GrownRt706(kGrownLines), kGrownLines / 2, kDescription};
    }
    return {};
}

// Types `count` keys of the row in this process's application.
Typed TypeRow(RowKind kind, int arg, int count)
{
    const Row row = MakeRow(kind, arg);
    if (row.source.empty())
        return {};
    TypingSideBySide editors(row.source, row.line);
    Typed typed;
    for (int i = 0; i < count; ++i)
        typed.keys.push_back(editors.Type(row.keys[static_cast<size_t>(i) % row.keys.size()]));
    if (!editors.Same())
        return {};
    typed.lineLength = editors.LineLength(row.line);
    return typed;
}

// How a child process on the virtual display is told its row, and how it
// answers: one line, the line's length and then the three times of each key.
constexpr const char* kChildFlag = "--type-on-display";

int TypeAsChild(int argc, char** argv)
{
    if (argc != 5)
        return 2;
    QApplication app(argc, argv);
    const Typed typed = TypeRow(static_cast<RowKind>(std::atoi(argv[2])), std::atoi(argv[3]), std::atoi(argv[4]));
    if (typed.keys.empty())
        return 1;
    std::printf("%d", typed.lineLength);
    for (const KeyTimes& k : typed.keys)
        std::printf(" %.9g %.9g %.9g", k.plain, k.editor, k.coloured);
    std::printf("\n");
    return 0;
}

// The same row typed by a copy of this program on a virtual X server of its
// own; empty when the server or the copy failed.
Typed TypeOnVirtualDisplay(RowKind kind, int arg, int count)
{
    const VirtualDisplay display;
    if (display.Display().empty())
        return {};
    ::setenv("DISPLAY", display.Display().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    // The server has no session bus; without an address the bus library
    // would start one that outlives the run.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    std::istringstream answer(RunProbe({"/proc/self/exe", kChildFlag, std::to_string(static_cast<int>(kind)),
                                        std::to_string(arg), std::to_string(count)}));
    Typed typed;
    KeyTimes k;
    if (!(answer >> typed.lineLength))
        return {};
    while (answer >> k.plain >> k.editor >> k.coloured)
        typed.keys.push_back(k);
    if (static_cast<int>(typed.keys.size()) != count)
        return {};
    return typed;
}

// Hands the typed keys to the benchmark, one a round, and reports.
void Report(benchmark::State& state, const Typed& typed)
{
    if (typed.keys.empty()) {
        state.SkipWithError("the row could not be typed, or the editor and the plain control read differently");
        return;
    }
    SideBySide pair;
    std::vector<double> editor, plain, coloured;
    size_t next = 0;
    for (auto _ : state) {
        const KeyTimes& k = typed.keys[next++ % typed.keys.size()];
        pair.Times(state, k.plain, k.editor);
        editor.push_back(k.editor);
        plain.push_back(k.plain);
        coloured.push_back(k.coloured);
    }
    pair.Report(state);
    const double colouredMedian = Median(coloured);
    state.counters["coloured_ms"] = colouredMedian * 1000;
    state.counters["ratio_coloured"] = colouredMedian > 0 ? Median(editor) / colouredMedian : 0;
    state.counters["work_slowest_ms"] = Slowest(editor);
    state.counters["baseline_slowest_ms"] = Slowest(plain);
}

// One row, typed in this program or on the virtual display: the rows'
// counters beside the ratios.
void KeyRow(benchmark::State& state, RowKind kind, bool onDisplay)
{
    const int arg = kind == RowKind::Grown ? 0 : static_cast<int>(state.range(0));
    const auto count = static_cast<int>(state.max_iterations);
    const Typed typed = onDisplay ? TypeOnVirtualDisplay(kind, arg, count) : TypeRow(kind, arg, count);
    Report(state, typed);
    switch (kind) {
    case RowKind::LongLine:
        state.counters["chars"] = typed.lineLength;
        break;
    case RowKind::UnderLongLine:
        state.counters["chars"] = kLongLine;
        break;
    case RowKind::Grown:
        state.counters["lines"] = kGrownLines;
        break;
    }
}

void LongLineRows(benchmark::internal::Benchmark* bench)
{
    bench->Arg(2000)->Arg(20000)->Iterations(120);
}
// The argument: the lines between the long line and the one typed into,
// which is short; the long line is in view.
void UnderLongLineRows(benchmark::internal::Benchmark* bench)
{
    bench->Arg(0)->Arg(1)->Iterations(120);
}
void GrownRows(benchmark::internal::Benchmark* bench)
{
    bench->Iterations(4 * static_cast<int>(kDescription.size()));
}

// Every row offscreen, then every row again on the virtual display, its name
// ending Xvfb.
void RegisterRows()
{
    struct Rows {
        const char* name;
        RowKind kind;
        void (*shape)(benchmark::internal::Benchmark*);
    };
    static constexpr Rows kRows[] = {
        {"BM_SourceEditKeyLongLine", RowKind::LongLine, LongLineRows},
        {"BM_SourceEditKeyUnderLongLine", RowKind::UnderLongLine, UnderLongLineRows},
        {"BM_SourceEditKeyGrown", RowKind::Grown, GrownRows},
    };
    for (const bool onDisplay : {false, true})
        for (const Rows& rows : kRows)
            benchmark::RegisterBenchmark(
                (std::string(rows.name) + (onDisplay ? "Xvfb" : "")).c_str(),
                [rows, onDisplay](benchmark::State& state) { KeyRow(state, rows.kind, onDisplay); })
                ->Apply(rows.shape)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Apply(MedianOfFive);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], kChildFlag) == 0)
        return TypeAsChild(argc, argv);
    RegisterRows();
    return orv::RunQtBenchmarks(argc, argv);
}
