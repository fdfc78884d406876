#include "Deco043Kit.h"
#include "Deco706Kit.h"
#include "DecoSweep.h"

#include "image/compile/Compile.h"
#include "image/decompile/Decompile.h"
#include "model/project/CharDef.h"
#include "model/project/FrmCfg.h"
#include "model/project/Mnu.h"
#include "model/project/MsgTxt.h"
#include "model/project/OpTxt.h"
#include "model/project/PrjIntVar.h"
#include "model/project/PrjVarKinds.h"
#include "model/project/PrjVarList.h"
#include "model/project/PrnTxt.h"
#include "model/project/SkAct.h"
#include "model/project/SkTxt.h"
#include "model/project/TimeVal.h"
#include "model/project/TxtRow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

using namespace orv;

using deco_kit::Value48;
using Builder = Image706Builder;

namespace {

const std::set<uint16_t> kDeco706RobustCodes{DecompileJob::kErrIntVar, DecompileJob::kErrRead, DecompileJob::kErrWord};

class Deco706Rig : public Deco706Fixture, public DecoSweepRig {
public:
    Deco706Rig()
    {
        // SmallImage compiles through this workspace, so the compiler sees the frame id and
        // free-data size set here.
        world.Rewire(WorldPart::Frm);
        frm.SetFrmId("FW706");
        workspace.MemInfo().freeData = 0x40000;
    }

    // The internal variables a cleared project gets from the firmware.
    void AddInternals()
    {
        // [Z005] goes into the ordinary variable list and [Z078] into the firmware list, and later
        // lookups search each in its own list.
        prj.InsVar(std::make_unique<CPrjIntVarNum>("[Z005]", 0, 1, 134, 0, 0, 3, 0, 1, 99));
        // The object is made with new so that SetWidth can run before the firmware list takes
        // ownership.
        auto* hex = new CPrjIntVarHex("[Z078]", 0, 1, 249, 0, 0, "1B41");
        hex->SetWidth(4);
        prj.InsFwVar(std::unique_ptr<CPrjVar>(hex));
    }

    std::string Image() override { return SmallImage(); }
    const std::set<uint16_t>& Codes() const override { return kDeco706RobustCodes; }
    // Runs the decompile on a cleared project.
    uint16_t Fresh(const std::string& image) override
    {
        prj.Clear();
        AddInternals();
        drv.GetParItems3()->DeleteAll();
        workspace.MemInfo().ClearCounts();
        ui.ClearCalls();
        return Decompile(image);
    }

    // Builds a text row from pairs of variable and column. Pair i fills slot i, so the order of
    // the list sets the slot numbers.
    CPrjTxtRow* Row(int num, std::string_view text, std::initializer_list<std::pair<CPrjVar*, uint8_t>> vars)
    {
        CTxtVarSlots slots;
        int i = 0;
        for (const auto& [var, col] : vars) {
            slots.SetVar(i, var);
            slots.SetCol(i++, col);
        }
        // num is cut to eight bits here, so a number above 255 would wrap.
        return new CPrjTxtRow(static_cast<uint8_t>(num), text, &slots);
    }

