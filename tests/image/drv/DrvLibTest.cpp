/*
 * Tests the driver library readers of both families, with each test run once per family through
 * the LibFamily parameter. Each case writes lib.drv from built entries and sets the configured
 * driver number in drv. It then runs Find and Extract into out.drv, and reads the outcome through
 * GetError and the boxes shown through BoxIds and ui. A separate test runs LoadDrvLibs with the
 * scanner over libraries placed under CFG/ORV and checks the availability table per device type.
 */
#include "DrvWorld.h"
#include "image/drv/DrvFile.h"
#include "image/drv/DrvLibScanner.h"
#include "tools/cfggen/DrvBuilders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace orv;

namespace {

// Builds entries of one family with a name, validity and a tail that tells
// them apart.
struct LibFamily {
    const char* name;
    bool is706;
};

// Names each instantiation after its family, so failures print F706 or F043.
void PrintTo(const LibFamily& f, std::ostream* os)
{
    *os << f.name;
}

// Joins DrvWorld's directory, driver, project and ui with the family parameter, so each test body
// serves both families.
class DrvLib : public DrvWorld, public ::testing::TestWithParam<LibFamily> {
protected:
    bool Is706() const { return GetParam().is706; }

    // Builds one entry's bytes for the current family. valid picks 481 or 480 for 706 and 0xE1 or
    // 0xE0 for 043. tail adds bytes that tell equally named entries apart, and length, when set,
    // replaces the length field the builder would write.
    std::string Entry(const std::string& file, bool valid = true, const std::string& tail = "",
                      std::optional<uint16_t> length = std::nullopt) const
    {
        if (Is706()) {
            Drv706Entry e;
            e.drvFile = file;
            e.magic = valid ? 481 : 480;
            e.tail = tail;
            e.lengthWords = length;
            return e.Build().bytes;
        }
        Drv043Entry e;
        e.drvFile = file;
        e.mark = valid ? 0xE1 : 0xE0;
        e.tail = tail;
        e.length = length;
        return e.Build().bytes;
    }

    // Rewrites lib.drv on every call, so each case in a loop reads only its own entries.
    std::string Lib(const std::vector<std::string>& entries)
    {
        DrvLibBuilder b;
        for (const std::string& e : entries)
            b.Add(e);
        dir.Write("lib.drv", b.Str());
        return dir.File("lib.drv");
    }

    // Finds the configured driver; on success extracts it and gives the
    // file's bytes.
    std::optional<std::string> FindAndExtract(const std::string& lib, uint16_t* error = nullptr)
    {
        // The reader is kept through the base pointer, so GetError is read the same way for both
        // families after the family-specific Find and Extract.
        std::unique_ptr<CDrvFile> reader;
        bool found = false;
        if (Is706()) {
            auto r = std::make_unique<CDrvLib706>(lib, bundle);
            found = r->Find();
            // Extract runs only after a successful Find, so a failed Find leaves out.drv
            // untouched.
            if (found)
                r->Extract(dir.File("out.drv"));
            reader = std::move(r);
        } else {
            auto r = std::make_unique<CDrvLib043>(lib, bundle);
            found = r->Find();
            if (found)
                r->Extract(dir.File("out.drv"));
            reader = std::move(r);
        }
        if (error)
            *error = reader->GetError();
        // A found entry still yields nullopt when Extract set an error, so callers get bytes only
        // from an extraction without error.
        if (!found || reader->GetError() != 0)
            return std::nullopt;
        return dir.Read("out.drv");
    }

