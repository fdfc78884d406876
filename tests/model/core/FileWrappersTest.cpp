/*
 * Tests the XTxtFile and XBinFile wrappers. Text writes turn each line end into CR LF, text reads
 * turn CR LF back into one LF and hand out lines in pieces of at most 1023 characters, and binary
 * reads keep every byte. Failed opens, writes and closes leave named entries in a recording trace
 * sink. The file also covers objects with no name, Exists and GetSize on exact paths, the flush of
 * an unclosed file when it is destroyed, and the IsNewer time comparison.
 */
#include "model/core/XFile.h"
#include "support/RecordingTraceSink.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

using namespace orv;

namespace {

class FileWrappers : public ::testing::Test {
protected:
    // Reads a whole file as the pieces ReadLine hands out, and expects the file to open and to
    // report end of file once ReadLine returns false.
    std::vector<std::string> ReadPieces(const std::string& path)
    {
        XTxtFile file(path);
        EXPECT_TRUE(file.Open());
        std::vector<std::string> pieces;
        std::string line;
        while (file.ReadLine(line))
            pieces.push_back(line);
        EXPECT_TRUE(file.IsEof());
        return pieces;
    }

    // Sets access and modification time to the same whole second.
    void SetMTime(const std::string& path, time_t seconds)
    {
        const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }

    TempDir dir;
    RecordingTraceSink trace;
    // Tests that expect no failure check that this sink stays empty.
    ScopedTraceSink reg{trace};
};

TEST_F(FileWrappers, WrittenLinesEndInCrLfAndReadBackWithOneEnd)
{
    const std::string path = dir.File("lines.txt");
    {
        XTxtFile file(path);
        ASSERT_TRUE(file.Create());
        EXPECT_TRUE(file.WriteLine("first"));
        EXPECT_TRUE(file.WriteLine(""));
        // An LF inside Write also becomes CR LF, and a Write without a line end joins the next
        // WriteLine on the same line.
        EXPECT_TRUE(file.Write("two\nparts"));
        EXPECT_TRUE(file.WriteLine(" end"));
        EXPECT_TRUE(file.Close());
    }
    EXPECT_EQ(dir.Read("lines.txt"), "first\r\n\r\ntwo\r\nparts end\r\n");
    EXPECT_EQ(ReadPieces(path), (std::vector<std::string>{"first\n", "\n", "two\n", "parts end\n"}));
    EXPECT_TRUE(trace.Entries().empty());
}

struct ReadCase {
    const char* name;
    std::string disk;
    std::vector<std::string> pieces;
};

TEST_F(FileWrappers, ReadLineTable)
{
    // A piece holds at most 1023 characters. 1022 x plus the LF made from CR LF fill one piece
    // exactly, 1023 x fill it with no room for the LF, and 1500 y split into 1023 and then 477
    // plus LF.
    const std::string x1022(1022, 'x');
    const std::string x1023(1023, 'x');
    const std::string y1500(1500, 'y');
    const ReadCase cases[] = {
        {"LF ends", "abc\ndef\n", {"abc\n", "def\n"}},
        {"mixed ends", "abc\r\ndef\n", {"abc\n", "def\n"}},
        {"last line without end", "abc\r\nlast", {"abc\n", "last"}},
        {"0x1A is an ordinary byte",
         "a\x1A"
         "b\r\nc\n",
         {"a\x1A"
          "b\n",
          "c\n"}},
        {"lone CR is kept", "a\rb\r\n", {"a\rb\n"}},
        {"empty file", "", {}},
        {"1022 characters and their end fit one piece", x1022 + "\r\n", {x1022 + "\n"}},
        {"1023 characters leave the end for the next read", x1023 + "\r\n", {x1023, "\n"}},
        {"1500 characters come in two pieces", y1500 + "\r\n", {std::string(1023, 'y'), std::string(477, 'y') + "\n"}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("in.txt", c.disk);
        EXPECT_EQ(ReadPieces(dir.File("in.txt")), c.pieces);
    }
    EXPECT_TRUE(trace.Entries().empty());
}

TEST_F(FileWrappers, BinaryReadLineKeepsBytes)
{
    // Binary mode splits at LF like text mode but keeps the CR, and the last piece has no end.
    dir.Write("in.bin", "ab\r\ncd");
    XBinFile file(dir.File("in.bin"));
    ASSERT_TRUE(file.Open());
    std::string line;
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, "ab\r\n");
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, "cd");
    EXPECT_FALSE(file.ReadLine(line));
    EXPECT_TRUE(file.IsEof());
}

TEST_F(FileWrappers, NoNameObjectNamesNoFile)
{
    // The cast selects the const char* constructor for a null name.
    XBinFile file(static_cast<const char*>(nullptr));
    EXPECT_TRUE(file.IsNoName());
    EXPECT_FALSE(file.Exists());
    EXPECT_EQ(file.GetSize(), 0u);
    EXPECT_FALSE(file.Create());
    // Create on an object with no name traces the same open-failure text as a bad path does.
    EXPECT_TRUE(trace.Has("_tfopen() failed"));
}

