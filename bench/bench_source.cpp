/*
 * Times the writing and the reading of a 706 project source. The write benchmark builds one
 * project in memory and writes it through a fresh CSrcSink on each iteration. The read benchmark
 * writes a generated source to a temporary file once, then parses it into a new project on each
 * iteration. The two parse benchmarks read a file of exactly kParseLines lines, either the grown
 * round-trip mix or a uniform mix, side by side with PlainLines reading and splitting the same
 * file, so the parse is reported against that floor.
 */
#include "model/project/CharSet.h"
#include "model/project/OpTxt.h"
#include "model/project/PrjVarKinds.h"
#include "model/project/PrjVarList.h"
#include "model/project/TextPool.h"
#include "model/project/TxtRow.h"
#include "source/reader/ParsOrvLoad.h"
#include "source/writer/SrcSink.h"
#include "source/writer/SrcTexts.h"
#include "source/writer/SrcVars.h"
#include "BenchProject.h"
#include "GrownSource.h"
#include "MedianOfFive.h"
#include "SideBySide.h"
#include "support/ParserWorld.h"
#include "support/SpsParBuilder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace orv;

namespace {

constexpr int kVarCount = 2000;
constexpr int kTextCount = 1000;

// 2,000 variables of mixed kinds and 1,000 operator texts of two rows, each
// row showing two of the variables.
struct GeneratedProject {
    GeneratedProject()
    {
        for (int i = 0; i < kVarCount; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "Var%04d", i);
            // The value wraps every 250 variables, so Var0260 gets 10, the same as Var0010.
            const auto adr = static_cast<int16_t>(i % 250);
            CPrjVar* var = nullptr;
            // The remainder cycles through the four kinds, so each kind gets 500 of the 2,000
            // variables.
            switch (i % 4) {
            case 0:
                var = new CPrjVarBin(name, adr, 1, 2, 4, 0, 0, 9999, 0, 9999);
                break;
            case 1:
                var = new CPrjVarBcd(name, adr, 2, 0, 3, 0, 999, 0);
                break;
            case 2:
                var = new CPrjVarWord(name, adr, 1, 32, 1);
                break;
            default: {
                auto* str = new CPrjVarString(name, adr, 2, 14, &pool);
                str->SetTxtCount(2);
                for (int s = 0; s <= 2; ++s)
                    str->SetStateTxt(s, "Zustand");
                var = str;
            }
            }
            var->SetWidth(4);
            vars.Add(var);
        }
        for (int t = 1; t <= kTextCount; ++t) {
            auto* entry = texts.Adopt(std::make_unique<CPrjOpTxt>(t));
            entry->SetRowCount(2);
            for (uint8_t r = 1; r <= 2; ++r) {
                auto row = std::make_unique<CPrjTxtRow>(r, "Wert ____ und ____ $@\"", nullptr);
                // Slots take variables by index: text 1, row 1 shows variable 3 in slot 0 and
                // variable 4 in slot 1; text 1000, row 2 wraps to variable 2 in slot 0.
                row->SetVarSlot(0, vars.VarAt((t * 2 + r) % kVarCount), 5);
                row->SetVarSlot(1, vars.VarAt((t * 3 + r) % kVarCount), 14);
                entry->SetRow(std::move(row));
            }
        }
        charSet.SetDevType(43);
    }
    ~GeneratedProject()
    {
        // Texts are deleted first because their rows hold pointers to the variables that FreeAll
        // releases next.
        texts.DeleteAll();
        vars.FreeAll();
    }

    // Members are built before the constructor body runs, so the pool already exists when the
    // string variables receive its address.
    CTextPool pool{64, 64};
    CPrjVarList vars{kVarCount, 256};
    CPrjOpTxtList texts{kTextCount, 256};
    CCharSet charSet{nullptr};
};

