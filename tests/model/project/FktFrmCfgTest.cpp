/*
 * Tests for CFktCfg and CFrmCfg. They cover header fields cut to fixed widths, Clear, the
 * modification counter shared with a PrjBundle, the version derived from a frame id, and the frame
 * file chosen by the project's panel type.
 */
#include "model/project/FktCfg.h"
#include "model/project/FrmCfg.h"
#include "model/project/PrjBundle.h"
#include "model/project/PrjData.h"
#include "support/ProjectWorld.h"

#include <gtest/gtest.h>

#include <string>

using namespace orv;

namespace {

TEST(FktFrmCfg, FktCfgCutsItsFieldsAtTheirWidths)
{
    CFktCfg cfg(nullptr);
    // The widths are file 12, name 10, version 5 and date 10, so the 15 characters of the file
    // name become 12.
    cfg.SetFile("ABCDEFGHIJKL.XY"); // 15
    EXPECT_EQ(cfg.GetFile(), "ABCDEFGHIJKL");
    cfg.SetName("NAME567890abc");
    EXPECT_EQ(cfg.GetName(), "NAME567890");
    cfg.SetVersion("1.234567");
    EXPECT_EQ(cfg.GetVersion(), "1.234");
    cfg.SetDate("01.02.2003 12:00");
    EXPECT_EQ(cfg.GetDate(), "01.02.2003");
    cfg.SetVersion("V1"); // a shorter text replaces the whole field
    EXPECT_EQ(cfg.GetVersion(), "V1");
    const std::string path(300, 'p'); // paths have no width
    cfg.SetPath(path);
    EXPECT_EQ(cfg.GetPath(), path);
}

// Clear keeps the in-use flag but drops the loaded flag, every text and the counter, and zeroes
// the bundle's count as well.
TEST(FktFrmCfg, FktCfgClearKeepsTheInUseFlag)
{
    PrjBundle bundle; // the configuration alone, no other part beside it
    CFktCfg cfg(&bundle);
    cfg.SetUsed(1);
    cfg.SetLoaded(1);
    cfg.SetPath("/p/x.FKT");
    cfg.SetName("n");
    cfg.SetFile("X.FKT");
    cfg.SetVersion("1.0");
    cfg.SetDate("d");
    cfg.SetModified(true);
    cfg.Clear();
    EXPECT_EQ(cfg.IsUsed(), 1);
    EXPECT_EQ(cfg.IsLoaded(), 0);
    EXPECT_EQ(cfg.GetModCount(), 0);
    EXPECT_EQ(bundle.modCount, 0);
    EXPECT_EQ(cfg.GetPath(), "");
    EXPECT_EQ(cfg.GetName(), "");
    EXPECT_EQ(cfg.GetFile(), "");
    EXPECT_EQ(cfg.GetVersion(), "");
    EXPECT_EQ(cfg.GetDate(), "");
}

TEST(FktFrmCfg, FktCfgCounterMovesTheBundleCounter)
{
    PrjBundle bundle; // the configuration alone, no other part beside it
    CFktCfg cfg(&bundle);
    bundle.modCount = 4; // changes counted by other members
    EXPECT_EQ(cfg.SetModified(false), 0);
    EXPECT_EQ(bundle.modCount, 4); // nothing of this object's to clear

    cfg.SetModified(true);
    cfg.SetModified(true);
    EXPECT_EQ(cfg.GetModCount(), 2);
    EXPECT_EQ(bundle.modCount, 6);
    cfg.SetModified(false);
    EXPECT_EQ(cfg.GetModCount(), 0);
    EXPECT_EQ(bundle.modCount, 0);

    CFktCfg loose(nullptr); // without a bundle only its own counter moves
    loose.SetModified(true);
    EXPECT_EQ(loose.GetModCount(), 1);
}

// SetFrmId keeps at most nine characters. A full nine-character id yields a version from its last
// four digits with a dot before the last one, so ABCDE1234 gives 123.4; a shorter id gives an
// empty version. Starting from QQQQQ9876 shows that the old version is replaced.
TEST(FktFrmCfg, SetFrmIdDerivesTheVersionFromAFullId)
{
    struct Case {
        std::string in;
        std::string id;
        std::string version;
    };
    const Case cases[] = {
        {"ABCDE1234", "ABCDE1234", "123.4"},
        {"ABCDE123", "ABCDE123", ""},
        {"ABCDE1234XYZ", "ABCDE1234", "123.4"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        CFrmCfg cfg(nullptr);
        cfg.SetFrmId("QQQQQ9876");
        cfg.SetFrmId(c.in);
        EXPECT_EQ(cfg.GetFrmId(), c.id) << c.in;
        EXPECT_EQ(cfg.GetVersion(), c.version) << c.in;
    }
}

TEST(FktFrmCfg, FrmCfgNameAndClear)
{
    CFrmCfg cfg(nullptr);
    // The name is cut to ten characters, leaving the date alone.
    cfg.SetName("12.03.2004 extra");
    EXPECT_EQ(cfg.GetName(), "12.03.2004");
    cfg.SetFrmId("ABCDE1234");
    cfg.Clear();
    EXPECT_EQ(cfg.GetFrmId(), "");
    EXPECT_EQ(cfg.GetVersion(), "");
    EXPECT_EQ(cfg.GetName(), "");
}

// Panel types 14, 36, 43, 47 and 755, as well as the unknown 999, fall back to ORV706.FRM. Type
// 477 shares ORV473.FRM, while 163 and 167 each get their own file. Without a root to ask,
// ORV706.FRM is used.
TEST(FktFrmCfg, FrmFileNameFollowsThePanelType)
{
    struct Case {
        uint16_t devType;
        const char* file;
    };
    const Case cases[] = {
        {14, "ORV706.FRM"},  {36, "ORV706.FRM"},  {43, "ORV706.FRM"},  {47, "ORV706.FRM"},
        {755, "ORV706.FRM"}, {118, "ORV118.FRM"}, {163, "ORV163.FRM"}, {167, "ORV167.FRM"},
        {473, "ORV473.FRM"}, {477, "ORV473.FRM"}, {706, "ORV706.FRM"}, {999, "ORV706.FRM"},
    };
    const auto world = World().Build();
    const CFrmCfg& cfg = *world->frm;
    for (const Case& c : cases) {
        // The configuration reads the project's panel type on every call, so changing it on the
        // project changes the next answer.
        world->prj->SetDevType(c.devType);
        EXPECT_EQ(cfg.FrmFileName(), c.file) << c.devType;
    }

    PrjBundle empty; // no root to ask
    EXPECT_EQ(CFrmCfg(&empty).FrmFileName(), "ORV706.FRM");
    EXPECT_EQ(CFrmCfg(nullptr).FrmFileName(), "ORV706.FRM");
}

} // namespace
