// The text-kind flags of the shipped database against the source reader: a
// one-entry source of each kind reads exactly on the panels whose flag is set.
#include "model/project/PanelTable.h"
#include "support/ParseRun.h"
#include "support/ParserWorld.h"
#include "support/SourceTextBuilder.h"
#include "support/TempDir.h"
#include "workspace/startsel/SelQueries.h"
#include "workspace/startsel/StartSel.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace orv;

using orv::TxtKind;

// For each device record of ORVPRO in the shipped database and each text kind, the test parses a
// one-entry source and expects it to parse without error exactly when the record offers that kind.
// A kind that is offered but rejected fails, and so does one that parses but is not offered.
TEST(ShippedTextKinds, FlagSetExactlyWhereTheReaderTakesTheKind)
{
    // One text kind with the source statements of a minimal entry: the statement that opens the
    // entry, then one text line.
    struct Kind {
        TxtKind kind;
        std::vector<std::string> statements;
    };
    const Kind kinds[] = {
        {TxtKind::Op, {"OP_TEXT, 1", "TEXT, \"x\""}},
        {TxtKind::Msg, {"MSG_TEXT, 1, INFO, 1", "TEXT, \"x\""}},
        {TxtKind::Rcp, {"REC_TEXT, 1", "TEXT, \"x\""}},
        {TxtKind::Hst, {"HIST_TEXT, 1", "HTEXT, \"x\""}},
        {TxtKind::PrtOp, {"OP_PRNTEXT, 1", "PRNTEXT, \"p\""}},
        {TxtKind::PrtMsg, {"MSG_PRNTEXT, 1, 01", "PRNTEXT, \"p\""}},
        {TxtKind::HlpDft, {"DEF_HLP_TEXT, DEFAULT", "TEXT, \"x\""}},
        {TxtKind::HlpMnu, {"DEF_HLP_TEXT, MENU", "TEXT, \"x\""}},
        {TxtKind::HlpInf, {"DEF_HLP_TEXT, INFO", "TEXT, \"x\""}},
        {TxtKind::HlpWrn, {"DEF_HLP_TEXT, WARNING", "TEXT, \"x\""}},
        {TxtKind::HlpFlt, {"DEF_HLP_TEXT, FAULT", "TEXT, \"x\""}},
        {TxtKind::HlpHst, {"DEF_HLP_TEXT, HISTORY", "TEXT, \"x\""}},
        {TxtKind::HlpRcp, {"DEF_HLP_TEXT, RECIPE", "TEXT, \"x\""}},
    };
    TempDir dir;
    // The test works on a copy of the shipped database in its own temporary directory.
    std::filesystem::copy_file(std::string(ORV_SHIPPED_DIR) + "/startsel.db", dir.File("startsel.db"));
    std::vector<orv::DevRecord> devices;
    {
        // The UI registration and the query objects live only in this block; afterwards the test
        // uses just the copied records.
        ScriptedUi ui;
        ScopedUiServices reg(ui);
        orv::CStartSel sel;
        ASSERT_TRUE(sel.OpenDb(dir.Path()));
        orv::CSelQueries q(&sel.Db());
        q.RunApp("ORVPRO");
        // -1 selects the first device row, which fills the device name list that the loop walks.
        q.RunDev(-1);
        for (size_t row = 0; row < q.dev.Names().size(); ++row) {
            // Each row's id is queried in turn, so that the record read is the full record of that
            // device.
            q.RunDev(q.dev.IdAt(static_cast<int>(row)));
            devices.push_back(q.dev.Record());
        }
    }
    // The shipped database is expected to list eleven ORVPRO devices.
    ASSERT_EQ(devices.size(), 11u);
    for (const orv::DevRecord& dev : devices) {
        for (const Kind& k : kinds) {
            SCOPED_TRACE(testing::Message() << dev.devId << " " << orv::TxtKindColumn(k.kind));
            // The device id, narrowed to uint16_t, serves as the panel type for both the parser
            // world and the source header.
            const auto devType = static_cast<uint16_t>(dev.devId);
            auto p = ParserWorld(devType).Src(devType).Build();
            // Every panel whose family is not F043 gets the firmware state variables added to its
            // project before the parse.
            if (FindPanel(devType)->family != Family::F043)
                AddFirmwareStateVars(*p->prj);
            SourceTextBuilder b;
            b.Header(devType).Begin();
            for (const std::string& line : k.statements)
                b.Line(line);
            const ParseOutcome out = ParseInto(*p, dir, b.End().Build());
            EXPECT_EQ(out.error == 0, dev.Offers(k.kind)) << out.errorText;
        }
    }
}
