// A read-back over a project's existing files, cut at the first, a middle
// and the last frame of each file it reads: the files of a step that did not
// complete stay as they were, nothing temporary is left, and a complete
// read-back replaces them with what the panel holds.
#include "LinkKit.h"
#include "LinkKit043.h"
#include "support/FileSizeCap.h"

#include "image/decompile/Decompile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

namespace orv {
namespace {

namespace fs = std::filesystem;

enum class KeepFamily { F043, F118, F706 };
enum class KeepFrame { First, Middle, Last };

// What a cut frame does on the line: no answer, a wrong checksum 20 times,
// a short answer, the answer lost on the way back.
const char* const kCutActions[] = {"result:1", "result:31", "cut:6", "result:30"};

struct KeepCase {
    KeepFamily family;
    const char* file; // the file cut; none: the panel refuses the read-back
    KeepFrame frame;
    // The files the family's read-back keeps once the step that read them
    // completed, though a later one failed.
    std::vector<std::string> kept;
};

std::string KeepFrameName(KeepFrame frame)
{
    return frame == KeepFrame::First ? "first" : frame == KeepFrame::Middle ? "middle" : "last";
}

std::vector<uint8_t> KeepBytes(const std::string& bytes)
{
    return {bytes.begin(), bytes.end()};
}

// One family's project with old files where the read-back writes, and the
// panel holding a data set that differs from them.
class KeepRig {
public:
    explicit KeepRig(KeepFamily family) : m_family(family)
    {
        if (family == KeepFamily::F706)
            m_706 = std::make_unique<Link706Rig>();
        else
            m_043 = std::make_unique<Link043Rig>(family == KeepFamily::F118 ? 118 : 43);
    }

    std::vector<std::string> Files() const
    {
        switch (m_family) {
        case KeepFamily::F043:
            return {"ANLAGE1.BIN"};
        case KeepFamily::F118:
            return {"ANLAGE1.BIN", "ANLAGE1.REC", "ANLAGE1.DRV"};
        default:
            return {"ANLAGE1.BIN", "ANLAGE1.DRV", "ANLAGE1.FKT"};
        }
    }

    // The old files, each its own bytes, in the directory the read-back
    // writes into: the files of the project loaded there.
    void WriteOldFiles()
    {
        if (m_043)
            m_043->UseBackDir();
        for (const std::string& name : Files())
            WriteFile(name, "old " + name);
        (m_706 ? m_706->loadedSource : m_043->loadedSource) = Dir() + "ANLAGE1.ORV";
    }

    void HoldOnPanel(const std::vector<std::string>& faults)
    {
        if (m_706) {
            panelemu::PanelScenario s = EmuScenario(706, faults);
            s.dataSetFlags = 0x11;
            s.preloads.push_back({6, 0, KeepBytes(m_706->image)});
            s.preloads.push_back({5, 0xE000, KeepBytes(m_706->driver)});
            s.preloads.push_back({5, 0xA000, KeepBytes(m_706->function)});
            m_706->emu.Reset(s);
        } else if (m_family == KeepFamily::F118) {
            m_043->emu.Reset(Link118Holding(*m_043, EmuScenario(118, faults)));
        } else {
            m_043->emu.Reset(Link043Holding(*m_043, 0, true, EmuScenario(43, faults)));
        }
    }

    uint16_t Receive()
    {
        if (m_706)
            return m_706->Receive().error;
        return m_043->Receive().error;
    }

    std::vector<std::string> Log() const { return m_706 ? m_706->emu.Log() : m_043->emu.Log(); }

    // What the panel holds of the file, as the read-back writes it.
    std::string OnPanel(const std::string& name) const
    {
        if (m_706)
            return name == "ANLAGE1.BIN" ? m_706->image : name == "ANLAGE1.DRV" ? m_706->driver : m_706->function;
        if (name == "ANLAGE1.REC")
            return m_043->recipe;
        if (name == "ANLAGE1.DRV")
            return m_043->driver;
        // The image is read from its length word on, after two zero bytes
        // where the panel keeps its check word; the 043 family's read runs
        // two bytes into the erased memory behind it.
        const std::string& image = m_043->image;
        if (m_family == KeepFamily::F118)
            return image.substr(0, (static_cast<uint8_t>(image[2]) << 8 | static_cast<uint8_t>(image[3])) + 4u);
        return std::string(2, '\0') + image.substr(2) + "\xFF\xFF";
    }

    std::string Dir() const { return m_706 ? m_706->f.dir.File("") : m_043->f.dir.File("back/"); }
    std::string Read(const std::string& name) const { return m_706 ? m_706->Read(name) : m_043->ReadBack(name); }
    void WriteFile(const std::string& name, const std::string& bytes)
    {
        m_706 ? m_706->f.dir.Write(name, bytes) : m_043->f.dir.Write("back/" + name, bytes);
    }