    // Takes the file name the driver configuration gives for a driver number, so entries match the
    // names Find looks for.
    std::string Name(int drvNo) const { return drv.DrvFileName(drvNo); }
};

TEST_P(DrvLib, FindTakesTheFirstValidEntryOfTheDriver)
{
    drv.SetDrvNo(3);
    // The W1 tail sets the wanted entry apart from a second valid driver-3 entry carrying W2, so
    // the result shows which of them was taken.
    const std::string wanted = Entry(Name(3), true, "W1");
    struct Case {
        const char* name;
        std::vector<std::string> entries;
        std::string expected;
    } const cases[] = {
        {"first", {wanted, Entry(Name(4))}, wanted},
        {"later", {Entry(Name(4)), Entry(Name(9)), wanted}, wanted},
        {"first of two", {Entry(Name(1)), wanted, Entry(Name(3), true, "W2")}, wanted},
        {"invalid skipped", {Entry(Name(3), false, "BAD"), wanted}, wanted},
    };
    for (const Case& c : cases) {
        // Starting at 99 proves that FindAndExtract really wrote the error back as 0.
        uint16_t error = 99;
        EXPECT_EQ(FindAndExtract(Lib(c.entries), &error), c.expected) << c.name;
        EXPECT_EQ(error, 0) << c.name;
    }
}

TEST_P(DrvLib, FindErrors)
{
    drv.SetDrvNo(3);
    // With driver 3 configured, a library without it gives kErrMissing. A preceding entry of
    // length 0 ends the scan with kErrRead. A preceding length of 0x7FFF also ends in kErrMissing,
    // so driver 3's entry behind it is not found.
    struct Case {
        const char* name;
        std::vector<std::string> entries;
        uint16_t error;
    } const cases[] = {
        {"missing", {Entry(Name(4)), Entry(Name(9))}, CDrvFile::kErrMissing},
        {"length zero", {Entry(Name(4), true, "", 0), Entry(Name(3))}, CDrvFile::kErrRead},
        {"length past the end", {Entry(Name(4), true, "", 0x7FFF), Entry(Name(3))}, CDrvFile::kErrMissing},
    };
    for (const Case& c : cases) {
        uint16_t error = 0;
        EXPECT_EQ(FindAndExtract(Lib(c.entries), &error), std::nullopt) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

TEST_P(DrvLib, MissingDriverNamesDriverAndLibrary)
{
    drv.SetDrvNo(3);
    // The device type picks the library named in the message: 473 gives ORV473.DRV and 118 gives
    // ORV118.DRV, as the expected text shows.
    prj.SetDevType(Is706() ? 473 : 118);
    const std::string lib = Lib({Entry(Name(4))});
    std::unique_ptr<CDrvFile> r;
    if (Is706()) {
        auto l = std::make_unique<CDrvLib706>(lib, bundle);
        EXPECT_FALSE(l->Find());
        r = std::move(l);
    } else {
        auto l = std::make_unique<CDrvLib043>(lib, bundle);
        EXPECT_FALSE(l->Find());
        r = std::move(l);
    }
    // The first CheckError reports the missing driver with box 16102 and returns false; the second
    // returns true, and BoxIds still holds a single box.
    EXPECT_FALSE(r->CheckError());
    EXPECT_TRUE(r->CheckError());
    ASSERT_EQ(BoxIds(), std::vector<int>{16102});
    const std::string expected =
        "Treiber " + Name(3) + " nicht in Datei " + (Is706() ? "ORV473.DRV" : "ORV118.DRV") + " enthalten !";
    EXPECT_EQ(ui.CallsOf(UiCall::Kind::Box)[0].text, expected);
}

TEST_P(DrvLib, MarkPresentSetsExactlyTheValidEntries)
{
    const uint16_t devType = Is706() ? 477 : 14;
    // Driver 2 is marked beforehand and is not in the library; it must stay set, so MarkPresent
    // adds marks without clearing earlier ones.
    drv.SetDrvAvail(devType, 2, 1);
    // Entries 1 and 5 are valid, 7 is built invalid and UNKNOWN.DRV matches no driver name, so
    // only 1 and 5 are marked from the library.
    const std::string lib = Lib({Entry(Name(1)), Entry(Name(5)), Entry(Name(7), false), Entry("UNKNOWN.DRV")});
    if (Is706()) {
        CDrvLib706 l(lib, bundle);
        l.MarkPresent(devType);
        EXPECT_TRUE(l.CheckError());
    } else {
        CDrvLib043 l(lib, bundle);
        l.MarkPresent(devType);
        EXPECT_TRUE(l.CheckError());
    }
    // Every kLibDrivers slot is checked, so a stray mark anywhere fails the test.
    for (int n = 0; n < CDrvCfg::kLibDrivers; ++n)
        EXPECT_EQ(drv.GetDrvAvail(devType, n), n == 1 || n == 5 || n == 2 ? 1 : 0) << n;
}

TEST_P(DrvLib, ExtractAddsTwoZerosOnlyForTheFamilyOf118)
{
    drv.SetDrvNo(3);
    const std::string wanted = Entry(Name(3), true, "W1");
    const std::string lib = Lib({Entry(Name(1)), wanted});
    const std::vector<uint16_t> types =
        Is706() ? std::vector<uint16_t>{706, 473, 477} : std::vector<uint16_t>{14, 36, 43, 47, 118, 163, 167};
    for (uint16_t t : types) {
        prj.SetDevType(t);
        // Of the listed types, only 118, 163 and 167 expect two zero bytes after the extracted
        // entry; the 706 types and the other 043 types expect it unchanged.
        const bool zeros = t == 118 || t == 163 || t == 167;
        EXPECT_EQ(FindAndExtract(lib), zeros ? wanted + std::string(2, '\0') : wanted) << t;
    }
}

TEST_P(DrvLib, FailedExtractKeepsThePreviousFile)
{
    drv.SetDrvNo(3);
    dir.Write("out.drv", "previous");
    uint16_t error = 0;
    // The wanted entry claims more bytes than the library holds.
    const std::string cut = Entry(Name(3), true, std::string(64, 'x'));
    // Dropping the last 10 bytes leaves the entry's length claiming 64 tail bytes the file no
    // longer has, so Extract ends with kErrLibRead.
    EXPECT_EQ(FindAndExtract(Lib({Entry(Name(1)), cut.substr(0, cut.size() - 10)}), &error), std::nullopt);
    EXPECT_EQ(error, CDrvFile::kErrLibRead);
    EXPECT_EQ(dir.Read("out.drv"), "previous");
    // Counting regular files shows that no partial or temporary output was left beside lib.drv and
    // the old out.drv.
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 2u) << "library and previous file only";

    const std::string lib = Lib({Entry(Name(3))});
    std::unique_ptr<CDrvFile> r;
    if (Is706()) {
        auto l = std::make_unique<CDrvLib706>(lib, bundle);
        EXPECT_TRUE(l->Find());
        // The target's directory does not exist, so Extract fails on the output side with
        // kErrTarget even though Find succeeded.
        l->Extract(dir.File("no/such/dir/out.drv"));
        r = std::move(l);
    } else {
        auto l = std::make_unique<CDrvLib043>(lib, bundle);
        EXPECT_TRUE(l->Find());
        l->Extract(dir.File("no/such/dir/out.drv"));
        r = std::move(l);
    }
    EXPECT_EQ(r->GetError(), CDrvFile::kErrTarget);
    EXPECT_FALSE(r->CheckError());
    // Only box 16101 is expected, because FindAndExtract in the first half never calls CheckError.
    EXPECT_EQ(BoxIds(), std::vector<int>{16101});
}

// Runs every TEST_P once per family, naming each run F706 or F043.
INSTANTIATE_TEST_SUITE_P(Families, DrvLib, ::testing::Values(LibFamily{"F706", true}, LibFamily{"F043", false}),
                         [](const ::testing::TestParamInfo<LibFamily>& i) { return std::string(i.param.name); });

TEST(DrvLibScan, LoadDrvLibsMarksTheDriversOfTheBuiltLibraries)
{
    // A fixture of its own, since this test has no family parameter.
    DrvWorld f;
    auto entry043 = [&](int n) {
        Drv043Entry e;
        e.drvFile = f.drv.DrvFileName(n);
        return e.Build().bytes;
    };
    auto entry706 = [&](int n) {
        Drv706Entry e;
        e.drvFile = f.drv.DrvFileName(n);
        return e.Build().bytes;
    };
    f.dir.Write("CFG/ORV/ORV014.DRV", DrvLibBuilder().Add(entry043(1)).Add(entry043(2)).Str());
    // This library's name is in lower case, yet driver 3 is expected under type 473, so the
    // scanner must find it.
    f.dir.Write("CFG/ORV/orv473.drv", DrvLibBuilder().Add(entry706(3)).Str());
    // Types 477 and 118 are marked before the scan and have no library here; their marks are
    // expected to stay as set.
    f.drv.SetDrvAvail(477, 9, 1);
    f.drv.SetDrvAvail(118, 10, 1);
    CDrvLibReaderScanner scanner(f.bundle);
    f.drv.LoadDrvLibs(&scanner);
    for (int n = 0; n < CDrvCfg::kLibDrivers; ++n) {
        EXPECT_EQ(f.drv.GetDrvAvail(14, n), n == 1 || n == 2 ? 1 : 0) << n;
        EXPECT_EQ(f.drv.GetDrvAvail(473, n), n == 3 ? 1 : 0) << n;
        EXPECT_EQ(f.drv.GetDrvAvail(477, n), n == 9 ? 1 : 0) << n;
        EXPECT_EQ(f.drv.GetDrvAvail(118, n), n == 10 ? 1 : 0) << n;
    }
    // Two boxes 16100 are expected, one for each library the scan looks for and does not find.
    EXPECT_EQ(f.BoxIds(), (std::vector<int>{16100, 16100})) << "the two missing libraries";
}

} // namespace
