// A project read back from a panel whose image left out names for lack of
// memory is saved, loaded and compiled again: it must load, and it must give
// the image it came from, however often the trip is made.
#include "RoundTripKit.h"

#include "image/compile/Compile.h"
#include "image/decompile/Decompile.h"
#include "model/project/PrjData.h"
#include "model/project/SkAct.h"
#include "tools/cfggen/DrvBuilders.h"

#include <gtest/gtest.h>

#include <memory>

using namespace orv;

namespace {

// One family's compile and decompile of the project in its world.
class Trip {
public:
    virtual ~Trip() = default;
    virtual DecoWorld& World() = 0;
    // Compiles P.BIN with taken bytes of the panel memory kept from it; the
    // names level it reached.
    virtual uint16_t Compile(uint32_t taken, uint16_t& level) = 0;
    // P.BIN decompiled into the cleared project.
    virtual uint16_t Decompile() = 0;
};

class Trip043 : public Trip {
public:
    explicit Trip043(uint16_t panel) : m_p(panel)
    {
        Drv043Entry e;
        e.tail = "CODE";
        m_p.dir.Write("IN.DRV", e.Build().bytes);
    }
    DecoWorld& World() override { return m_p; }
    uint16_t Compile(uint32_t taken, uint16_t& level) override
    {
        // The 043 family's memory is fixed; what the driver and special
        // functions take is given as the compile's reserve.
        CompileJob job(m_p.workspace, m_p.dir.File("P.BIN"), m_p.dir.File("IN.DRV"), "", taken);
        static_cast<void>(CompileImage(m_p.bundle, job));
        level = job.namesLevel;
        return job.error.Code();
    }
    uint16_t Decompile() override
    {
        m_p.prj.Clear();
        return m_p.RunDecompile(m_p.dir.File("P.BIN"), m_p.DrvPath()).error.Code();
    }

private:
    SourceProject m_p;
};

class Trip118 : public Trip {
public:
    explicit Trip118(uint16_t panel) : m_p(panel) {}
    DecoWorld& World() override { return m_p; }
    uint16_t Compile(uint32_t taken, uint16_t& level) override
    {
        m_p.workspace.MemInfo().freeData = SourceProject118::kFreeData - taken;
        CompileJob job(m_p.workspace, m_p.dir.File("P.BIN"));
        static_cast<void>(CompileImage(m_p.bundle, job));
        level = job.namesLevel;
        return job.error.Code();
    }
    uint16_t Decompile() override { return m_p.Decompile(); }

private:
    SourceProject118 m_p;
};

std::unique_ptr<Trip> MakeTrip(uint16_t panel)
{
    if (panel == 118 || panel == 163 || panel == 167)
        return std::make_unique<Trip118>(panel);
    return std::make_unique<Trip043>(panel);
}

// What the compile leaves out as the memory shrinks: nothing, the
// description, then the menu names too, then the variable names too.
int Severity(uint16_t level)
{
    static constexpr int kByLevel[] = {0, 3, 2, 1};
    return level < 4 ? kByLevel[level] : 0;
}

// The fewest bytes taken from the panel memory for the compile to leave out
// at least what the level leaves out.
uint32_t TakenFor(Trip& trip, uint16_t wanted)
{
    uint32_t low = 0;
    uint32_t high = SourceProject118::kFreeData;
    while (low < high) {
        const uint32_t mid = (low + high) / 2;
        uint16_t level = 0;
        const uint16_t error = trip.Compile(mid, level);
        if (error == 0 && Severity(level) < Severity(wanted))
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

// Offset of the first byte where the images differ; npos when they are equal.
size_t FirstDifference(const std::string& a, const std::string& b)
{
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return ia == a.end() && ib == b.end() ? std::string::npos : static_cast<size_t>(ia - a.begin());
}

struct Case {
    const char* golden;
    uint16_t level;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.golden << " level " << c.level;
}

class ReadBackRoundTrip : public ::testing::TestWithParam<Case> {};

TEST_P(ReadBackRoundTrip, SavedReadBackLoadsAndGivesTheSameImage)
{
    const std::string golden = Golden(GetParam().golden);
    const uint16_t panel = PanelOf(golden);
    ASSERT_NE(panel, 0);
    const uint16_t wanted = GetParam().level;

    std::unique_ptr<Trip> first = MakeTrip(panel);
    ASSERT_EQ(LoadSource(first->World(), golden), 0);
    // The source takes an action's name as written, in the panel's code
    // page; the read-back must give it back the same way.
    ASSERT_GT(first->World().prj.GetSkActList()->GetCount(), 0);
    CPrjSkAct* act = first->World().prj.GetSkActList()->ItemAt(0);
    act->SetName("Gr\x94\xE1te Nummer");
    const int32_t renamed = act->GetNum();
    const uint32_t taken = TakenFor(*first, wanted);
    uint16_t level = 0;
    ASSERT_EQ(first->Compile(taken, level), 0);
    ASSERT_EQ(level, wanted);
    const std::string image = first->World().dir.Read("P.BIN");
    ASSERT_EQ(first->Decompile(), 0);
    const std::string readBack = SaveSource(first->World(), "R1.ORV");

    std::unique_ptr<Trip> second = MakeTrip(panel);
    ASSERT_EQ(LoadSource(second->World(), readBack), 0) << readBack;
    ASSERT_NE(second->World().prj.GetSkActList()->FindByNum(renamed), nullptr);
    EXPECT_STREQ(second->World().prj.GetSkActList()->FindByNum(renamed)->GetName(), "Gr\x94\xE1te Nummer");
    ASSERT_EQ(second->Compile(taken, level), 0);
    EXPECT_EQ(level, wanted);
    const std::string again = second->World().dir.Read("P.BIN");
    EXPECT_EQ(again.size(), image.size());
    EXPECT_EQ(FirstDifference(again, image), std::string::npos);
    ASSERT_EQ(second->Decompile(), 0);
    EXPECT_EQ(SaveSource(second->World(), "R2.ORV"), readBack);
}

// Level 1: variable names, menu names and description left out; 2: menu
// names and description; 3: the description.
INSTANTIATE_TEST_SUITE_P(LeftOut, ReadBackRoundTrip,
                         ::testing::Values(Case{"rt043.orv", 1}, Case{"rt043.orv", 2}, Case{"rt043.orv", 3},
                                           Case{"rt047.orv", 1}, Case{"rt755.orv", 1}, Case{"rt755.orv", 2},
                                           Case{"../../../res/demo043.orv", 1}, Case{"rt118.orv", 1},
                                           Case{"rt118.orv", 2}, Case{"rt118.orv", 3}, Case{"rt014.orv", 1},
                                           Case{"rt167.orv", 1}));

} // namespace
