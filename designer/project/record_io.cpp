// Shared serializer pieces.
#include "designer/project/record_io.h"

#include "designer/project/personal_path.h"
#include "platform/os/documents.h"

#include <string>

// Shared pieces the record serializers call in both directions: one exception for out-of-range
// values, and list and path exchange that branch on the archive's direction. Path exchange takes
// its folder from the innermost live scope on the thread.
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

namespace {

thread_local const std::string* scopedDocumentsFolder = nullptr;

}  // namespace

// The pointer published below aims into this object, and m_outer keeps the previous one, so nested
// scopes must end in reverse order.
DocumentsFolderScope::DocumentsFolderScope() : m_folder(platform::DocumentsFolder()), m_outer(scopedDocumentsFolder)
{
    scopedDocumentsFolder = &m_folder;
}

DocumentsFolderScope::~DocumentsFolderScope()
{
    scopedDocumentsFolder = m_outer;
}

void ExchangePersonalPath(CArchive& ar, CString& path)
{
    // Without a scope, lookedUp owns the folder so that the reference below stays valid.
    const std::string lookedUp = scopedDocumentsFolder ? std::string() : platform::DocumentsFolder();
    const std::string& documents = scopedDocumentsFolder ? *scopedDocumentsFolder : lookedUp;
    if (ar.IsStoring()) {
        ar << ToStoredPath(path, documents);
    } else {
        CString stored;
        ar >> stored;
        path = FromStoredPath(stored, documents);
    }
}
