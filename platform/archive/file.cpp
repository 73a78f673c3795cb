// CFile over stdio, CMemFile over a vector.
#include "platform/archive/file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace {

// Gives archives one interface for reading, writing and seeking, with two back ends. CFile opens a
// stdio stream and works on it until Close or the destructor releases it; CMemFile overrides the
// same calls to work on a vector and a position, and needs no Open. Open reports failure by its
// result, while failing reads, writes, seeks and flushes throw. Code that must know its bytes were
// written calls Flush or Close itself, since the destructor drops the result of fclose.
constexpr size_t kStreamBufferSize = 64 * 1024;

// Asks about the stream already open, so the answer concerns the very file that was opened. A
// failing fstat counts as not a folder.
bool isFolder(std::FILE* file)
{
    struct stat status {};
    return ::fstat(::fileno(file), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

CFile::~CFile()
{
    if (m_file) std::fclose(m_file);
}

bool CFile::Open(const std::string& path, unsigned flags, CFileException* error)
{
    Close();
    // modeRead is 0 and cannot be tested as a bit, so reading is what remains when no other flag
    // applies. modeCreate with modeWrite gives "wb", which empties an existing file; adding
    // modeNoTruncate gives "ab+", which keeps it.
    const char* mode = "rb";
    if (flags & modeCreate) {
        mode = (flags & modeNoTruncate) ? "ab+" : ((flags & modeReadWrite) ? "wb+" : "wb");
    } else if (flags & (modeWrite | modeReadWrite)) {
        mode = "rb+";
    }
    m_file = std::fopen(path.c_str(), mode);
    if (m_file && isFolder(m_file)) {
        // A folder opens for reading but holds no bytes to read: not a file.
        std::fclose(m_file);
        m_file = nullptr;
        // Set after fclose, which may change errno itself; the block below builds the error from
        // this value.
        errno = EISDIR;
    }
    if (!m_file) {
        if (error) {
            auto cause = errno == ENOENT ? CFileException::fileNotFound
                         : errno == EACCES ? CFileException::accessDenied
                                           : CFileException::genericException;
            *error = CFileException(cause, path + ": " + std::strerror(errno));
        }
        return false;
    }
    // Programs and packages run to megabytes written a line at a time: a system call per
    // 4 KB of stdio's default buffer costs more than the copying.
    std::setvbuf(m_file, nullptr, _IOFBF, kStreamBufferSize);
    // C leaves the first read position of an append stream to the implementation, so it is set
    // here. Writes still go to the end of the file.
    if ((flags & modeCreate) && (flags & modeNoTruncate)) std::fseek(m_file, 0, SEEK_SET);
    m_path = path;
    return true;
}

void CFile::Close()
{
    if (!m_file) return;
    int rc = std::fclose(m_file);
    // fclose gives up the stream even when it fails, so the pointer is cleared before the throw;
    // otherwise the destructor would close it a second time.
    m_file = nullptr;
    if (rc != 0) throw CFileException(CFileException::diskFull, m_path + ": close failed");
}

size_t CFile::Read(void* buffer, size_t count)
{
    if (!m_file) throw CFileException(CFileException::genericException, "read from a closed file");
    size_t n = std::fread(buffer, 1, count, m_file);
    // A short count alone just means the end of the file; ferror tells a real failure apart.
    if (n < count && std::ferror(m_file)) throw CFileException(CFileException::genericException, m_path + ": read failed");
    return n;
}

void CFile::Write(const void* buffer, size_t count)
{
    if (!m_file) throw CFileException(CFileException::genericException, "write to a closed file");
    if (std::fwrite(buffer, 1, count, m_file) != count)
        throw CFileException(CFileException::diskFull, m_path + ": write failed");
}

std::uint64_t CFile::Seek(std::int64_t offset, SeekPosition from)
{
    if (!m_file || std::fseek(m_file, static_cast<long>(offset), from) != 0)
        throw CFileException(CFileException::genericException, m_path + ": seek failed");
    return GetPosition();
}

std::uint64_t CFile::GetPosition() const
{
    long pos = m_file ? std::ftell(m_file) : -1;
    return pos < 0 ? 0 : static_cast<std::uint64_t>(pos);
}

std::uint64_t CFile::GetLength() const
{
    if (!m_file) return 0;
    long here = std::ftell(m_file);
    std::fseek(m_file, 0, SEEK_END);
    long length = std::ftell(m_file);
    std::fseek(m_file, here, SEEK_SET);
    return length < 0 ? 0 : static_cast<std::uint64_t>(length);
}

void CFile::Flush()
{
    if (m_file && std::fflush(m_file) != 0) throw CFileException(CFileException::diskFull, m_path + ": flush failed");
}

size_t CMemFile::Read(void* buffer, size_t count)
{
    // The inner min keeps the subtraction from wrapping when the position lies past the end. With
    // 10 bytes held, a read of 5 at position 8 gets 2, and at position 12 gets 0.
    size_t n = std::min(count, m_bytes.size() - std::min(m_position, m_bytes.size()));
    if (n) std::memcpy(buffer, m_bytes.data() + m_position, n);
    m_position += n;
    return n;
}

void CMemFile::Write(const void* buffer, size_t count)
{
    // A write after a seek past the end fills the gap with zeros: with 4 bytes held, 2 bytes
    // written at position 6 make the size 8, and bytes 4 and 5 are zero.
    if (m_position + count > m_bytes.size()) m_bytes.resize(m_position + count);
    if (count) std::memcpy(m_bytes.data() + m_position, buffer, count);
    m_position += count;
}

std::uint64_t CMemFile::Seek(std::int64_t offset, SeekPosition from)
{
    std::int64_t base = from == begin ? 0 : (from == current ? static_cast<std::int64_t>(m_position)
                                                             : static_cast<std::int64_t>(m_bytes.size()));
    std::int64_t target = base + offset;
    if (target < 0) throw CFileException(CFileException::genericException, "seek before the start");
    m_position = static_cast<size_t>(target);
    return m_position;
}
