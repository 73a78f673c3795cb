// CArchive reading and writing with bounds checks.
#include "platform/archive/archive.h"

#include <vector>

// Numbers, strings and raw blocks move between memory and a file here, in the direction fixed when
// the archive was made. Everything ends in Write or Read, which refuse the wrong direction and
// turn file errors into CArchiveException. String lengths and list counts from the stream are
// measured against Remaining before they are used, so a damaged length cannot ask for more memory
// than the file has bytes left.
std::uint64_t CArchive::Remaining() const
{
    std::uint64_t length = m_file.GetLength();
    std::uint64_t position = m_file.GetPosition();
    // A position past the end gives 0, where the plain subtraction would wrap to a huge unsigned
    // number.
    return position < length ? length - position : 0;
}

void CArchive::Write(const void* buffer, size_t count)
{
    if (!IsStoring()) throw CArchiveException(CArchiveException::badFormat, "write to a loading archive");
    try {
        m_file.Write(buffer, count);
    } catch (const CFileException& e) {
        throw CArchiveException(CArchiveException::writeFailed, e.what());
    }
}

void CArchive::Read(void* buffer, size_t count)
{
    if (!IsLoading()) throw CArchiveException(CArchiveException::badFormat, "read from a storing archive");
    // A file hands out no more than it holds, so a short read is the end of the file; lengths
    // read from the stream are checked against Remaining before anything is allocated for them.
    size_t got = 0;
    try {
        got = m_file.Read(buffer, count);
    } catch (const CFileException& e) {
        throw CArchiveException(CArchiveException::endOfFile, e.what());
    }
    if (got != count) throw CArchiveException(CArchiveException::endOfFile, "unexpected end of file");
}

CArchive& CArchive::operator<<(const CString& value)
{
    auto length = static_cast<std::uint32_t>(value.GetLength());
    // 0xFF announces a wider length, so the single byte holds 254 at most: 300 is written as FF 2C
    // 01, and 70000 as FF FF FF 70 11 01 00.
    if (length < 0xFF) {
        *this << static_cast<std::uint8_t>(length);
    } else if (length < 0xFFFF) {
        *this << static_cast<std::uint8_t>(0xFF) << static_cast<std::uint16_t>(length);
    } else {
        *this << static_cast<std::uint8_t>(0xFF) << static_cast<std::uint16_t>(0xFFFF) << length;
    }
    Write(value.GetString(), length);
    return *this;
}

CArchive& CArchive::operator>>(CString& value)
{
    std::uint8_t shortLength = 0;
    *this >> shortLength;
    std::uint32_t length = shortLength;
    if (shortLength == 0xFF) {
        std::uint16_t wordLength = 0;
        *this >> wordLength;
        length = wordLength;
        if (wordLength == 0xFFFF) *this >> length;
    }
    if (length > Remaining()) throw CArchiveException(CArchiveException::endOfFile, "string runs past the end of file");
    // Filled as a local first, so a read that throws leaves value as it was.
    std::string bytes(length, '\0');
    Read(bytes.data(), length);
    value = CString(std::move(bytes));
    return *this;
}

// The size is not stored, so loading must pass a span as long as the one that was stored.
void CArchive::ExchangeBlock(std::span<std::uint8_t> bytes)
{
    if (IsStoring())
        Write(bytes.data(), bytes.size());
    else
        Read(bytes.data(), bytes.size());
}

std::uint32_t CArchive::ReadCount(std::uint32_t maxCount, std::uint32_t minItemBytes)
{
    std::int32_t count = 0;
    *this >> count;
    if (count <= 0) return 0;
    auto n = static_cast<std::uint32_t>(count);
    if (n > maxCount) throw CArchiveException(CArchiveException::badFormat, "list count out of range");
    // Multiplied in 64 bits: 536870912 items of 16 bytes would wrap to 0 in 32 bits and pass the
    // test.
    if (static_cast<std::uint64_t>(n) * minItemBytes > Remaining())
        throw CArchiveException(CArchiveException::endOfFile, "list runs past the end of file");
    return n;
}
