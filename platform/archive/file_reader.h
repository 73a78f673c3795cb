// CFileReader: a disk file read front to back through one small buffer, for loading large
// archives. Its length is taken once at opening, so an archive's check of every read against
// the bytes left costs no system call, and the file never needs a copy of its own in memory.
#pragma once

#include "platform/archive/file.h"

#include <cstdint>
#include <memory>
#include <string>

class CFileReader : public CFile {
public:
    CFileReader() = default;
    ~CFileReader() override;

    // Opens an existing plain file for reading; false (and *error when given) otherwise.
    bool OpenForReading(const std::string& path, CFileException* error = nullptr);
    void Close() override;
    bool IsReading() const { return m_fd >= 0; }

    // Reads up to count bytes; fewer only at the end of the file. Throws on a read error.
    // A read error, or an end before the length the file had when opened, is remembered
    // (ReadFailed) for callers that only see the archive's own exception.
    size_t Read(void* buffer, size_t count) override;
    void Write(const void* buffer, size_t count) override;
    std::uint64_t Seek(std::int64_t offset, SeekPosition from) override;
    std::uint64_t GetPosition() const override { return m_position; }
    std::uint64_t GetLength() const override { return m_length; }
    void Flush() override {}

    bool ReadFailed() const { return m_readFailed; }

private:
    bool refill();

    static constexpr size_t kBufferSize = 64 * 1024;
    int m_fd = -1;
    std::string m_path;
    std::uint64_t m_length = 0;
    std::uint64_t m_position = 0;    // of the next byte handed out
    std::uint64_t m_fileOffset = 0;  // of the next byte the descriptor reads
    std::unique_ptr<std::uint8_t[]> m_buffer;
    size_t m_begin = 0;  // next unread byte in m_buffer
    size_t m_end = 0;    // bytes held in m_buffer
    bool m_readFailed = false;
};