void BM_WriteSource(benchmark::State& state)
{
    GeneratedProject project;
    // Every iteration overwrites the same temporary file, and it is removed once after the loop.
    const std::string path = (std::filesystem::temp_directory_path() / "bench_source.orv").string();
    for (auto _ : state) {
        // A new sink per iteration, so each pass opens, writes and commits a whole file.
        CSrcSink sink(path, &project.charSet);
        sink.Open();
        // Variable records are written before the operator-text records, the order the reader
        // meets them.
        WriteVarRecords(sink, &project.vars, PanelType(43, false), false);
        // The predicate answers false for every text.
        WriteOpTextRecords(sink, &project.texts, SrcRowLimit{4, false}, PanelType(706, false),
                           [](const CPrjOpTxt&) { return false; });
        // Passing Commit's result to DoNotOptimize keeps the write from being optimised away.
        benchmark::DoNotOptimize(sink.Commit());
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_WriteSource)->Unit(benchmark::kMillisecond);

// The same size read back: a 706 source of 2,000 variables and 1,000 message
// texts of two rows, each row showing two of the variables.
std::string GeneratedSource()
{
    // Lines end in CRLF, and each record is followed by an empty line.
    std::string text = "ORV706_PARAMETER, Q32r11000\r\nBEGIN\r\n\r\n";
    char line[160];
    for (int i = 0; i < kVarCount; ++i) {
        std::snprintf(line, sizeof line,
                      "VAR, Var%04d         , %4d, ACTUAL     , BIN-1 ,  4,  0,          0,       "
                      "9999,     0,  9999\r\n\r\n",
                      i, i);
        text += line;
    }
    for (int t = 0; t < kTextCount; ++t) {
        std::snprintf(line, sizeof line, "MSG_TEXT, %4d, INFO   , 1\r\n", t);
        text += line;
        for (int r = 1; r <= 2; ++r) {
            // Rows name their variables between @ signs, with the same index formula as
            // GeneratedProject, so both benchmarks point at the same variables.
            std::snprintf(line, sizeof line, "TEXT, \"Wert @Var%04d@ und @Var%04d@ $24$40$22\"\r\n",
                          (t * 2 + r) % kVarCount, (t * 3 + r) % kVarCount);
            text += line;
        }
        text += "\r\n";
    }
    return text + "END\r\n";
}

void BM_ReadSource(benchmark::State& state)
{
    const std::string path = (std::filesystem::temp_directory_path() / "bench_source_read.orv").string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    const std::string text = GeneratedSource();
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    // The PLC description gets one entry per variable index, so every variable in the source has
    // an entry.
    SpsParBuilder sps;
    sps.Length(kVarCount);
    for (int w = 0; w < kVarCount; ++w)
        sps.Var(static_cast<uint16_t>(w));
    for (auto _ : state) {
        // Building the project is paused out of the timing, so only the parse is measured.
        state.PauseTiming();
        auto project = ParserWorld(706).Sps(sps).Build();
        state.ResumeTiming();
        CParsOrvLoad parser(path, true, project->bundle);
        parser.ReadDescription();
        parser.Parse();
        if (parser.GetError() != 0)
            state.SkipWithError("the generated source does not read");
        // Reading the variable count keeps the parsed project from being optimised away.
        benchmark::DoNotOptimize(project->prj->GetVarList()->GetCount());
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadSource)->Unit(benchmark::kMillisecond);

// The uniform project source of the same length: 4,726 binary variables,
// 256 operator texts and 1,024 message texts of two rows, each row showing
// two of the variables.
constexpr int kUniformVars = 4726;
constexpr int kUniformOpTexts = 256;
constexpr int kUniformMsgTexts = 1024;
// The lines of a large 706 project's source, either mix.
constexpr int kParseLines = 14576;

std::string UniformFixture()
{
    std::string text = "ORV706_PARAMETER, Q32r11000\r\nBEGIN\r\n\r\n";
    char line[160];
    for (int i = 0; i < kUniformVars; ++i) {
        std::snprintf(line, sizeof line,
                      "VAR, Var%04d         , %4d, ACTUAL     , BIN-1 ,  4,  0,          0,       "
                      "9999,     0,  9999\r\n\r\n",
                      i, i);
        text += line;
    }
    // Writes a text's two TEXT rows and the empty line that closes it; t chooses the pair of
    // variables.
    const auto rows = [&](int t) {
        for (int r = 1; r <= 2; ++r) {
            std::snprintf(line, sizeof line, "TEXT, \"Wert @Var%04d@ und @Var%04d@ $24$40$22\"\r\n",
                          (t * 2 + r) % kUniformVars, (t * 3 + r) % kUniformVars);
            text += line;
        }
        text += "\r\n";
    };
    for (int t = 0; t < kUniformOpTexts; ++t) {
        std::snprintf(line, sizeof line, "OP_TEXT, %3d\r\n", t);
        text += line;
        rows(t);
    }
    for (int t = 0; t < kUniformMsgTexts; ++t) {
        std::snprintf(line, sizeof line, "MSG_TEXT, %4d, INFO   , 1\r\n", t);
        text += line;
        // Message texts continue the numbering after the operator texts: message text 0 uses
        // rows(256), which shows variables 513 and 769 in row 1.
        rows(t + kUniformOpTexts);
    }
    return text + "END\r\n";
}

// The floor of any parse: the file read with fread and cut into lines.
class PlainLines {
public:
    explicit PlainLines(std::string path) : m_path(std::move(path)) {}

    // Reads the whole file into m_bytes, then cuts it into views at each '\n'. A missing file
    // leaves the earlier lines in place.
    void operator()()
    {
        std::FILE* file = std::fopen(m_path.c_str(), "rb");
        if (file == nullptr)
            return;
        m_bytes.resize(1 << 16);
        size_t length = 0;
        for (size_t got = 0; (got = std::fread(m_bytes.data() + length, 1, m_bytes.size() - length, file)) > 0;) {
            length += got;
            // When a read fills the buffer, its size doubles (64 KiB, then 128 KiB, and so on), so
            // the next fread has room. The loop ends when fread returns 0.
            if (length == m_bytes.size())
                m_bytes.resize(m_bytes.size() * 2);
        }
        std::fclose(file);
        m_lines.clear();
        const std::string_view all(m_bytes.data(), length);
        // Each view keeps its trailing '\r'. "a\nb\n" gives two lines, and a last line without
        // '\n' still counts. The views point into m_bytes and are valid only until the next call.
        for (size_t at = 0; at < all.size();) {
            const size_t end = std::min(all.find('\n', at), all.size());
            m_lines.push_back(all.substr(at, end - at));
            at = end + 1;
        }
        benchmark::DoNotOptimize(m_lines.data());
    }

    size_t Lines() const { return m_lines.size(); }

private:
    std::string m_path;
    std::string m_bytes;
    std::vector<std::string_view> m_lines;
};

// The variables a source declares.
int VarRecords(const std::string& text)
{
    int count = 0;
    // Moving one past each match finds the next record. A "VAR," on the very first line would not
    // count, but the header always comes first.
    for (size_t at = 0; (at = text.find("\nVAR,", at)) != std::string::npos; ++at)
        ++count;
    return count;
}

// A fresh project for every parse, made outside the timed steps, against the
// plain read of the same file.
void ParseAgainstPlainLines(benchmark::State& state, const std::string& source)
{
    const BenchDir dir("orv_bench_parse");
    const std::string path = dir.File("BIG.ORV");
    // The temporary stream is flushed and closed at the end of the statement, before anything
    // reads the file.
    std::ofstream(path, std::ios::binary) << source;
    const int vars = VarRecords(source);
    SpsParBuilder sps;
    sps.Length(kUniformVars);
    for (int w = 0; w < kUniformVars; ++w)
        sps.Var(static_cast<uint16_t>(w));
    PlainLines plain(path);
    // One untimed read checks that the fixture has the expected line count before any round runs.
    plain();
    if (plain.Lines() != kParseLines) {
        state.SkipWithError("the fixture does not have its lines");
        return;
    }
    SideBySide pair;
    for (auto _ : state) {
        auto project = ParserWorld(706).Sps(sps).Build();
        AddFirmwareStateVars(*project->prj);
        bool read = false;
        pair.Round(state, plain, [&] {
            CParsOrvLoad parser(path, true, project->bundle);
            parser.ReadDescription();
            parser.Parse();
            // The parse counts as read only without an error and with at least as many variables
            // as the source declares.
            read = parser.GetError() == 0 && project->prj->GetVarList()->GetCount() >= vars;
        });
        if (!read) {
            state.SkipWithError("the generated source does not read");
            // After the skip, the loop stops so that no further rounds run.
            break;
        }
    }
    state.counters["lines"] = kParseLines;
    state.counters["vars"] = vars;
    pair.Report(state);
}

// The round-trip golden of a 706 project grown to a large project's length:
// variables of every kind with their state texts, texts of operator,
// message and history, as a user's project mixes them.
void BM_ParseSource(benchmark::State& state)
{
    ParseAgainstPlainLines(state, GrownRt706(kParseLines));
}
// UseManualTime reports the iteration times the code sets itself instead of the wall time of the
// loop.
BENCHMARK(BM_ParseSource)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(MedianOfFive);

// A source of the same length of binary variables and two-row texts only.
void BM_ParseSourceUniform(benchmark::State& state)
{
    ParseAgainstPlainLines(state, UniformFixture());
}
BENCHMARK(BM_ParseSourceUniform)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(MedianOfFive);

} // namespace

// Supplies main, which runs every benchmark registered in this file.
BENCHMARK_MAIN();
