/*
 * Checks the bytes CArchive writes, how it reads them back and how it fails. The memory cases
 * store into a CMemFile or start from bytes made by hand, then load through a second archive. The
 * disk cases do the same with CFile and CFileReader on files in the temp directory, and each
 * writes inside a scope that ends before the path is opened again. Damaged or short input has to
 * surface as CArchiveException, while the reader's ReadFailed separately tells a file cut short
 * from an ordinary end.
 */
#include "platform/archive/archive.h"
#include "platform/archive/file_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// Runs write against a storing archive and returns the file's bytes. The return value is built
// before ar is destroyed, so the comparisons hold only while the archive passes its writes on
// without waiting for its destructor.
std::vector<std::uint8_t> store(auto&& write)
{
    CMemFile file;
    CArchive ar(file, CArchive::store);
    write(ar);
    return file.bytes();
}

TEST(Archive, NumbersAreLittleEndian)
{
    auto bytes = store([](CArchive& ar) {
        ar << std::uint8_t{0xAB} << std::uint16_t{0x1234} << std::uint32_t{0xDEADBEEF} << std::int32_t{-2};
    });
    // 0x1234 comes out as 34 12, and -2, which is 0xFFFFFFFE in two's complement, as FE FF FF FF.
    // That makes 1 + 2 + 4 + 4 = 11 bytes, with no padding or type marks.
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0xAB, 0x34, 0x12, 0xEF, 0xBE, 0xAD, 0xDE, 0xFE, 0xFF, 0xFF, 0xFF}));
}

TEST(Archive, StringLengthPrefixes)
{
    struct Case {
        size_t length;
        std::vector<std::uint8_t> prefix;
    };
    // The all-ones value of each width is the escape to the next one. Up to 254 the length is one
    // byte; from 255 it is FF and a 16-bit length; from 0xFFFF it is FF, FF FF and a 32-bit
    // length. 70000 is 0x00011170, hence 70 11 01 00 after the three escape bytes.
    const Case cases[] = {
        {0, {0x00}},
        {6, {0x06}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {0xFFFE, {0xFF, 0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const auto& c : cases) {
        CString text(std::string(c.length, 'x'));
        auto bytes = store([&](CArchive& ar) { ar << text; });
        // An assertion, because std::equal below reads c.prefix.size() bytes from the result
        // without checking its end.
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length) << c.length;
        EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), bytes.begin())) << c.length;

        CMemFile in(bytes);
        CArchive ar(in, CArchive::load);
        CString back;
        ar >> back;
        EXPECT_EQ(back, text) << c.length;
        EXPECT_EQ(ar.Remaining(), 0u);
    }
}

TEST(Archive, HandMadeProjectTag)
{
    // A project file starts with its tag string: 06 1A "UNKE" 01.
    std::vector<std::uint8_t> bytes{0x06, 0x1A, 'U', 'N', 'K', 'E', 0x01, 0x00, 0x00, 0x00, 0x00};
    CMemFile in(bytes);
    CArchive ar(in, CArchive::load);
    CString tag;
    // Starts away from 0, so the zero expected below can only come from the stream.
    std::uint32_t flag = 7;
    ar >> tag >> flag;
    EXPECT_EQ(tag, CString("\x1AUNKE\x01"));
    EXPECT_EQ(flag, 0u);
}

TEST(Archive, ShortStreamsThrowInsteadOfReadingPastTheEnd)
{
    // The last entry escapes twice and then claims 0x7FFFFFFF bytes with none behind them. Only
    // CArchiveException counts as a pass, so a failed allocation of that size would not.
    const std::vector<std::vector<std::uint8_t>> damaged{
        {},                              // nothing at all
        {0x05, 'a', 'b'},                // string shorter than its length
        {0xFF, 0x10},                    // word length cut short
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},  // huge 32-bit length
    };
    for (const auto& bytes : damaged) {
        CMemFile in(bytes);
        CArchive ar(in, CArchive::load);
        CString s;
        EXPECT_THROW(ar >> s, CArchiveException);
    }
    // Three bytes are one short of a 32-bit word, which covers fixed-width reads as well as
    // strings.
    CMemFile in(std::vector<std::uint8_t>{1, 2, 3});
    CArchive ar(in, CArchive::load);
    std::uint32_t word = 0;
    EXPECT_THROW(ar >> word, CArchiveException);
}

TEST(Archive, CountsAreCheckedAgainstRangeAndBytesLeft)
{
    // The 2 is accepted with eight bytes still to come and the 0 with four. The 1000 is over the
    // argument of 10 and also has nothing behind it, so either check may be the one that throws.
    auto bytes = store([](CArchive& ar) { ar << std::int32_t{-3} << std::uint32_t{2} << std::uint32_t{0} << std::uint32_t{1000}; });
    CMemFile in(bytes);
    CArchive ar(in, CArchive::load);
    EXPECT_EQ(ar.ReadCount(10), 0u);  // negative means none
    EXPECT_EQ(ar.ReadCount(10), 2u);
    EXPECT_EQ(ar.ReadCount(10), 0u);
    EXPECT_THROW(ar.ReadCount(10), CArchiveException);
}

