// Shared serializer pieces.
#include "designer/project/record_io.h"

#include "designer/project/personal_path.h"
#include "platform/os/documents.h"

#include <string>

void ThrowDamaged(const char* what)
{
    throw CArchiveException(CArchiveException::badFormat, std::string("value out of range: ") + what);
}

void ExchangeStringList(CArchive& ar, std::vector<CString>& list)
{
    if (ar.IsStoring()) {
        ar << static_cast<std::uint32_t>(list.size());
        for (auto& text : list) ar << text;
        return;
    }
    // Every string takes at least its one length byte.
    std::uint32_t count = ar.ReadCount(0xFFFF, 1);
    if (count == 0) return;
    list.assign(count, CString());
    for (auto& text : list) ar >> text;
}

void ExchangePersonalPath(CArchive& ar, CString& path)
{
    const std::string documents = platform::DocumentsFolder();
    if (ar.IsStoring()) {
        ar << ToStoredPath(path, documents);
    } else {
        CString stored;
        ar >> stored;
        path = FromStoredPath(stored, documents);
    }
}
