// CFile: a disk file for archives and packages; CMemFile: the same over a byte buffer.
// Failures throw CFileException; callers that cross a C interface catch it there.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

class CFileException : public std::runtime_error {
public:
    enum Cause { none, fileNotFound, accessDenied, endOfFile, diskFull, genericException };
    CFileException(Cause cause, const std::string& what) : std::runtime_error(what), m_cause(cause) {}
    Cause m_cause;
};

class CFile {
public:
    enum OpenFlags : unsigned {
        modeRead = 0x0,
        modeWrite = 0x1,
        modeReadWrite = 0x2,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeBinary = 0x8000,
        shareDenyNone = 0x40,
        shareDenyWrite = 0x20,
    };
    enum SeekPosition { begin = SEEK_SET, current = SEEK_CUR, end = SEEK_END };

    CFile() = default;
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Returns false (and fills *error when given) instead of throwing.
    bool Open(const std::string& path, unsigned flags, CFileException* error = nullptr);
    virtual void Close();
    bool IsOpen() const { return m_file != nullptr; }

    // Reads up to count bytes; returns the number read (0 at end of file).
    virtual size_t Read(void* buffer, size_t count);
    virtual void Write(const void* buffer, size_t count);
    virtual std::uint64_t Seek(std::int64_t offset, SeekPosition from);
    virtual std::uint64_t GetPosition() const;
    virtual std::uint64_t GetLength() const;
    virtual void Flush();

    const std::string& GetFilePath() const { return m_path; }

private:
    std::FILE* m_file = nullptr;
    std::string m_path;
};

class CMemFile : public CFile {
public:
    CMemFile() = default;
    explicit CMemFile(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)) {}
    explicit CMemFile(std::span<const std::uint8_t> bytes) : m_bytes(bytes.begin(), bytes.end()) {}

    void Close() override {}
    size_t Read(void* buffer, size_t count) override;
    void Write(const void* buffer, size_t count) override;
    std::uint64_t Seek(std::int64_t offset, SeekPosition from) override;
    std::uint64_t GetPosition() const override { return m_position; }
    std::uint64_t GetLength() const override { return m_bytes.size(); }
    void Flush() override {}

    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
    size_t m_position = 0;
};
