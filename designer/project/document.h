// CDravikDoc: the designer's project document. It owns every object of the project while
// it is open, and the counters and flags the program generator fills during a build.
#pragma once

#include "designer/project/data_objects.h"
#include "designer/project/form.h"
#include "designer/project/reader_settings.h"
#include "platform/archive/archive.h"
#include "platform/types/types.h"

#include <array>
#include <memory>
#include <vector>

inline constexpr int kSystemRoutines = 10;
inline constexpr int kLinkingPorts = 4;

// The five convert table slots of a new project: numbers 1 to 5, unused, empty.
std::array<CConvertTable, kConvertTableSlots> NumberedConvertTables();

// The document's data, in the order of its data model, with the defaults of a new project.
struct CDravikDocData {
    // spare
    DWORD m_nSpareWord = 0;
    DWORD m_nSpareWord2 = 0;
    // name: the project file's name without folder and extension
    CString m_strProjectName;

    // GeneratorFlags: set by the program generator during a build, never saved
    DWORD m_nWarningCount = 0;
    DWORD m_nErrorCount = 0;
    BOOL m_bPrintLineUsed = FALSE;
    std::array<BOOL, kSystemRoutines> m_abSystemSubUsed{};
    BOOL m_bInputBUsed = FALSE;
    BOOL m_bInputKUsed = FALSE;
    BOOL m_bInputSUsed = FALSE;

    // StartupSettings
    DWORD m_nCharWidth = 0;  // 0 "1 Byte", 1 "2 Bytes"
    DWORD m_nFontSize = 0;   // 0 small (20 x 10 cells), 1 big (16 x 8 cells)
    CString m_strFontFace = "Times New Roman";
    BYTE m_nFontCharSet = 0;
    DWORD m_nReserved = 0;   // reserved: kept only for the file layout
    CString m_strReserved1;
    CString m_strReserved2;
    DWORD m_nStartForm = 0;
    BOOL m_bStatusBar = TRUE;
    BOOL m_bKeyP1 = FALSE;
    BOOL m_bKeyP2 = FALSE;
    BOOL m_bKeyP3 = FALSE;
    DWORD m_nKeyP1Code = 21;
    DWORD m_nKeyP2Code = 22;
    DWORD m_nKeyP3Code = 23;
    BOOL m_bAutoOff = FALSE;
    BOOL m_bBacklight = FALSE;
    BOOL m_bKeyClick = FALSE;
    DWORD m_nAutoOffSeconds = 30;
    DWORD m_nBacklightSeconds = 20;
    DWORD m_nKeyClickMode = 0;
    std::array<DWORD, kLinkingPorts> m_anPortConnect{1, 1, 1, 1};  // 0 Program start, 1 Each transmission
    BOOL m_bRFModule = FALSE;
    DWORD m_nReaderType = 0;  // 0 None, 1 CCD 1D, 2 Camera 2D

    // reader settings blocks
    Reader1DSettings m_Reader1D;
    Reader2DSettings m_Reader2D;

    // ConnectSettings
    CString m_strLinkPort = "Com1";
    DWORD m_nLinkBaud = 6;  // 1 to 6

    // convert table slots, numbered 1 to 5
    std::array<CConvertTable, kConvertTableSlots> m_ConvertTables = NumberedConvertTables();

    // lists, in document order; the first indication is the default one and always there
    std::vector<std::unique_ptr<CIndication>> m_IndicationList;
    std::vector<std::unique_ptr<CForm>> m_FormList;
    std::vector<std::unique_ptr<CDataFile>> m_DataFileList;
    std::vector<std::unique_ptr<CVariableItem>> m_VariableList;
    std::vector<std::unique_ptr<CDataMagic>> m_DataMagicList;

    // build: PC paths of the extra files for the download package; not saved
    std::vector<CString> m_PackageFiles;
};

class CDravikDoc : public CDravikDocData {
public:
    CDravikDoc();
    CDravikDoc(const CDravikDoc&) = delete;
    CDravikDoc& operator=(const CDravikDoc&) = delete;
    virtual ~CDravikDoc() = default;

    // Every member at its default (the project name stays), the lists empty but for the
    // default indication, and g_FileVersion back at the version this program writes.
    void ResetProject();
    // Readable file versions: 1.0.0.0 to 1.0.0.2 and 1.0.1.x to 1.0.3.x.
    static int CheckFileVersion(DWORD major, DWORD minor, DWORD build, DWORD revision);
};