TEST(Archive, ExchangeRoundTripsThroughADiskFile)
{
    auto path = std::filesystem::temp_directory_path() / "qv_archive_test.bin";
    std::uint32_t a = 42;
    CString s("D:\\Program\\");
    std::uint8_t block[4] = {1, 2, 3, 4};
    {
        CFile f;
        ASSERT_TRUE(f.Open(path.string(), CFile::modeCreate | CFile::modeWrite));
        // Declared after f, so it is destroyed first, while the file it writes to is still open.
        CArchive ar(f, CArchive::store);
        ar.Exchange(a).Exchange(s);
        ar.ExchangeBlock(block);
    }
    std::uint32_t a2 = 0;
    CString s2;
    std::uint8_t block2[4] = {};
    {
        CFile f;
        ASSERT_TRUE(f.Open(path.string(), CFile::modeRead));
        CArchive ar(f, CArchive::load);
        // Exchange follows the archive's direction: the calls that stored above load here, and
        // must come in the same order.
        ar.Exchange(a2).Exchange(s2);
        ar.ExchangeBlock(block2);
        EXPECT_EQ(ar.Remaining(), 0u);
    }
    EXPECT_EQ(a2, a);
    EXPECT_EQ(s2, s);
    EXPECT_TRUE(std::equal(std::begin(block), std::end(block), std::begin(block2)));
    std::filesystem::remove(path);
}

TEST(Archive, AFileReaderHandsOutTheFileAcrossItsBufferRefills)
{
    auto path = std::filesystem::temp_directory_path() / "qv_file_reader_test.bin";
    // Longer than the reader's buffer, so strings and words straddle its refills.
    std::vector<CString> texts;
    // Lengths run from 0 to 299 ten times, so one-byte prefixes (up to 254) and three-byte ones
    // (255 to 299) both occur, around 448,500 characters in all.
    for (int i = 0; i < 3000; ++i) texts.emplace_back(std::string(static_cast<size_t>(i % 300), char('a' + i % 26)));
    {
        CFile f;
        ASSERT_TRUE(f.Open(path.string(), CFile::modeCreate | CFile::modeWrite));
        CArchive ar(f, CArchive::store);
        for (std::uint32_t i = 0; i < texts.size(); ++i) ar << i << texts[i];
    }
    CFileReader reader;
    ASSERT_TRUE(reader.OpenForReading(path.string()));
    EXPECT_EQ(reader.GetLength(), std::filesystem::file_size(path));
    {
        CArchive ar(reader, CArchive::load);
        for (std::uint32_t i = 0; i < texts.size(); ++i) {
            std::uint32_t number = 0;
            CString text;
            ar >> number >> text;
            ASSERT_EQ(number, i);
            ASSERT_EQ(text, texts[i]) << i;
        }
        EXPECT_EQ(ar.Remaining(), 0u);
        std::uint8_t more = 0;
        EXPECT_THROW(ar >> more, CArchiveException);
    }
    // The throw above came from the true end of a complete file, which the reader does not count
    // as a failure.
    EXPECT_FALSE(reader.ReadFailed());
    // Seeking drops what the buffer held.
    EXPECT_EQ(reader.Seek(4, CFile::begin), 4u);
    std::uint8_t length = 0;
    EXPECT_EQ(reader.Read(&length, 1), 1u);
    EXPECT_EQ(length, 0u);  // the first text is empty
    EXPECT_EQ(reader.GetPosition(), 5u);
    EXPECT_THROW(reader.Write(&length, 1), CFileException);
    std::filesystem::remove(path);
}

TEST(Archive, AFileReaderReportsAFileCutShortWhileOpen)
{
    auto path = std::filesystem::temp_directory_path() / "qv_file_reader_cut.bin";
    // The size has to exceed what the reader may already hold when the file is cut; otherwise the
    // whole block could come from its buffer and nothing would fail.
    std::vector<std::uint8_t> bytes(200000, 0x5A);
    {
        CFile f;
        ASSERT_TRUE(f.Open(path.string(), CFile::modeCreate | CFile::modeWrite));
        f.Write(bytes.data(), bytes.size());
    }
    CFileReader reader;
    ASSERT_TRUE(reader.OpenForReading(path.string()));
    std::filesystem::resize_file(path, 1000);
    CArchive ar(reader, CArchive::load);
    std::vector<std::uint8_t> all(bytes.size());
    EXPECT_THROW(ar.ExchangeBlock(all), CArchiveException);
    EXPECT_TRUE(reader.ReadFailed());
    std::filesystem::remove(path);
}

// Asking for more than a whole file holds, in one call that drains the buffer first, is the
// end of the file, not a file cut short: a damaged project is reported as damaged, not unreadable.
TEST(Archive, AFileReaderTellsTheEndOfAWholeFileFromACut)
{
    auto path = std::filesystem::temp_directory_path() / "qv_file_reader_end.bin";
    {
        CFile f;
        ASSERT_TRUE(f.Open(path.string(), CFile::modeCreate | CFile::modeWrite));
        f.Write("0123456789", 10);
    }
    CFileReader reader;
    ASSERT_TRUE(reader.OpenForReading(path.string()));
    char text[100] = {};
    EXPECT_EQ(reader.Read(text, 4), 4u);
    // Four of the ten bytes are gone, so six are left. Used directly, the reader returns the short
    // count; throwing on it is left to the archive.
    EXPECT_EQ(reader.Read(text, sizeof text), 6u);
    EXPECT_FALSE(reader.ReadFailed());
    std::filesystem::remove(path);
}

TEST(Archive, AFileReaderOpensOnlyPlainFiles)
{
    CFileReader reader;
    CFileException error(CFileException::none, "");
    EXPECT_FALSE(reader.OpenForReading("/nonexistent/dir/file.dvp", &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    // A directory exists but is refused too. No error object is passed here, so that argument is
    // optional.
    EXPECT_FALSE(reader.OpenForReading(std::filesystem::temp_directory_path().string()));
    EXPECT_FALSE(reader.IsReading());
}

TEST(Archive, OpenOfAMissingFileReportsWithoutThrowing)
{
    CFile f;
    CFileException error(CFileException::none, "");
    EXPECT_FALSE(f.Open("/nonexistent/dir/file.dvp", CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
}

}  // namespace
