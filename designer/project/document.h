// CDravikDoc: the designer's project document. It owns every object of the project while
// it is open, and the counters and flags the program generator fills during a build.
#pragma once

#include "designer/project/data_objects.h"
#include "designer/project/document_prompts.h"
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

    // The user interface the document asks (messages, file dialogs, views). Not owned;
    // without one, messages are dropped and file dialogs cancelled.
    void SetPrompts(DocumentPrompts* prompts) { m_pPrompts = prompts; }

    // Every member at its default (the project name stays), the lists empty but for the
    // default indication, and g_FileVersion back at the version this program writes.
    void ResetProject();
    // Readable file versions: 1.0.0.0 to 1.0.0.2 and 1.0.1.x to 1.0.3.x.
    static int CheckFileVersion(DWORD major, DWORD minor, DWORD build, DWORD revision);

    // The project file, both directions. Loading resets the document first; a wrong tag,
    // an unreadable version or a damaged file shows its message and throws
    // CArchiveException, leaving the document reset.
    virtual void Serialize(CArchive& ar);

    // File > New.
    int OnNewDocument();
    // Loads a project; 1 on success. A file that cannot be read, is refused or damaged
    // leaves the document (its project, path and modified flag) as it was, and gives 0.
    int OnOpenDocument(const CString& path);
    // File > Open, File > Save, File > Save As.
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    // Saves with the name rules; an empty path asks for one. 1 saved, 0 not saved.
    int SaveWithNameCheck(CString path);
    // Before a build: 1 go on with the build, 0 stop.
    int SaveBeforeBuild();

    // Template import (Tools > Template > Insert); the document's modified flag stays.
    void ImportTemplate(const CString& path);
    void ReadTemplate(CArchive& ar);

    // Deleting an object clears every reference to its number in the project.
    // DeleteForm gives the form's position among the forms of its kind and name
    // (1-based, for the tree), or 0 when no form has that id.
    int DeleteForm(DWORD formId);
    void DeleteDataFile(DWORD fileId);
    void DeleteDataMagic(DWORD dataMagicId);
    void DeleteVariable(DWORD variableId);
    // What used the indication (the actions' branches) uses the Default indication instead.
    void ClearIndicationReferences(DWORD indicationId);

    // Framework state: the file the project lives in, its title and the modified flag.
    const CString& GetPathName() const { return m_strPathName; }
    void SetPathName(const CString& path, bool addToRecentFiles = true);
    const CString& GetTitle() const { return m_strTitle; }
    void SetTitle(const CString& title) { m_strTitle = title; }
    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

private:
    DocumentPrompts& prompts();
    void showMessage(const CString& text);
    // Moves the project of a freshly loaded document into this one.
    void takeProjectFrom(CDravikDoc& loaded);
    // Writes the project to path through a temporary file; false when it failed.
    bool saveDocument(const CString& path);
    void serializeProject(CArchive& ar);
    void upgradeRecordKeys();
    void checkLoadedProject(const CArchive& ar) const;

    DocumentPrompts* m_pPrompts = nullptr;
    CString m_strPathName;
    CString m_strTitle = "Untitled";
    bool m_bModified = false;
};

// The text between the path's last separator ("\\" or "/") and its last dot.
CString ProjectNameFromPath(const CString& path);
// The text after the path's last separator.
CString FileNameFromPath(const CString& path);
// nullptr when the path's file name is a good 8.3 project name, else the message to show.
const char* CheckProjectFileName(const CString& path);