TEST_F(FileWrappers, ExistsAndSizeOfTheExactPath)
{
    dir.Write("five.bin", "12345");
    EXPECT_TRUE(XBinFile(dir.File("five.bin")).Exists());
    EXPECT_EQ(XBinFile(dir.File("five.bin")).GetSize(), 5u);
    // A wildcard is not expanded; only the exact name counts.
    EXPECT_FALSE(XBinFile(dir.File("five.*")).Exists());
    EXPECT_FALSE(XBinFile(dir.File("missing")).Exists());
    EXPECT_EQ(XBinFile(dir.File("missing")).GetSize(), 0u);
    // A directory reports size 0.
    EXPECT_EQ(XBinFile(dir.Path()).GetSize(), 0u);
}

TEST_F(FileWrappers, FailedOpensTraceTheirTexts)
{
    dir.Write("plain", "x");
    // The parent is a plain file, so the open fails; the one trace entry marks a system error and
    // carries its text.
    XTxtFile underFile(dir.File("plain/sub.txt"));
    EXPECT_FALSE(underFile.Create());
    ASSERT_EQ(trace.Entries().size(), 1u);
    EXPECT_TRUE(trace.Entries()[0].lastError);
    EXPECT_EQ(trace.Entries()[0].text, "_tfopen() failed");
    EXPECT_FALSE(trace.Entries()[0].errnoText.empty());

    trace.Clear();
    EXPECT_FALSE(XTxtFile(dir.File("missing")).Open());
    EXPECT_FALSE(XBinFile(dir.File("missing")).Open());
    ASSERT_EQ(trace.Entries().size(), 2u);
    EXPECT_EQ(trace.Entries()[0].text, "_tfopen open for read failed");
    // The binary wrapper puts its own name in front of the message; the text wrapper does not.
    EXPECT_EQ(trace.Entries()[1].text, "XBinFile::Open: _tfopen open for read failed");
}

TEST_F(FileWrappers, WritesToAFullDeviceFail)
{
    {
        // A short text stays in the buffer; the failure shows at Close.
        XBinFile file("/dev/full");
        ASSERT_TRUE(file.Create());
        EXPECT_TRUE(file.Write("abc"));
        EXPECT_FALSE(file.Close());
        EXPECT_TRUE(trace.Has("fclose failed"));
        // A second Close on the already closed file returns true.
        EXPECT_TRUE(file.Close());
    }
    // One mebibyte is far larger than the stdio buffer, so the write itself reaches the device and
    // fails before Close.
    const std::string big(1 << 20, 'z');
    struct Case {
        const char* trace;
        // Lambdas without captures convert to this function pointer, which lets each case choose
        // Write or WriteLine.
        bool (*write)(XFile&, const std::string&);
    };
    const Case cases[] = {
        {"fwrite failed", [](XFile& f, const std::string& s) { return f.Write(s); }},
        {"_fputts failed", [](XFile& f, const std::string& s) { return f.WriteLine(s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        trace.Clear();
        XTxtFile file("/dev/full");
        ASSERT_TRUE(file.Create());
        EXPECT_FALSE(c.write(file, big));
        EXPECT_TRUE(trace.Has(c.trace));
        file.Close();
    }
}

// Destruction without Close must still flush the buffered line to disk.
TEST_F(FileWrappers, DataWrittenWithoutCloseReachesTheFile)
{
    {
        XTxtFile file(dir.File("kept.txt"));
        ASSERT_TRUE(file.Create());
        ASSERT_TRUE(file.WriteLine("kept"));
    }
    EXPECT_EQ(dir.Read("kept.txt"), "kept\r\n");
}

struct NewerCase {
    const char* name;
    time_t first;  // 0: missing
    time_t second; // 0: missing
    bool newer;
};

// IsNewer is true unless first exists and second is missing or older; equal times count as true,
// and a missing first always gives true.
TEST_F(FileWrappers, IsNewerTable)
{
    const NewerCase cases[] = {
        {"both missing", 0, 0, true},
        {"first missing", 0, 1000000, true},
        {"second missing", 1000000, 0, false},
        {"equal", 1000000, 1000000, true},
        {"second older", 2000000, 1000000, false},
        {"second newer", 1000000, 2000000, true},
    };
    for (const NewerCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string first = dir.File("first");
        const std::string second = dir.File("second");
        ::unlink(first.c_str());
        ::unlink(second.c_str());
        if (c.first) {
            dir.Write("first", "1");
            SetMTime(first, c.first);
        }
        if (c.second) {
            dir.Write("second", "2");
            SetMTime(second, c.second);
        }
        EXPECT_EQ(XFile::IsNewer(first, second), c.newer);
    }
}

} // namespace