    // A small project with something in every section, compiled.
    std::string SmallImage()
    {
        prj.Clear();
        AddInternals();
        prj.GetVarList()->FindByName("[Z005]")->SetExtWord1(20);
        // Any existing definition for code 130 is removed first, so the insert below starts with
        // that code empty.
        if (CCharDef* old = prj.GetCharDefColl()->FindByCode(130))
            prj.DelCharDef(old);
        EXPECT_GE(prj.InsCharDef(std::make_unique<CCharDef>(130, CCharDef::Rows{0x1F, 0x11, 0, 0, 0, 0, 0x04, 0})), 0);
        auto* word = new CPrjVarWord("W", 1, 1, 33, 1);
        auto* bin = new CPrjVarBin("B", 2, 2, 2, 4, 1, 0, 1000, 0, 4000);
        auto* bit = new CPrjVarBit("Bit", 3, 1, 12, 2, prj.GetTextPool());
        bit->SetStateTxt(0, "AUS");
        bit->SetStateTxt(1, "E  IN");
        // The project takes ownership one variable at a time. The raw pointers are kept because
        // the text rows below refer to these variables.
        for (CPrjVar* v : std::initializer_list<CPrjVar*>{word, bin, bit})
            prj.InsVar(std::unique_ptr<CPrjVar>(v));
        CPrjVar* z005 = prj.GetVarList()->FindByName("[Z005]");

        // Sets a template range of operator texts 0 to 20, followed by text 1 with two rows.
        prj.InsOpTxt(std::make_unique<CPrjOpTxtRange>(0, 20));
        auto* op = new CPrjOpTxt(1);
        op->SetRowCount(2);
        // Row 1 places W at column 3 and B at column 9. Row 2 places Bit at column 0.
        op->SetRow(std::unique_ptr<CPrjTxtRow>(Row(1, "A  ####  #####", {{word, 3}, {bin, 9}})));
        op->SetRow(std::unique_ptr<CPrjTxtRow>(Row(2, "###", {{bit, 0}})));
        prj.InsOpTxt(std::unique_ptr<CPrjOpTxt>(op));
        auto* msg = new CMsgTxt(2, 3, 2, 1);
        msg->SetRowCount(1);
        // The message row shows the internal [Z005], so the image refers to a variable from the
        // internal set.
        msg->SetRow(std::unique_ptr<CPrjTxtRow>(Row(1, "M ###", {{z005, 2}})));
        prj.InsMsgTxt(std::unique_ptr<CMsgTxt>(msg));
        auto* prn = new COpPrnTxt(0);
        prn->SetRowCount(1);
        CTxtVarSlots slots;
        // The printer field uses [Z078], which exists only in the firmware list, so it is looked
        // up there.
        slots.SetVar(0, prj.GetFwVarList()->FindByName("[Z078]"));
        slots.SetCol(0, 2);
        prn->SetRow(std::make_unique<CPrnTxtLin>(1, "P ####", &slots));
        prj.InsOpPrnTxt(std::unique_ptr<COpPrnTxt>(prn));

        auto* act = new CPrjSkAct(1, "GO");
        // Slot 0 holds one write operation. Softkey text 0 then binds action 1 to key 1 with no
        // second action.
        act->SetOperation(0, CPrjSkAct::kOpWrite, 5, 7, 1);
        prj.InsSkAct(std::unique_ptr<CPrjSkAct>(act));
        auto* sk = new CPrjSkTxt(0);
        sk->SetActs(1, act, nullptr);
        prj.InsSkTxt(std::unique_ptr<CPrjSkTxt>(sk));
        auto* menu = new CPrjMnu(1, "M", 0x30FF);
        menu->InsNode(new CPrjMnuNode(1, 0, 2, 0, 0, op, 1));
        menu->InsNode(new CPrjMnuNode(2, 1, 0, 0, 0, op, 0));
        prj.InsMnu(std::unique_ptr<CPrjMnu>(menu));
        auto* timer = new CPrjTimer(1, "T");
        timer->AddTimeVal(new CTimeVal(3600, 7200));
        prj.InsTimer(std::unique_ptr<CPrjTimer>(timer));
        prj.SetMsgMode(1);
        prj.SetDescr("D");
        {
            // The job lives in its own scope, and its error code is checked before the file is
            // read back. The test ignores the return value of CompileImage and relies on that
            // error code instead.
            CompileJob job(workspace, dir.File("SMALL.BIN"));
            static_cast<void>(CompileImage(bundle, job));
            EXPECT_EQ(job.error.Code(), 0);
        }
        return dir.Read("SMALL.BIN");
    }
};

// This form of the rig lets TEST_F use it as a test fixture.
class Deco706Robust : public ::testing::Test, public Deco706Rig {};

// Each image decompiles without its damage.
struct Malformed {
    // Label printed when an expectation fails.
    const char* what;
    // Builds the image. Passing true adds the damage, and passing false gives the same image
    // intact.
    std::function<std::string(bool damaged)> image;
};

TEST_F(Deco706Robust, MalformedTable)
{
    // Adds a type 33 variable of width 4 with tail word 1, named name, at PLC address adr. It
    // returns the record and data offsets.
    const auto plain = [](Builder& b, const std::string& name, uint32_t adr) {
        return b.AddVar({name, 4, 0, 33, 0, adr, ByteBuilder().U16(0, 1).Str()});
    };
    const Malformed cases[] = {
        {"cyclic variable chain",
         [&](bool damaged) {
             Builder b;
             const Builder::VarAt first = plain(b, "A", 1);
             const Builder::VarAt second = plain(b, "B", 2);
             // The word at the second record's start is made to point back at the first record, so
             // the variable chain loops.
             if (damaged)
                 b.U32(second.record, first.record);
             return b.Finish();
         }},
        {"variable chain into itself",
         [&](bool damaged) {
             Builder b;
             const Builder::VarAt first = plain(b, "A", 1);
             // The only record points at itself.
             if (damaged)
                 b.U32(first.record, first.record);
             return b.Finish();
         }},
        {"cyclic node chain",
         [](bool damaged) {
             Builder b;
             b.AddList(98, {{1, 0, {Builder::Row("T")}}});
             std::vector<uint32_t> first;
             b.AddMenus({{1, "M", 0, {{1, 1, {}}, {2, 1, {}}}}}, &first);
             if (damaged)
                 b.U32(first[0] + 24, first[0]);
             return b.Finish();
         }},
        {"node number twice in a menu",
         [](bool damaged) {
             Builder b;
             b.AddList(98, {{1, 0, {Builder::Row("T")}}});
             // The damaged form gives both nodes number 1.
             b.AddMenus({{1, "M", 0, {{1, 1, {}}, {static_cast<uint16_t>(damaged ? 1 : 2), 1, {}}}}});
             return b.Finish();
         }},
        {"nine fields in a row",
         [&](bool damaged) {
             Builder b;
             const uint32_t v = plain(b, "A", 1).data;
             std::vector<Builder::Field> fields;
             for (uint16_t i = 0; i < (damaged ? 9 : 8); ++i)
                 fields.push_back({v, static_cast<uint16_t>(4 * i)});
             b.AddList(98, {{0, 0, {Builder::Row("", fields)}}});
             return b.Finish();
         }},
        {"divisor C = 0",
         [](bool damaged) {
             Builder b;
             const std::string tail =
                 ByteBuilder().U8(0, 4).U32(2, 0).U32(6, 100).U16(10, damaged ? 0 : 1).U16(12, 1).Str();
             b.AddVar({"Z", 5, 0, 2, 0, 1, tail + Value48(0)});
             return b.Finish();
         }},
        {"duplicate variable name",
         [&](bool damaged) {
             Builder b;
             plain(b, "SAME", 1);
             // The damaged form repeats the name SAME. DuplicateNameLeavesTheFirstVariable checks
             // which variable survives.
             plain(b, damaged ? "SAME" : "OTHER", 2);
             return b.Finish();
         }},
        {"string variable with 65535 texts",
         [](bool damaged) {
             Builder b;
             // The first word is the text count. A count of 0xFFFF has no text pointers after it
             // in the tail.
             b.AddVar({"S", 4, 0, 14, 0, 1, ByteBuilder().U16(0, damaged ? 0xFFFF : 0).U32(2, 0).Str()});
             return b.Finish();
         }},
        {"list of 65535 places",
         [](bool damaged) {
             Builder b;
             b.AddList(98, {}, std::nullopt, damaged ? 0xFFFF : 1);
             // The image is cut to 400 bytes. A count of 0xFFFF then runs past the end, while a
             // count of 1 still fits.
             return b.Finish().substr(0, 400);
         }},
        {"entry of 65535 rows",
         [](bool damaged) {
             Builder b;
             const uint32_t head = b.AddList(102, {{0, 0, {}}});
             // The pointer 18 bytes into the list head leads to the entry. The word 2 bytes into
             // that entry gets the row count under test.
             b.U16(BeDWord(b.Finish(), head + 18) + 2, damaged ? 0xFFFF : 0);
             return b.Finish();
         }},
        {"softkey action of 65535 operations",
         [](bool damaged) {
             Builder b;
             const uint32_t table = b.AddSkActs({{0, {}, "A"}});
             // The pointer 2 bytes into the table leads to the action, whose first word gets the
             // operation count.
             b.U16(BeDWord(b.Finish(), table + 2), damaged ? 0xFFFF : 0);
             return b.Finish();
         }},
        {"time switch of 65535 values",
         [](bool damaged) {
             Builder b;
             const uint32_t table = b.AddTimers({{0, "T", {}}});
             // The value count sits 4 bytes into the record that the timer table points at.
             b.U16(BeDWord(b.Finish(), table + 2) + 4, damaged ? 0xFFFF : 0);
             return b.Finish();
         }},
        {"time switch with a period twice",
         [](bool damaged) {
             Builder b;
             b.AddTimers(
                 {{0, "T", {{1, 2, 3, 4, 1, 2, 3, 5}, {1, 2, 3, 4, 1, 2, 3, damaged ? uint8_t{5} : uint8_t{6}}}}});
             return b.Finish();
         }},
        {"time switch of more periods than a list holds",
         [](bool damaged) {
             std::vector<Builder::TimeBytes> values;
             // 16380 distinct periods fit, and a 16381st is too many. Each i becomes an hour,
             // minute and second on day 0 to day 6, so all periods differ. For example, i = 3725
             // gives 1:02:05.
             for (int i = 0; i < (damaged ? 16381 : 16380); ++i) {
                 const auto h = static_cast<uint8_t>(i / 3600);
                 const auto m = static_cast<uint8_t>(i / 60 % 60);
                 const auto sec = static_cast<uint8_t>(i % 60);
                 values.push_back({0, h, m, sec, 6, h, m, sec});
             }
             Builder b;
             b.AddTimers({{0, "T", values}});
             return b.Finish();
         }},
        {"list pointer past the end",
         [](bool damaged) { return Builder().U32(98, damaged ? 0x7FFFFFF0 : 0).Finish(); }},
        {"variable pointer past the end",
         [](bool damaged) { return Builder().U32(94, damaged ? 0xFFFFFFFF : 0).Finish(); }},
        {"row pointer past the end",
         [](bool damaged) {
             Builder b;
             const uint32_t head = b.AddList(106, {{0, 0, {Builder::Row("x")}}});
             // The row pointer inside the entry is redirected to 0x00FFFFFF, which lies beyond the
             // image.
             if (damaged)
                 b.U32(BeDWord(b.Finish(), head + 18) + 4, 0x00FFFFFF);
             return b.Finish();
         }},
        {"description without its end",
         [](bool damaged) {
             Builder b;
             const uint32_t at = b.AddDescription("DD");
             // The damaged image ends two bytes after the description starts, before the
             // description's end.
             return damaged ? b.Finish().substr(0, at + 2) : b.Finish();
         }},
    };
    // Fresh clears the project before each run, so the damaged image does not see what the intact
    // one added.
    for (const Malformed& c : cases) {
        EXPECT_EQ(Fresh(c.image(false)), 0) << c.what;
        // For every damage here only the read error is accepted, not the other codes in
        // kDeco706RobustCodes.
        EXPECT_EQ(Fresh(c.image(true)), DecompileJob::kErrRead) << c.what;
    }
}

TEST_F(Deco706Robust, DuplicateNameLeavesTheFirstVariable)
{
    Builder b;
    b.AddVar({"SAME", 4, 0, 33, 0, 1, ByteBuilder().U16(0, 1).Str()});
    b.AddVar({"SAME", 4, 0, 33, 0, 2, ByteBuilder().U16(0, 1).Str()});
    EXPECT_EQ(Fresh(b.Finish()), DecompileJob::kErrRead);
    ASSERT_NE(Var("SAME"), nullptr);
    EXPECT_EQ(Var("SAME")->GetAdr(), 1);
    EXPECT_EQ(workspace.MemInfo().counts.vars, 1);
}

TEST_F(Deco706Robust, SmallImageDecompiles)
{
    const std::string image = SmallImage();
    ASSERT_GT(image.size(), 900u);
    ASSERT_EQ(Fresh(image), 0);
    // The cycle time of 20 comes from [Z005]'s extended word. The five variables are W, B, Bit and
    // the two internals.
    EXPECT_EQ(prj.GetCycleTime(), 20);
    EXPECT_EQ(workspace.MemInfo().counts.vars, 5);
    EXPECT_EQ(workspace.MemInfo().counts.menuNodes, 2);
    EXPECT_EQ(workspace.MemInfo().counts.timeValues, 1);
    EXPECT_EQ(prj.GetDescr(), "D");
}

} // namespace

// Factory through which the shared sweep gets this rig. The caller owns the returned object.
std::unique_ptr<DecoSweepRig> orv::MakeDeco706SweepRig()
{
    return std::make_unique<Deco706Rig>();
}
