// CArchive: reads and writes the byte encoding of project, template and package files.
// Numbers are little-endian; strings carry the 1-, 3- or 7-byte length prefix of the 8-bit
// archive string. Every read is bounds-checked: a short or damaged stream throws
// CArchiveException, never reads past the end.
#pragma once

#include "platform/archive/cstring.h"
#include "platform/archive/file.h"
#include "platform/types/types.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>

class CArchiveException : public std::runtime_error {
public:
    enum Cause { endOfFile, badFormat, writeFailed };
    CArchiveException(Cause cause, const std::string& what) : std::runtime_error(what), m_cause(cause) {}
    Cause m_cause;
};

class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    CArchive(CFile& file, Mode mode) : m_file(file), m_mode(mode) {}
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }
    CFile* GetFile() const { return &m_file; }

    // Bytes left to read; bounds every length that comes from the stream.
    std::uint64_t Remaining() const;

    void Write(const void* buffer, size_t count);
    // Reads exactly count bytes or throws endOfFile.
    void Read(void* buffer, size_t count);
    void Flush() { m_file.Flush(); }

    CArchive& operator<<(std::uint8_t value) { return writeInt(value); }
    CArchive& operator<<(std::uint16_t value) { return writeInt(value); }
    CArchive& operator<<(std::uint32_t value) { return writeInt(value); }
    CArchive& operator<<(std::int32_t value) { return writeInt(value); }
    CArchive& operator<<(const CString& value);

    CArchive& operator>>(std::uint8_t& value) { return readInt(value); }
    CArchive& operator>>(std::uint16_t& value) { return readInt(value); }
    CArchive& operator>>(std::uint32_t& value) { return readInt(value); }
    CArchive& operator>>(std::int32_t& value) { return readInt(value); }
    CArchive& operator>>(CString& value);

    // One call for both directions, so each record has a single serializer.
    template <typename T>
    CArchive& Exchange(T& value)
    {
        if (IsStoring()) return *this << static_cast<const T&>(value);
        return *this >> value;
    }
    // A fixed block of raw bytes (reader settings blocks and the like).
    void ExchangeBlock(std::span<std::uint8_t> bytes);

    // A list count: u32 on file, "0 or less" meaning none. Loading checks it against
    // maxCount and against the bytes left (each item needs at least minItemBytes).
    std::uint32_t ReadCount(std::uint32_t maxCount, std::uint32_t minItemBytes = 1);

private:
    template <typename T>
    CArchive& writeInt(T value)
    {
        using U = std::make_unsigned_t<T>;
        auto bits = static_cast<U>(value);
        std::uint8_t bytes[sizeof(T)];
        for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
        Write(bytes, sizeof(T));
        return *this;
    }

    template <typename T>
    CArchive& readInt(T& value)
    {
        using U = std::make_unsigned_t<T>;
        std::uint8_t bytes[sizeof(T)];
        Read(bytes, sizeof(T));
        U bits = 0;
        for (size_t i = 0; i < sizeof(T); ++i) bits = static_cast<U>(bits | (static_cast<U>(bytes[i]) << (8 * i)));
        value = static_cast<T>(bits);
        return *this;
    }

    CFile& m_file;
    Mode m_mode;
};
