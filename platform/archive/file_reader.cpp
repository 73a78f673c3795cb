// CFileReader over POSIX read(): one buffer refilled as the archive reads on.
#include "platform/archive/file_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Serves reads from a buffer that refill loads from the descriptor. OpenForReading resets all the
// positions, Read copies out of the buffer and calls refill when it runs dry, and Seek throws the
// buffered bytes away. Two offsets are kept because the descriptor runs ahead of the caller by the
// bytes still in the buffer. The failure flag outlives Close and is cleared by the next successful
// opening.
CFileReader::~CFileReader()
{
    if (m_fd >= 0) ::close(m_fd);
}

bool CFileReader::OpenForReading(const std::string& path, CFileException* error)
{
    // The old file is closed first, so a failed opening leaves the reader closed.
    Close();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (fd >= 0 && (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))) {
        // A folder or a device holds no project bytes: not a file.
        ::close(fd);
        // status starts zeroed, so a failed fstat ends up as EINVAL too. errno is set after close,
        // which may change it.
        errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        if (error) *error = CFileException(CFileException::genericException, path + ": " + std::strerror(errno));
        return false;
    }
    if (fd < 0) {
        if (error) {
            const auto cause = errno == ENOENT ? CFileException::fileNotFound
                               : errno == EACCES ? CFileException::accessDenied
                                                 : CFileException::genericException;
            *error = CFileException(cause, path + ": " + std::strerror(errno));
        }
        return false;
    }
    m_fd = fd;
    m_path = path;
    // The buffer is kept over later openings and left uninitialized, since bytes are handed out
    // only between m_begin and m_end.
    if (!m_buffer) m_buffer = std::make_unique_for_overwrite<std::uint8_t[]>(kBufferSize);
    m_length = static_cast<std::uint64_t>(status.st_size);
    m_position = 0;
    m_fileOffset = 0;
    m_begin = m_end = 0;
    m_readFailed = false;
    return true;
}

void CFileReader::Close()
{
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

bool CFileReader::refill()
{
    m_begin = m_end = 0;
    for (;;) {
        const ssize_t got = ::read(m_fd, m_buffer.get(), kBufferSize);
        if (got > 0) {
            m_end = static_cast<size_t>(got);
            m_fileOffset += static_cast<std::uint64_t>(got);
            return true;
        }
        if (got == 0) {
            // The file is shorter now than when it was opened.
            // (m_position lags inside a Read call, so the descriptor's own offset is compared.)
            if (m_fileOffset < m_length) m_readFailed = true;
            return false;
        }
        // A signal interrupted the call before any byte arrived, so it is simply repeated.
        if (errno == EINTR) continue;
        m_readFailed = true;
        throw CFileException(CFileException::genericException, m_path + ": read failed");
    }
}

size_t CFileReader::Read(void* buffer, size_t count)
{
    if (m_fd < 0) throw CFileException(CFileException::genericException, "read from a closed file");
    auto* out = static_cast<std::uint8_t*>(buffer);
    size_t done = 0;
    while (done < count) {
        // One pass may not be enough: with full refills, a first read of 100000 bytes copies 65536
        // and then 34464. At the end of the file the loop stops with what it has.
        if (m_begin == m_end && !refill()) break;
        const size_t n = std::min(count - done, m_end - m_begin);
        std::memcpy(out + done, m_buffer.get() + m_begin, n);
        m_begin += n;
        done += n;
    }
    m_position += done;
    return done;
}

void CFileReader::Write(const void*, size_t)
{
    throw CFileException(CFileException::accessDenied, m_path + ": opened for reading");
}

std::uint64_t CFileReader::Seek(std::int64_t offset, SeekPosition from)
{
    // Counts from m_position and not from the descriptor's offset. After reading 10 bytes of a
    // large file the descriptor may stand at 65536, yet a seek of 5 from current must give 15.
    const std::int64_t base = from == begin     ? 0
                              : from == current ? static_cast<std::int64_t>(m_position)
                                                : static_cast<std::int64_t>(m_length);
    const std::int64_t target = base + offset;
    if (m_fd < 0 || target < 0 || ::lseek(m_fd, target, SEEK_SET) < 0)
        throw CFileException(CFileException::genericException, m_path + ": seek failed");
    m_position = m_fileOffset = static_cast<std::uint64_t>(target);
    // The buffered bytes belong to the old place, so the next Read has to refill.
    m_begin = m_end = 0;
    return m_position;
}
