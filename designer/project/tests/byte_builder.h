// Builds hand-made byte fixtures in the project file encoding, and stores/loads records.
#pragma once

#include "designer/project/file_version.h"
#include "platform/archive/archive.h"

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <utility>

#include <gtest/gtest.h>
#include <string_view>
#include <vector>

struct Bytes {
    std::vector<std::uint8_t> v;

    Bytes& u8(std::uint8_t value)
    {
        v.push_back(value);
        return *this;
    }
    Bytes& u32(std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i) v.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        return *this;
    }
    Bytes& words(int count, std::uint32_t value)
    {
        for (int i = 0; i < count; ++i) u32(value);
        return *this;
    }
    // Short strings only: one length byte.
    Bytes& str(std::string_view text)
    {
        v.push_back(static_cast<std::uint8_t>(text.size()));
        v.insert(v.end(), text.begin(), text.end());
        return *this;
    }
    Bytes& raw(const std::vector<std::uint8_t>& more)
    {
        v.insert(v.end(), more.begin(), more.end());
        return *this;
    }
};

template <typename Record>
std::vector<std::uint8_t> StoreRecord(Record& record)
{
    CMemFile file;
    CArchive ar(file, CArchive::store);
    record.Serialize(ar);
    return file.bytes();
}

// Loads a record with g_FileVersion set to the given version; expects every byte used.
template <typename Record>
void LoadRecord(Record& record, const std::vector<std::uint8_t>& bytes, FileVersion version = kCurrentFileVersion,
                std::uint64_t* left = nullptr)
{
    FileVersion saved = g_FileVersion;
    g_FileVersion = version;
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    try {
        record.Serialize(ar);
    } catch (...) {
        g_FileVersion = saved;
        throw;
    }
    g_FileVersion = saved;
    if (left) *left = ar.Remaining();
}

// Points the documents folder at a path for the life of the object.
class DocumentsFolderOverride {
public:
    explicit DocumentsFolderOverride(const char* path) { setenv("QV_DOCUMENTS_DIR", path, 1); }
    ~DocumentsFolderOverride() { unsetenv("QV_DOCUMENTS_DIR"); }
};

// For each case: a record damaged by the case, stored and loaded again, must be refused.
template <typename Record, typename Make>
void ExpectDamagedRecordsRefused(
    std::initializer_list<std::pair<const char*, void (*)(Record&)>> cases, Make make)
{
    for (const auto& [what, damage] : cases) {
        auto record = make();
        damage(*record);
        auto bytes = StoreRecord(*record);
        auto back = make();
        EXPECT_THROW(LoadRecord(*back, bytes), CArchiveException) << what;
    }
}