    // Files whose names the read-back might leave behind: anything beside
    // the project's own.
    std::vector<std::string> Strays() const
    {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(Dir())) {
            const std::string name = entry.path().filename().string();
            if (name.find(".tmp") != std::string::npos || name.front() == '.')
                out.push_back(name);
        }
        return out;
    }

    // The decompile of what was read back, as the workspace runs it.
    bool Decompiles()
    {
        const std::string dir = Dir();
        if (m_706) {
            DecompileJob job(m_706->f.workspace);
            static_cast<void>(DecompileImage({dir + "ANLAGE1.BIN", dir + "ANLAGE1.DRV", dir + "ANLAGE1.FKT"},
                                             m_706->prj.bundle, job));
            return job.CheckError();
        }
        const std::string drv = m_family == KeepFamily::F118 ? dir + "ANLAGE1.DRV" : m_043->f.dir.File("ANLAGE1.DRV");
        DecompileJob job(m_043->f.workspace);
        static_cast<void>(DecompileImage({dir + "ANLAGE1.BIN", drv, ""}, m_043->prj.bundle, job));
        return job.CheckError();
    }

private:
    KeepFamily m_family;
    std::unique_ptr<Link706Rig> m_706;
    std::unique_ptr<Link043Rig> m_043;
};

TEST(ReadBackKeepsFiles, CutAtAnyFrameKeepsTheOldFiles)
{
    using F = KeepFamily;
    using At = KeepFrame;
    std::vector<KeepCase> cases;
    for (At at : {At::First, At::Middle, At::Last}) {
        cases.push_back({F::F043, "ANLAGE1.BIN", at, {}});
        for (const char* file : {"ANLAGE1.BIN", "ANLAGE1.REC", "ANLAGE1.DRV"})
            cases.push_back({F::F118, file, at, {}});
        cases.push_back({F::F706, "ANLAGE1.BIN", at, {}});
        cases.push_back({F::F706, "ANLAGE1.DRV", at, {}});
        // The special-function file is a step of its own: the image and
        // driver before it are kept.
        cases.push_back({F::F706, "ANLAGE1.FKT", at, {"ANLAGE1.BIN", "ANLAGE1.DRV"}});
    }
    for (F family : {F::F043, F::F118, F::F706})
        cases.push_back({family, nullptr, At::First, {}});

    std::map<F, std::vector<std::string>> clean;
    for (F family : {F::F043, F::F118, F::F706}) {
        KeepRig rig(family);
        rig.WriteOldFiles();
        rig.HoldOnPanel({});
        ASSERT_EQ(rig.Receive(), 0);
        clean[family] = rig.Log();
        for (const std::string& name : rig.Files()) {
            SCOPED_TRACE(name);
            EXPECT_EQ(rig.Read(name), rig.OnPanel(name));
        }
        EXPECT_TRUE(rig.Strays().empty());
        EXPECT_TRUE(rig.Decompiles());
    }

    size_t n = 0;
    for (const KeepCase& c : cases) {
        const char* action = kCutActions[n++ % std::size(kCutActions)];
        SCOPED_TRACE(std::string(c.file ? c.file : "refused") + " at the " + KeepFrameName(c.frame) + " frame, " +
                     action + ", family " + std::to_string(static_cast<int>(c.family)));
        KeepRig rig(c.family);
        rig.WriteOldFiles();
        std::string fault = "V,10,?11";
        if (c.file) {
            const Span span = SpanOf(clean[c.family], "R", std::string("<< ") + c.file);
            ASSERT_GT(span.within, 1);
            const int skip = c.frame == At::First    ? span.before
                             : c.frame == At::Middle ? span.before + span.within / 2
                                                     : span.before + span.within - 1;
            fault = Fault("R", action, 20, skip);
        }
        rig.HoldOnPanel({fault});
        EXPECT_NE(rig.Receive(), 0);
        for (const std::string& name : rig.Files()) {
            SCOPED_TRACE(name);
            const bool kept = std::find(c.kept.begin(), c.kept.end(), name) != c.kept.end();
            EXPECT_EQ(rig.Read(name), kept ? rig.OnPanel(name) : "old " + name);
        }
        EXPECT_EQ(rig.Strays(), std::vector<std::string>{});
    }
}

// A medium that takes no more: the read is complete but its files cannot be
// written, so the first of them gives its error and every old file stays.
TEST(ReadBackKeepsFiles, FullMediumKeepsTheOldFiles)
{
    for (KeepFamily family : {KeepFamily::F043, KeepFamily::F118, KeepFamily::F706}) {
        SCOPED_TRACE(static_cast<int>(family));
        KeepRig rig(family);
        rig.WriteOldFiles();
        rig.HoldOnPanel({});
        uint16_t error = 0;
        {
            FileSizeCap cap(16);
            error = rig.Receive();
        }
        EXPECT_EQ(error, 3);
        for (const std::string& name : rig.Files()) {
            SCOPED_TRACE(name);
            EXPECT_EQ(rig.Read(name), "old " + name);
        }
        EXPECT_EQ(rig.Strays(), std::vector<std::string>{});
    }
}

} // namespace
} // namespace orv
