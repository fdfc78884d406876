/*
 * Checks the exact text the writers produce for softkey actions, softkeys, menus, character
 * definitions and driver extension records. Each writer runs inside SrcWriterRig::Write, which
 * returns the text written to the sink. The rig's leftOut holds the number of records that could
 * not be written. The driver test reuses one rig and still expects 0 after an earlier 4, so the
 * count starts afresh with each Write. Lists adopt their items and are emptied with DeleteAll at
 * the end of each test.
 */
#include "model/project/CharDef.h"
#include "model/project/DrvCfg.h"
#include "model/project/DrvTab.h"
#include "model/project/Mnu.h"
#include "model/project/OpTxt.h"
#include "model/project/SkAct.h"
#include "model/project/SkTxt.h"
#include "source/writer/SrcDriver.h"
#include "source/writer/SrcKeys.h"
#include "source/reader/SrcRules.h"
#include "support/ProjectWorld.h"
#include "SrcWriterRig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace orv;

namespace {

TEST(WriterLayoutTest, ActionRecords)
{
    // A single action is written as an ACTION line, then one line per set operation, then an empty
    // line.
    SrcWriterRig rig(43);
    CPrjSkActList acts(8, 8);
    auto* named = acts.Adopt(std::make_unique<CPrjSkAct>(1, "Motor ein"));
    // Slots 0 and 2 are set and slot 1 is empty. The empty slot produces no line, so the OR line
    // follows the WRITE line directly.
    named->SetOperation(0, CPrjSkAct::kOpWrite, 38, 1, CPrjSkAct::kFmtDec);
    named->SetOperation(2, CPrjSkAct::kOpOr, 40, 1, CPrjSkAct::kFmtHex);
    // With a null name the ACTION line ends after the number, with no quoted part.
    auto* plain = acts.Adopt(std::make_unique<CPrjSkAct>(3, nullptr));
    // The binary form writes all 16 bits, so 0xFFFE appears as b1111111111111110.
    plain->SetOperation(0, CPrjSkAct::kOpAnd, 40, 0xFFFE, CPrjSkAct::kFmtBin);
    plain->SetOperation(1, CPrjSkAct::kOpWrite, 41, 7, CPrjSkAct::kFmtNone);
    const std::string out = rig.Write([&](CSrcSink& s) { WriteActionRecords(s, &acts); });
    EXPECT_EQ(out, "ACTION,   1, \"Motor ein\"\r\nWRITE,  38, 1\r\nOR   ,  40, $0001\r\n\r\n"
                   "ACTION,   3\r\nAND  ,  40, b1111111111111110\r\nWRITE,  41, 7\r\n\r\n");
    // The value without a format is written in decimal rather than empty.
    EXPECT_EQ(rig.leftOut, 1);
    // Frees the actions the list adopted.
    acts.DeleteAll();
}

// Only texts with actions, and only the keys the panel has (counted when
// an action is lost): F20 exists on the 706 alone.
TEST(WriterLayoutTest, SoftkeysOnlyWithActions)
{
    CPrjSkActList acts(8, 8);
    // The actions are built once, outside the loop, because the key lists of both rounds point at
    // them.
    CPrjSkAct* a1 = acts.Adopt(std::make_unique<CPrjSkAct>(1, nullptr));
    CPrjSkAct* a2 = acts.Adopt(std::make_unique<CPrjSkAct>(2, nullptr));
    for (const uint16_t type : {706, 43}) {
        SrcWriterRig rig(type);
        CPrjSkTxtList keys(8, 8);
        auto* k0 = static_cast<CPrjSkTxt*>(keys.Adopt(std::make_unique<CPrjSkTxt>(0)));
        // With no second action, the F1 line writes 0 in its place: "F1 ,   1,   0".
        k0->SetActs(1, a1, nullptr);
        // Key 20 is written as "F20,   2,   1" on the 706. On the 43 the line is dropped and
        // counted, which gives leftOut 1 there.
        k0->SetActs(20, a2, a1);
        keys.Adopt(std::make_unique<CPrjSkTxt>(1)); // no action: left out
        const std::string out = rig.Write([&](CSrcSink& s) { WriteSoftkeyRecords(s, &keys, PanelType(type, false)); });
        const std::string f20 = type == 706 ? "F20,   2,   1\r\n" : "";
        EXPECT_EQ(out, "SOFTKEY,   0\r\nF1 ,   1,   0\r\n" + f20 + "\r\n") << type;
        EXPECT_EQ(rig.leftOut, type == 706 ? 0 : 1) << type;
        // Only the keys are freed each round. The actions stay, because the next round's keys use
        // them again.
        keys.DeleteAll();
    }
    acts.DeleteAll();
}

TEST(WriterLayoutTest, MenusWithAndWithoutMaskAndTheirNodes)
{
    SrcWriterRig rig(43);
    // The texts are declared outside the block, so they still exist while the menus that point at
    // them are written and deleted.
    CPrjOpTxt t1(1), t2(2);
    {
        CPrjMnuList menus(8, 8);
        // The main menu's mask equals the one passed to WriteMenuRecords, so its MENU line carries
        // no mask. Service has 0x003F, so its line ends in 003F.
        auto* main = menus.Adopt(std::make_unique<CPrjMnu>(1, "Hauptmenue", 0x303F));
        // The last column of each NODE line is the number of the node's operator text: t1 gives 1
        // and t2 gives 2.
        main->InsNode(new CPrjMnuNode(1, 0, 2, 0, 0, &t1, 0));
        main->InsNode(new CPrjMnuNode(2, 1, 3, 0, 0, nullptr, 0)); // no text: left out
        main->InsNode(new CPrjMnuNode(3, 2, 0, 0, 0, &t2, 1));     // the start node comes first
        auto* service = menus.Adopt(std::make_unique<CPrjMnu>(2, "Service", 0x003F));
        service->InsNode(new CPrjMnuNode(1, 0, 0, 0, 0, &t2, 1));
        auto* bare = menus.Adopt(std::make_unique<CPrjMnu>(3, "Leer", 0x303F));
        bare->InsNode(new CPrjMnuNode(1, 0, 0, 0, 0, nullptr, 1)); // no node left: menu left out
        const std::string out = rig.Write([&](CSrcSink& s) { WriteMenuRecords(s, &menus, 0x303F); });
        EXPECT_EQ(out, "MENU, Hauptmenue      ,   1\r\n"
                       "NODE,   3,   2,   0,   0,   0,   2\r\n"
                       "NODE,   1,   0,   2,   0,   0,   1\r\n\r\n"
                       "MENU, Service         ,   2, 003F\r\n"
                       "NODE,   1,   0,   0,   0,   0,   2\r\n\r\n");
        // Two nodes and one menu.
        EXPECT_EQ(rig.leftOut, 3);
        // Deletes the menus inside the block, before t1 and t2 go out of scope.
        menus.DeleteAll();
    }
}

TEST(WriterLayoutTest, CharDefsOn706AndElsewhere)
{
    CCharDefColl defs(4, 4);
    defs.Adopt(std::make_unique<CCharDef>(5, CCharDef::Rows{4, 14, 21, 4, 4, 4, 4, 0}));
    defs.Adopt(std::make_unique<CCharDef>(6, CCharDef::Rows{12, 18, 18, 12, 0, 0, 0, 0}));
    SrcWriterRig alt(43);
    // On the 43 the number takes one position and all eight rows are written.
    EXPECT_EQ(alt.Write([&](CSrcSink& s) { WriteCharDefLines(s, &defs, PanelType(43, false)); }),
              "CHAR, 5,  4, 14, 21,  4,  4,  4,  4,  0\r\nCHAR, 6, 12, 18, 18, 12,  0,  0,  0,  0\r\n\r\n");
    SrcWriterRig f706(706);
    // On the 706 the number is padded to three positions and only the first seven rows are
    // written: the final 0 is gone.
    EXPECT_EQ(f706.Write([&](CSrcSink& s) { WriteCharDefLines(s, &defs, PanelType(706, false)); }),
              "CHAR,   5,  4, 14, 21,  4,  4,  4,  4\r\nCHAR,   6, 12, 18, 18, 12,  0,  0,  0\r\n\r\n");
    defs.DeleteAll();
}

TEST(WriterLayoutTest, DriverExtensionRecords)
{
    const auto world = World().Drv().Build();
    CDrvCfg& drv = *world->drvCfg;
    drv.SetDrvNo(5);
    // The expected lines show that the first argument is the PLC and the second the word. Entry
    // (2, 1, 0, 10, 4) comes out as "WORD 1, DB 10, DW 4, PLC 2".
    drv.AddParItem(new CDrvTabEntry5(2, 1, 0, 10, 4));  // data block 10, data word 4
    drv.AddParItem(new CDrvTabEntry5(1, 2, 4, 0, 300)); // no data block: area IW
    drv.AddParItem(new CDrvTabEntry5(1, 3, 6, 0, 7));   // TW takes odd words
    // What the reader refuses: DW, DB and RES without data block, odd words.
    drv.AddParItem(new CDrvTabEntry5(1, 4, 0, 0, 8));
    drv.AddParItem(new CDrvTabEntry5(1, 5, 1, 0, 8));
    drv.AddParItem(new CDrvTabEntry5(1, 6, 2, 0, 8));
    drv.AddParItem(new CDrvTabEntry5(1, 7, 3, 0, 9));
    drv.AddParItem2(new CDrvTabEntry6(3, 1, 2, 3, 4, 5));
    // Written under MULTI_EXT only when the multi-PLC flag is set: (1, 2, 3, 0) becomes "PLC  1,
    // 2,  3,  0".
    drv.AddParItem3(new CSpsDef(1, 2, 3, 0, nullptr));
    drv.AddParItem3(new CSpsDef(2, 5, 1, 1, nullptr));
    const std::string head = std::string("COM_LIST-") + CDrvCfg::DrvIniKey(5) + "\r\n";
    // The separator is a space, 76 underscores and an empty line. It stands between two sections,
    // here between MULTI_EXT and the word list.
    const std::string sep = " " + std::string(76, '_') + "\r\n\r\n";
    SrcWriterRig rig(43);

    // Without the extension flag the driver writes nothing.
    EXPECT_EQ(rig.Write([&](CSrcSink& s) { WriteDriverLines(s, drv); }), "");

    // With only the flag set, the word list is written without PLC columns.
    drv.SetFlag(CDrvCfg::kFlagXref, 1);
    EXPECT_EQ(rig.Write([&](CSrcSink& s) { WriteDriverLines(s, drv); }),
              head + "WORD   1,  DB    10,  DW     4\r\nWORD   2,  IW   300\r\nWORD   3,  TW     7\r\n\r\n");
    EXPECT_EQ(rig.leftOut, 4);

    // The multi-PLC flag adds the MULTI_EXT block in front and a PLC column on every WORD line.
    drv.SetFlag(CDrvCfg::kFlagMultiPlc, 1);
    EXPECT_EQ(rig.Write([&](CSrcSink& s) { WriteDriverLines(s, drv); }),
              "MULTI_EXT\r\nPLC  1,   2,  3,  0\r\nPLC  2,   5,  1,  1\r\n\r\n" + sep + head +
                  "WORD   1,  DB    10,  DW     4, PLC 2\r\nWORD   2,  IW   300, PLC 1\r\n"
                  "WORD   3,  TW     7, PLC 1\r\n\r\n");

    // The indexed table belongs to its own driver and is written under the
    // words of its entries; another driver reads only the word table.
    for (const uint16_t drvNo : {kDrvIndexedRefs, uint16_t{5}}) {
        // A fresh configuration in each round, so the entries of the main one play no part.
        CDrvCfg second(nullptr, &world->bundle);
        second.SetDrvNo(drvNo);
        second.SetFlag(CDrvCfg::kFlagXref, 1);
        second.AddParItem2(new CDrvTabEntry6(3, 1, 2, 3, 4, 5));
        second.AddParItem2(new CDrvTabEntry6(31, 1, 2, 3, 4, 5));
        const std::string out = rig.Write([&](CSrcSink& s) { WriteDriverLines(s, second); });
        // Under its own driver number both entries are written and nothing is lost. Under driver 5
        // nothing is written and one record is counted.
        if (drvNo == kDrvIndexedRefs) {
            EXPECT_EQ(out,
                      std::string("COM_LIST-") + CDrvCfg::DrvIniKey(drvNo) +
                          "\r\nWORD   3,   1,    2,  3,    4,     5\r\nWORD  32,   1,    2,  3,    4,     5\r\n\r\n");
            EXPECT_EQ(rig.leftOut, 0);
        } else {
            EXPECT_EQ(out, "");
            EXPECT_EQ(rig.leftOut, 1);
        }
    }
}

} // namespace
