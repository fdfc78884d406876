#include "RoundTripKit.h"

#include "image/compile/Compile.h"
#include "image/decompile/Decompile.h"
#include "model/project/FrmCfg.h"
#include "source/reader/ParsOrvLoad.h"
#include "source/writer/RestOrv.h"

#include "tools/cfggen/DrvBuilders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace orv {

// Panel 755 has no fixture of its own: it runs on the 047 fixture as variant 1, and every other
// panel is variant 0.
SourceProject::SourceProject(uint16_t panel) : Deco043Fixture(panel == 755 ? 47 : panel)
{
    prj.SetVariant(panel == 755 ? 1 : 0);
    prj.SetDsType(panel);
    charSet.FillFontBuffer(charSet.GetGroup());
    prj.Clear();
    prj.SetSrcDevType(panel);
    workspace.MemInfo().freeData = 32766;
}

SourceProject118::SourceProject118(uint16_t panel) : DecoWorld(panel)
{
    world.Rewire(WorldPart::Frm);
    frm.SetFrmId("FW118");
    dir.Write("ORV118.FRM", deco_b::Firmware());
    workspace.SetFormFile(dir.File("ORV118.FRM"));
    prj.SetFwVarSource(&source);
    prj.SetDsType(panel);
    charSet.FillFontBuffer(charSet.GetGroup());
    prj.Clear();
    prj.SetSrcDevType(panel);
    workspace.MemInfo().freeData = kFreeData;
    Drv043Entry e;
    e.tail = "CODE";
    dir.Write("PRJ.DRV", e.Build().bytes);
}

// The recipe image is only made when the main image compiled without error. A recipe error fails
// the test but is not returned, so callers see only the main image's code.
uint16_t SourceProject118::Compile()
{
    CompileJob first(workspace, dir.File("P.BIN"));
    static_cast<void>(CompileImage(bundle, first));
    if (first.error.Code() == 0) {
        CompileJob second(workspace, dir.File("P.RCP"));
        static_cast<void>(CompileRecipeImage(bundle, second));
        EXPECT_EQ(second.error.Code(), 0);
    }
    return first.error.Code();
}

// Clearing first means every item the project holds afterwards was decoded from P.BIN.
uint16_t SourceProject118::Decompile()
{
    prj.Clear();
    return RunDecompile(dir.File("P.BIN"), DrvPath()).error.Code();
}

uint16_t LoadSource(DecoWorld& f, const std::string& source)
{
    f.dir.Write("P.ORV", source);
    // The source is written to P.ORV first because the parser reads from a file path, not from a
    // string.
    CParsOrvLoad parser(f.dir.File("P.ORV"), true, f.bundle);
    parser.ReadDescription();
    parser.Parse();
    // The failing line number and both error texts are printed so a broken golden can be found in
    // the source.
    EXPECT_EQ(parser.GetError(), 0) << parser.GetLineNo() << ": " << parser.GetXError() << " " << parser.GetErrorText();
    return parser.GetError();
}

std::string SaveSource(DecoWorld& f, const std::string& name)
{
    {
        CRestOrv w(f.dir.File(name), &f.bundle);
        w.WriteDescription();
        w.WriteAll();
        EXPECT_TRUE(w.Finish());
    }
    return f.dir.Read(name);
}

std::string Golden(const std::string& name)
{
    // A missing file leaves the stream failed, so the iterator pair yields an empty string rather
    // than throwing.
    std::ifstream in(std::string(ORV_TEST_DATA_DIR) + "/roundtrip/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint16_t PanelOf(const std::string& bytes)
{
    const size_t at = bytes.find("_PARAMETER");
    // The three characters just before "_PARAMETER" are read as the panel number, so
    // "118_PARAMETER" gives 118. A match closer than three characters to the start gives 0.
    return at == std::string::npos || at < 3 ? 0 : static_cast<uint16_t>(std::stoi(bytes.substr(at - 3, 3)));
}

std::string ExpectedS2(const std::string& golden, const std::string& s1)
{
    std::string lossy = golden;
    // The last three characters are swapped for "s2", so "rt118.orv" becomes "rt118.s2". The name
    // must therefore be at least three characters long.
    lossy.replace(lossy.size() - 3, 3, "s2");
    const std::string expected = Golden(lossy);
    // An empty or missing ".s2" file means the round trip must be lossless.
    return expected.empty() ? s1 : expected;
}

RoundTripOutcome GoldenRoundTrip(DecoWorld& f, const std::string& source, const std::function<void()>& compile,
                                 const std::function<void()>& decompile)
{
    RoundTripOutcome out;
    // The load's error is not checked here; LoadSource reports it through its own expectation.
    LoadSource(f, source);
    out.s1 = SaveSource(f, "S1.ORV");
    compile();
    f.prj.Clear();
    decompile();
    out.s2 = SaveSource(f, "S2.ORV");
    return out;
}

} // namespace orv
