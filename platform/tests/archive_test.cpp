#include "platform/archive/archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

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
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0xAB, 0x34, 0x12, 0xEF, 0xBE, 0xAD, 0xDE, 0xFE, 0xFF, 0xFF, 0xFF}));
}

TEST(Archive, StringLengthPrefixes)
{
    struct Case {
        size_t length;
        std::vector<std::uint8_t> prefix;
    };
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
    std::uint32_t flag = 7;
    ar >> tag >> flag;
    EXPECT_EQ(tag, CString("\x1AUNKE\x01"));
    EXPECT_EQ(flag, 0u);
}

TEST(Archive, ShortStreamsThrowInsteadOfReadingPastTheEnd)
{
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
    CMemFile in(std::vector<std::uint8_t>{1, 2, 3});
    CArchive ar(in, CArchive::load);
    std::uint32_t word = 0;
    EXPECT_THROW(ar >> word, CArchiveException);
}

TEST(Archive, CountsAreCheckedAgainstRangeAndBytesLeft)
{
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
        ar.Exchange(a2).Exchange(s2);
        ar.ExchangeBlock(block2);
        EXPECT_EQ(ar.Remaining(), 0u);
    }
    EXPECT_EQ(a2, a);
    EXPECT_EQ(s2, s);
    EXPECT_TRUE(std::equal(std::begin(block), std::end(block), std::begin(block2)));
    std::filesystem::remove(path);
}

TEST(Archive, OpenOfAMissingFileReportsWithoutThrowing)
{
    CFile f;
    CFileException error(CFileException::none, "");
    EXPECT_FALSE(f.Open("/nonexistent/dir/file.dvp", CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
}

}  // namespace
