// The transfer base: which companion files a transfer needs and opens, and
// how a file is placed into the panel's memory bank by bank.
#include "LinkKit.h"
#include "LinkKit043.h"
#include "LinkProbes.h"

#include "link/LinkCommands.h"
#include "model/core/CheckedFormat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

namespace orv {
namespace {

using LinkTransmitBaseKind = UiCall::Kind;
using LinkTransmitBaseLog = std::vector<std::string>;

// Counts up from first, one byte per position, so Bytes(3) is 01 02 03. The sum is cast to char,
// so after FF it wraps to 00.
std::string Bytes(size_t n, uint8_t first = 1)
{
    std::string bytes;
    for (size_t i = 0; i < n; ++i)
        bytes += static_cast<char>(first + i);
    return bytes;
}

// Two upper-case hex digits per byte. The cast to uint8_t keeps a byte above 7F from
// sign-extending, so byte 0xAB gives AB.
std::string Hex(const std::string& bytes)
{
    std::string hex;
    for (char c : bytes)
        hex += FormatText("%02X", static_cast<uint8_t>(c));
    return hex;
}

// One SendFile placement: the image's bytes, the bank and address the send starts at, the commands
// expected after the B, EP0 and PON set-up, and where the bytes must land.
struct Placement {
    const char* name;
    uint16_t type;
    std::string file;
    uint8_t bank;
    uint16_t start;
    LinkTransmitBaseLog commands; // after the set-up commands
    // Bank, address and the file's bytes expected there.
    struct Part {
        uint8_t bank;
        uint16_t address;
        size_t from;
        size_t count;
    };
    std::vector<Part> parts;
};

// Both transfers show the panel's version in one form: its sub-version
// after a '.', none when the answer ends with the digits.
TEST(link_version_text, PanelAnswerInItsDisplayForm)
{
    struct Case {
        std::string answer;
        std::string display;
        std::string digits;
    };
    // OG043205 has no digit after its version, so it shows no sub-version, while OG0432050 adds
    // .0. The spaces after OG7062103 are ignored, giving V210.3. digits keeps just the three
    // version digits.
    const Case cases[] = {
        {"OG043205", "OG043 V205", "205"},
        {"OG0432050", "OG043 V205.0", "205"},
        {"OG7062103" + std::string(21, ' '), "OG706 V210.3", "210"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const VersionText text = PanelVersionText(c.answer);
        EXPECT_EQ(text.display, c.display);
        EXPECT_EQ(text.digits, c.digits);
    }
}

// A sent file that ends before a field the transfer reads from it gives that
// file's error before the panel is asked anything; the file stays as it was.
TEST(link_sent_files, ShortFilesFailBeforeTheLink)
{
    struct Case {
        const char* name;
        uint16_t type;
        const char* file;
        size_t keep; // bytes of the file left
        uint16_t error;
    };
    // The codes match the missing-file codes of the open test: 8 for the firmware, 5 for the
    // driver, 7 for the special-function file and 3 for the image.
    const Case cases[] = {
        {"706 firmware before its features", 706, "ORV706.FRM", 60, 8},
        {"706 firmware before its identity", 706, "ORV706.FRM", 70, 8},
        {"706 image before its features", 706, "ANLAGE1.BIN", 60, 3},
        {"706 driver before its version", 706, "ANLAGE1.DRV", 50, 5},
        {"706 special-function file before its version", 706, "ANLAGE1.FKT", 50, 7},
        {"043 image before its driver's version", 43, "ANLAGE1.BIN", 0, 3},
        {"118 driver before its length", 118, "ANLAGE1.DRV", 1, 5},
        {"118 driver shorter than its length word", 118, "ANLAGE1.DRV", 25, 5},
        {"118 image before its version", 118, "ANLAGE1.BIN", 28, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only one rig is built, by family, and dir points into its directory, so the cut is the
        // same for both.
        std::unique_ptr<Link706Rig> rig706;
        std::unique_ptr<Link043Rig> rig043;
        TempDir* dir = nullptr;
        if (c.type == 706) {
            rig706 = std::make_unique<Link706Rig>();
            rig706->Write();
            dir = &rig706->f.dir;
        } else {
            rig043 = std::make_unique<Link043Rig>(c.type);
            rig043->Write();
            dir = &rig043->f.dir;
        }
        std::string bytes = dir->Read(c.file);
        // The 043 image: cut just before its driver's version ends.
        const size_t keep =
            c.keep ? c.keep : (static_cast<uint8_t>(bytes[2]) << 8 | static_cast<uint8_t>(bytes[3])) + 2u + 20u + 8u;
        // With keep 0 the cut is the big-endian word at bytes 2 and 3 plus 30; a word of 0x0100
        // keeps 286 bytes. The cut must remove something, or the file would stay whole.
        ASSERT_LT(keep, bytes.size());
        bytes.resize(keep);
        dir->Write(c.file, bytes);
        const uint16_t error = rig706 ? rig706->Transmit().error : rig043->Transmit().error;
        EXPECT_EQ(error, c.error);
        // The short file is only read, never rewritten.
        EXPECT_EQ(dir->Read(c.file), bytes);
        // An empty emulator log means the link was never started.
        EXPECT_TRUE((rig706 ? rig706->emu.Log() : rig043->emu.Log()).empty());
    }
}

TEST(link_send_file, PlacesTheFileBankByBank)
{
    const std::string f40 = Bytes(40);
    const std::string f42 = Bytes(42);
    const std::string f50 = Bytes(50);
    const std::string f23 = Bytes(23);
    // Each W command carries at most 23 bytes: W, four address digits and 46 data digits, 51
    // characters. From 0xFFF0 only 16 bytes fit before bank 6 ends at 0x10000, so B07 follows and
    // the rest goes from 0000 as 23 bytes and 1 byte. The 118 bank ends at 0x8000 and is switched
    // between POF and PON. The 43 skips the file's first two bytes and goes on at 0x8000.
    // Twenty-three bytes from 0xFFE9 reach exactly 0x10000 and still send B07.
    const Placement cases[] = {
        {"706 over the bank end",
         706,
         f40,
         6,
         0xFFF0,
         {"WFFF0" + Hex(f40.substr(0, 16)), "B07", "W0000" + Hex(f40.substr(16, 23)), "W0017" + Hex(f40.substr(39))},
         {{6, 0xFFF0, 0, 16}, {7, 0, 16, 24}}},
        {"118 switches banks powerless",
         118,
         f40,
         2,
         0x7FF0,
         {"W7FF0" + Hex(f40.substr(0, 16)), "POF", "B03", "PON", "W0000" + Hex(f40.substr(16, 23)),
          "W0017" + Hex(f40.substr(39))},
         {{2, 0x7FF0, 0, 16}, {3, 0, 16, 24}}},
        {"43 skips two bytes and goes on at 0x8000",
         43,
         f42,
         2,
         0x7FF0,
         {"W7FF0" + Hex(f42.substr(2, 16)), "B03", "W8000" + Hex(f42.substr(18, 23)), "W8017" + Hex(f42.substr(41))},
         {{2, 0x7FF0, 2, 16}, {3, 0x8000, 18, 24}}},
        {"51-character commands",
         706,
         f50,
         6,
         0,
         {"W0000" + Hex(f50.substr(0, 23)), "W0017" + Hex(f50.substr(23, 23)), "W002E" + Hex(f50.substr(46))},
         {{6, 0, 0, 50}}},
        {"a chunk ending at the bank end", 706, f23, 6, 0xFFE9, {"WFFE9" + Hex(f23), "B07"}, {{6, 0xFFE9, 0, 23}}},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.name);
        // The 43 and 706 cases share the 706 rig; Job and Files take the case's own type.
        Link706Rig rig(c.type == 43 ? 706 : c.type, false);
        rig.Write();
        rig.f.dir.Write("ANLAGE1.BIN", c.file);
        rig.f.dir.Write("ANLAGE1.REC", "R");
        // With no firmware path the firmware stays unopened, leaving the image as the file sent.
        rig.f.workspace.SetFormFile("");
        TransmitProbe t(rig.Job(c.type), rig.Files(c.type));
        ASSERT_EQ(t.GetError(), 0);
        // Connects and sets the bank and power state the main path has before a file, with m_bank
        // matching the B command, so SendFile starts from that state.
        ASSERT_EQ(t.LinkConnect(), StepResult::Done);
        t.m_bank = c.bank;
        for (const std::string& command : {BankCommand(c.bank), std::string("EP0"), std::string("PON")})
            ASSERT_EQ(t.Send(command), StepResult::Done) << command;
        // Only the commands SendFile adds are compared.
        const size_t before = rig.emu.Commands().size();
        EXPECT_EQ(t.SendFile(CTransmit::kImage, 3, c.start), StepResult::Done);
        EXPECT_EQ(t.GetError(), 0);
        const LinkTransmitBaseLog all = rig.emu.Commands();
        // The cast to long is for iterator arithmetic on the command log.
        EXPECT_EQ(LinkTransmitBaseLog(all.begin() + static_cast<long>(before), all.end()), c.commands);
        for (const auto& part : c.parts)
            EXPECT_EQ(rig.emu.Memory(part.bank, part.address, part.count), c.file.substr(part.from, part.count));
        // Each percentage is shown once.
        LinkTransmitBaseLog texts;
        // Only SetText entries count. The set must have as many as the list, so no percentage
        // appears twice.
        for (const std::string& p : rig.f.ui.TextsOf(LinkTransmitBaseKind::Progress))
            if (p.rfind("SetText ", 0) == 0)
                texts.push_back(p);
        EXPECT_FALSE(texts.empty());
        EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()).size(), texts.size());
    }
}

TEST(link_send_file, FailedExchangeMidFileStopsAndEndsOnce)
{
    Link706Rig rig(706, false);
    rig.Write();
    rig.f.dir.Write("ANLAGE1.BIN", Bytes(100));
    // The scenario's fault lets two writes through and fails the third on each of its 20 tries.
    rig.emu.Reset(EmuScenario(706, {"W,20,?13,2"}));
    TransmitProbe t(rig.Job(706), rig.Files(706));
    ASSERT_EQ(t.LinkConnect(), StepResult::Done);
    for (const char* command : {"B06", "EP0", "PON"})
        ASSERT_EQ(t.Send(command), StepResult::Done) << command;
    EXPECT_EQ(t.SendFile(CTransmit::kImage, 3, 0), StepResult::Failed);
    // The exhausted tries end in error 39, with the link already ended.
    EXPECT_EQ(t.GetError(), 39);
    const LinkTransmitBaseLog log = rig.emu.Log();
    EXPECT_EQ(log.back(), "end");
    EXPECT_EQ(rig.emu.Count("end"), 1);
    // Two writes went through, the third was tried 20 times, nothing after.
    EXPECT_EQ(rig.emu.Count("W002E" + Hex(Bytes(100).substr(46, 23))), 20);
    // The log holds the link start, four more entries before the first write, two writes, 20 tries
    // of the third and the end.
    EXPECT_EQ(log.size(), 1u + 4 + 2 + 20 + 1);
    // EndLink on a link already ended adds no second end.
    t.EndLink();
    EXPECT_EQ(rig.emu.Count("end"), 1);
}

TEST(link_send_file, StatusBlockWrittenAndRead)
{
    // Each pass runs once with whole status answers and once with the read's answer cut short.
    for (bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "cut answers" : "whole answers");
        Link706Rig rig(706, false);
        rig.Write();
        // cut:31 leaves the status answer at 31 characters, one short of the 32 hex digits of a
        // 16-byte block.
        rig.emu.Reset(EmuScenario(706, cut ? std::vector<std::string>{"SR,20,cut:31"} : std::vector<std::string>{}));
        TransmitProbe t(rig.Job(706), rig.Files(706));
        ASSERT_EQ(t.LinkConnect(), StepResult::Done);
        std::array<uint8_t, 16> block{};
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<uint8_t>(0xA0 + i);
        // A null block is accepted as Done, and the panel's status afterwards is the block written
        // next.
        EXPECT_EQ(t.WriteStatus(nullptr), StepResult::Done);
        EXPECT_EQ(t.WriteStatus(&block), StepResult::Done);
        EXPECT_EQ(rig.emu.Panel().Status(), block);
        std::array<uint8_t, 16> read{};
        // An answer short of 32 digits is never taken for the block.
        EXPECT_EQ(t.ReadStatus(read), cut ? StepResult::Failed : StepResult::Done);
        const std::array<uint8_t, 16> none{};
        // On a failed read the buffer keeps its zeros.
        EXPECT_EQ(read, cut ? none : block);
        EXPECT_EQ(t.GetError(), cut ? 39 : 0);
    }
}

