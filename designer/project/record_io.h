// Shared pieces of the record serializers: fixed arrays, string lists, PC paths and the
// range checks that turn a bad value read from a file into a damaged file.
#pragma once

#include "platform/archive/archive.h"

#include <array>
#include <string>
#include <vector>

// Thrown (as a CArchiveException) when a value read from a file is out of its range.
[[noreturn]] void ThrowDamaged(const char* what);

// On load, a value that will index a fixed array must lie within 0..max.
inline void CheckLoaded(const CArchive& ar, DWORD value, DWORD max, const char* what)
{
    if (ar.IsLoading() && value > max) ThrowDamaged(what);
}

template <typename T, size_t N>
void ExchangeArray(CArchive& ar, std::array<T, N>& values)
{
    for (auto& value : values) ar.Exchange(value);
}

// A list of strings: u32 count, then the strings. Loading with a count of 0 keeps what
// the list held; otherwise the list is replaced.
void ExchangeStringList(CArchive& ar, std::vector<CString>& list);

// A PC path under the "[PERSONAL]" rule, against the user's documents folder.
void ExchangePersonalPath(CArchive& ar, CString& path);

// While one lives on this thread, ExchangePersonalPath uses the documents folder as it was
// looked up at the scope's start. Every action of every form holds a path, and the lookup
// may read the user-dirs file, so a whole project or template looks it up once.
class DocumentsFolderScope {
public:
    DocumentsFolderScope();
    ~DocumentsFolderScope();
    DocumentsFolderScope(const DocumentsFolderScope&) = delete;
    DocumentsFolderScope& operator=(const DocumentsFolderScope&) = delete;

private:
    std::string m_folder;
    const std::string* m_outer;
};

// A list of records with a u32 count, stored by the record's own Serialize.
// Loading appends new records built by make() (each item takes at least minItemBytes).
template <typename List, typename Make>
void ExchangeRecordList(CArchive& ar, List& list, std::uint32_t maxCount, std::uint32_t minItemBytes, Make make)
{
    if (ar.IsStoring()) {
        ar << static_cast<std::uint32_t>(list.size());
        for (auto& item : list) item->Serialize(ar);
        return;
    }
    std::uint32_t count = ar.ReadCount(maxCount, minItemBytes);
    for (std::uint32_t i = 0; i < count; ++i) {
        auto item = make();
        item->Serialize(ar);
        list.push_back(std::move(item));
    }
}
