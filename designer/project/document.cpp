// The document's reset to a new project.
#include "designer/project/document.h"

#include "designer/project/file_version.h"

// Builds the state of an empty project. Construction and later resets both go through
// ResetProject, which replaces the whole data part and then restores what defaults alone do not
// give.
std::array<CConvertTable, kConvertTableSlots> NumberedConvertTables()
{
    std::array<CConvertTable, kConvertTableSlots> tables;
    for (size_t i = 0; i < tables.size(); ++i) tables[i].m_nId = static_cast<DWORD>(i + 1);
    return tables;
}

CDravikDoc::CDravikDoc() { ResetProject(); }

void CDravikDoc::ResetProject()
{
    // Taken out first, because the next assignment overwrites every data member; path, title,
    // modified flag and prompts live in CDravikDoc and stay.
    CString projectName = std::move(m_strProjectName);
    static_cast<CDravikDocData&>(*this) = CDravikDocData{};
    m_strProjectName = std::move(projectName);
    m_IndicationList.push_back(std::make_unique<CIndication>(DefaultIndication()));
    g_FileVersion = kCurrentFileVersion;
}

int CDravikDoc::CheckFileVersion(DWORD major, DWORD minor, DWORD build, DWORD revision)
{
    return ::CheckFileVersion(major, minor, build, revision) ? 1 : 0;
}