// One opening case. missing lists the files deleted before the probe opens them, and
// noFirmwarePath clears the firmware path. error is the code left after opening, and boxes the
// message ids the report shows.
struct OpenCase {
    const char* name;
    uint16_t type;
    bool function;
    std::vector<std::string> missing;
    bool noFirmwarePath;
    uint16_t error;
    std::vector<int> boxes;
};

TEST(link_transmit_open, NeedsAndOpensTheCompanionFiles)
{
    // A missing image or recipe sets its error but shows no box here. Every other missing file
    // gets its own message.
    const OpenCase cases[] = {
        {"all present", 706, true, {}, false, 0, {}},
        {"no firmware named", 706, false, {"ORV706.FRM"}, true, 0, {}},
        {"43 without driver", 43, false, {"ANLAGE1.DRV"}, false, 0, {}},
        {"missing firmware", 706, false, {"ORV706.FRM"}, false, 8, {15086}},
        {"missing 706 driver", 706, false, {"ANLAGE1.DRV"}, false, 5, {15088}},
        {"missing special-function file", 706, true, {"ANLAGE1.FKT"}, false, 7, {15089}},
        // The family's report names these: its one message.
        {"missing image", 473, false, {"ANLAGE1.BIN"}, false, 3, {}},
        {"missing recipe", 118, false, {"ANLAGE1.REC"}, false, 10, {}},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The 43 and 118 cases use the 706 rig type, while the job and the file set get the real
        // type.
        Link706Rig rig(c.type == 43 || c.type == 118 ? 706 : c.type, c.function);
        rig.Write();
        // The recipe exists in every case, but only the 118 opens it.
        rig.f.dir.Write("ANLAGE1.REC", "RECIPE");
        for (const std::string& name : c.missing)
            std::filesystem::remove(rig.f.dir.File(name));
        if (c.noFirmwarePath)
            rig.f.workspace.SetFormFile("");
        TransmitProbe t(rig.Job(c.type), rig.Files(c.type));
        // The constructor opens the files and sets the error itself.
        EXPECT_EQ(t.GetError(), c.error);
        // One failure, one message: the file check shows none, the report
        // names the file by its kind.
        EXPECT_EQ(BoxIds(rig.f.ui), std::vector<int>{});
        // The result is ignored; only the messages shown matter.
        static_cast<void>(t.ReportError());
        EXPECT_EQ(BoxIds(rig.f.ui), c.boxes);
        if (c.error != 0)
            continue;
        // Sums the sizes of the files the job opens: present on disk and not left out by type.
        // ORV706.FRM does not count without a firmware path, and ANLAGE1.FKT counts only with a
        // function file. ANLAGE1.REC counts only for 118, and ANLAGE1.DRV not for 43.
        uint32_t total = 0;
        for (const char* name : {"ORV706.FRM", "ANLAGE1.DRV", "ANLAGE1.FKT", "ANLAGE1.BIN", "ANLAGE1.REC"}) {
            const std::string path = rig.f.dir.File(name);
            const bool taken = std::filesystem::exists(path) &&
                               !(c.noFirmwarePath && std::string(name) == "ORV706.FRM") &&
                               !(std::string(name) == "ANLAGE1.FKT" && !c.function) &&
                               !(std::string(name) == "ANLAGE1.REC" && c.type != 118) &&
                               !(std::string(name) == "ANLAGE1.DRV" && c.type == 43);
            if (taken)
                total += static_cast<uint32_t>(std::filesystem::file_size(path));
        }
        EXPECT_EQ(t.GetTotalBytes(), total);
        EXPECT_EQ(t.IsOpen(CTransmit::kFirmware), !c.noFirmwarePath);
        EXPECT_EQ(t.IsOpen(CTransmit::kDriver), c.type != 43);
        EXPECT_EQ(t.IsOpen(CTransmit::kFunction), c.function);
        // The image size is the rig's image in every case that reaches here.
        EXPECT_EQ(t.GetImageSize(), rig.image.size());
    }
}

