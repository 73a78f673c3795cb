// The download package bytes: round trip, a hand-made package, refused packages, the
// program scramble and the reader codes.
#include "designer/commands/download_package.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

// A package as a file holds it, with a comma inside one terminal path.
const std::string kHandMade = "[Ver.]000002\r\n"
                              "[Reader]000001\r\n"
                              "[FW Sup.]A00-2.02\r\n"
                              "[Info]D:\\Program\\DEMO.bas,3\r\n"
                              "[Info]C:\\DEMO\\a,b.txt,2\r\n"
                              "[Info]D:\\DEMO\\empty.txt,0\r\n"
                              "XYZ[I";

}  // namespace

TEST(DownloadPackage, HandMadePackageReadsEntryByEntryAndWritesBackTheSameBytes)
{
    DownloadPackage package;
    ASSERT_TRUE(ReadDownloadPackage(bytes(kHandMade), package));
    EXPECT_EQ(package.readerCode, "000001");
    EXPECT_EQ(package.headerLength, kHandMade.size() - 5);
    ASSERT_EQ(package.entries.size(), 3u);
    EXPECT_EQ(package.entries[0].terminalPath, "D:\\Program\\DEMO.bas");
    EXPECT_EQ(package.entries[0].bytes, bytes("XYZ"));
    EXPECT_EQ(package.entries[1].terminalPath, "C:\\DEMO\\a,b.txt");
    EXPECT_EQ(package.entries[1].bytes, bytes("[I"));
    EXPECT_TRUE(package.entries[2].bytes.empty());
    EXPECT_EQ(WriteDownloadPackage(package), bytes(kHandMade));
}

TEST(DownloadPackage, RoundTripKeepsEveryByte)
{
    DownloadPackage written;
    written.readerCode = "999999";
    std::vector<std::uint8_t> binary(300);
    for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<std::uint8_t>(i * 7);
    written.entries = {{"D:\\Program\\P.bas", bytes("\r\n[Info]X,1\r\n")}, {"E:\\P\\b.dat", binary}};
    DownloadPackage read;
    ASSERT_TRUE(ReadDownloadPackage(WriteDownloadPackage(written), read));
    EXPECT_EQ(read.readerCode, written.readerCode);
    ASSERT_EQ(read.entries.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(read.entries[i].terminalPath, written.entries[i].terminalPath);
        EXPECT_EQ(read.entries[i].bytes, written.entries[i].bytes);
    }
}

TEST(DownloadPackage, DataThatBeginsWithInfoLinesReadsBackEqual)
{
    // Nothing but the sizes marks where the header ends, and a data file may begin with lines
    // that look like the header's; the program entry may be empty, so such data can come first.
    DownloadPackage written;
    written.readerCode = "000000";
    written.entries = {{"D:\\Program\\P.bas", {}},
                       {"C:\\P\\DATA.TXT", bytes("[Info]C:\\P\\X.TXT,0\r\n[Info]C:\\P\\Y.TXT,12\r\nrest")},
                       {"C:\\P\\LAST.TXT", bytes("[Info]Z,0\r\n")}};
    DownloadPackage read;
    ASSERT_TRUE(ReadDownloadPackage(WriteDownloadPackage(written), read));
    ASSERT_EQ(read.entries.size(), written.entries.size());
    for (size_t i = 0; i < read.entries.size(); ++i) {
        EXPECT_EQ(read.entries[i].terminalPath, written.entries[i].terminalPath) << i;
        EXPECT_EQ(read.entries[i].bytes, written.entries[i].bytes) << i;
    }
}

TEST(DownloadPackage, DamagedPackagesAreRefused)
{
    const std::string head = "[Ver.]000002\r\n[Reader]000000\r\n[FW Sup.]A00-2.02\r\n";
    for (const std::string& damaged : {
             std::string(),
             head,                                             // no entry at all
             head + "[Info]D:\\Program\\P.bas,4\r\nabc",      // data cut short
             head + "[Info]D:\\Program\\P.bas,2\r\nabc",      // bytes left over
             head + "[Info]D:\\Program\\P.bas\r\n",           // no size
             head + "[Info]D:\\Program\\P.bas,-1\r\n",        // not a size
             head + "[Info]D:\\Program\\P.bas,99999999999999999999999\r\n",
             std::string("garbage\r\n[Info]D:\\P.bas,0\r\n"),  // not a package header
             head + "[Info]D:\\Program\\P.bas,0",              // header line not ended
         }) {
        DownloadPackage package;
        EXPECT_FALSE(ReadDownloadPackage(bytes(damaged), package)) << damaged;
    }
}

TEST(DownloadPackage, ScrambleIsAFixedKeyOfTenBytesRestartingAtTheEntry)
{
    std::vector<std::uint8_t> zeros(11, 0);
    ScrambleProgramText(zeros);
    // Packages written earlier must stay readable: the key never changes.
    EXPECT_EQ(zeros, (std::vector<std::uint8_t>{0x5A, 0x13, 0xC7, 0x2E, 0x91, 0x44, 0xB8, 0x6D, 0x0F, 0xE3, 0x5A}));

    std::vector<std::uint8_t> text = bytes("Temp1% = MKDIR \"D:\\DEMO\"\r\n\xFF");
    const std::vector<std::uint8_t> plain = text;
    ScrambleProgramText(text);
    EXPECT_EQ(text.size(), plain.size());
    EXPECT_NE(text, plain);
    UnscrambleProgramText(text);
    EXPECT_EQ(text, plain);
}

TEST(DownloadPackage, ReaderCodeByReaderTypeAndRfModule)
{
    struct Case {
        DWORD readerType;
        BOOL rfModule;
        const char* code;
    };
    for (const Case& c : {Case{0, 0, "000000"}, Case{1, 0, "000001"}, Case{2, 0, "000002"}, Case{0, 1, "000003"},
                          Case{1, 5, "000003"}, Case{2, 1, "999999"}, Case{3, 0, "999999"}, Case{7, 1, "999999"}})
        EXPECT_EQ(ReaderCode(c.readerType, c.rfModule), c.code) << c.readerType << "/" << c.rfModule;
}