TEST(link_transmit_open, TraceIsReplacedOrFails)
{
    Link706Rig rig;
    // At log level 3 an old ANLAGE1.DBG is emptied, and its deletion is logged.
    rig.f.frame.SetLogLevel(3);
    rig.Write();
    rig.f.dir.Write("ANLAGE1.DBG", "OLD TRACE");
    {
        // The probe is destroyed at the closing brace, before the trace is read.
        TransmitProbe t(rig.Job(706), rig.Files(706));
        EXPECT_EQ(t.GetError(), 0);
    }
    EXPECT_EQ(rig.Read("ANLAGE1.DBG"), "");
    const LinkTransmitBaseLog log = rig.f.ui.TextsOf(LinkTransmitBaseKind::LogAppend);
    EXPECT_NE(std::find(log.begin(), log.end(), "Delete " + rig.f.dir.File("ANLAGE1.DBG")), log.end());

    std::filesystem::remove(rig.f.dir.File("ANLAGE1.DBG"));
    // A directory with content stands where the trace goes, so it cannot be replaced.
    std::filesystem::create_directories(rig.f.dir.File("ANLAGE1.DBG") + "/keep");
    const LinkRun t = rig.Transmit();
    // Error 46 comes before the link starts, and message 15025 names the trace file.
    EXPECT_EQ(t.error, 46);
    EXPECT_TRUE(rig.emu.Log().empty());
    EXPECT_FALSE(t.Done());
    EXPECT_EQ(BoxIds(rig.f.ui), std::vector<int>{15025});
    EXPECT_NE(rig.f.ui.TextsOf(LinkTransmitBaseKind::Box).at(0).find("ANLAGE1.DBG kann"), std::string::npos);
}

} // namespace
} // namespace orv
