// CForm: one screen of the terminal program (Action form, Menu, Transmission form, Data
// Manager form or Option Menu); one class holds the settings of every kind.
#pragma once

#include "designer/project/form_action.h"
#include "designer/project/preview_raster.h"
#include "designer/project/screen_text_line.h"
#include "platform/archive/archive.h"
#include "platform/types/types.h"

#include <array>
#include <vector>

class CDravikDoc;
class CBuildOutputDlg;
class QPainter;

enum FormKind : DWORD {
    ActionForm = 0,
    MenuForm = 1,
    TransForm = 2,
    DMForm = 3,
    OptionMenuForm = 4,
};
inline constexpr DWORD kLastFormKind = OptionMenuForm;
// The program holds a form's id in a 32-bit signed integer (nFunction%): a larger id
// would never be matched by the dispatch loop.
inline constexpr DWORD kMaxFormId = 2147483647;
inline constexpr int kMenuItems = 10;
inline constexpr int kMaxDMFiles = 5;
inline constexpr int kCellPixels = 130;  // canvas grid cell
inline constexpr int kThumbnailPixels = 100;

// What CForm::BuildPreviewText builds.
enum PreviewMode : int {
    PreviewGivenText = 0,
    PreviewClearBody = 1,
    PreviewMenu = 2,
    PreviewActions = 3,
    PreviewOptionMenu = 4,
};

class CForm {
public:
    // Takes the line pitch from the document's start-up settings.
    explicit CForm(CDravikDoc& doc);
    CForm(const CForm&) = delete;
    CForm& operator=(const CForm&) = delete;
    virtual ~CForm() = default;

    // The form record, both directions; loading follows g_FileVersion.
    virtual void Serialize(CArchive& ar);
    // Copies the settings that name no other project object (template recording).
    void CopyTemplateSettings(const CForm& source);
    // Clears what names objects of the project a template came from (template import).
    void ClearProjectReferences();
    // 1 when (x, y) lies strictly inside the form's grid cell.
    int HitTest(LONG x, LONG y) const;

    // The picture of the form's terminal screen. dc draws the glyphs (null: the system's
    // faces). RenderTitle takes the project's font into the title line and renders it;
    // BuildPreviewText builds the text of a PreviewMode into it and renders it;
    // DrawPreviewBody builds what the form's kind shows.
    void RenderTitle(fontgen::GlyphDevice* dc = nullptr);
    void BuildPreviewText(int mode, fontgen::GlyphDevice* dc, CString text);
    void DrawPreviewBody(fontgen::GlyphDevice* dc = nullptr);
    // The preview texts of a Transmission and a Data Manager form for the project's font.
    CString TransPreviewText() const;
    CString DataManagerPreviewText() const;
    // The preview built again from the form's settings after its editor changed them.
    void RebuildPreview();
    // The 320 x 320 screen: white, the title line on top and, with the project's status
    // bar, its strip with all but its two texts (the window layer writes those).
    PreviewRaster ScreenPicture() const;
    // Painted by the designer's windows: the canvas thumbnail in the form's cell with its
    // name below, and the picture of a preview button.
    void DrawThumbnail(QPainter& dc) const;
    void DrawButtonPicture(QPainter& dc) const;

    DWORD m_nLinePitch = 32;
    CScreenTextLine m_TitleLine;
    CScreenTextLine m_BodyLine;
    CBuildOutputDlg* m_pLog = nullptr;  // valid only during a build
    CDravikDoc* m_pDoc = nullptr;
    DWORD m_nAltColumn = 0;
    DWORD m_nAltRow = 0;
    BOOL m_bUseAltPosition = FALSE;
    BOOL m_bAltCompanion = FALSE;
    DWORD m_nId = 0;
    DWORD m_nKind = ActionForm;
    DWORD m_nColumn = 0;
    DWORD m_nRow = 0;
    CString m_strName;
    CString m_strTitle;
    DWORD m_nEscForm = 0;
    DWORD m_nMenuFormat = 0;
    std::array<CString, kMenuItems> m_astrItemPrompt{};
    std::array<DWORD, kMenuItems> m_anItemAction{};   // 0 None, 1 Goto, 2 Setting
    std::array<DWORD, kMenuItems> m_anItemTarget{};   // element 0: next form of Action forms and Option Menus
    std::array<DWORD, kMenuItems> m_anItemSetting{};  // system function index 0 to 8
    BOOL m_bPassword = FALSE;
    CString m_strPassword;
    DWORD m_nPassCorrectAction = 0;
    DWORD m_nPassWrongAction = 1;
    DWORD m_nPassCorrectForm = 0;
    DWORD m_nPassWrongForm = 0;
    DWORD m_nOptionSelect = 0;
    DWORD m_nOptionCount = 0;
    DWORD m_nOptionTextSource = 0;
    DWORD m_nOptionInputSource = 2;
    DWORD m_nOptionRefFile = 0;
    DWORD m_nOptionInputField = 0;
    DWORD m_nOptionPromptField = 0;
    std::array<DWORD, kMenuItems> m_anOptionKey{};
    DWORD m_nOptionVariable = 0;
    BOOL m_bOptionRefer = FALSE;
    DWORD m_nOptionReferField = 0;
    std::vector<CString> m_OptionInputList = std::vector<CString>(kMenuItems);
    std::vector<CString> m_OptionPromptList = std::vector<CString>(kMenuItems);
    std::vector<CString> m_OptionReferList = std::vector<CString>(kMenuItems);
    DWORD m_nTransPort = 0;
    DWORD m_nTransBaud = 0;
    std::vector<DWORD> m_DMFileList;
    DWORD m_nDMFunctions = 0;  // bit 0 Browse, bit 1 Edit, bit 2 Delete
    BOOL m_bBrowseFromHead = FALSE;
    BOOL m_bBrowseAssigned = FALSE;
    BOOL m_bBrowseSearch = FALSE;
    CString m_strBrowseFromHeadPrompt = "From Head";
    CString m_strBrowseAssignedPrompt = "Assigned";
    CString m_strBrowseSearchPrompt = "Search";
    BOOL m_bDeleteAssigned = FALSE;
    BOOL m_bDeleteSearch = FALSE;
    BOOL m_bDeleteAll = FALSE;
    CString m_strDeleteAssignedPrompt = "Assigned";
    CString m_strDeleteSearchPrompt = "Search";
    CString m_strDeleteAllPrompt = "Delete All";
    BOOL m_bEditAssigned = FALSE;
    BOOL m_bEditSearch = FALSE;
    CString m_strEditAssignedPrompt = "Assigned";
    CString m_strEditSearchPrompt = "Search";
    DWORD m_nEndMode = 0;
    std::array<CFormAction, kActionsPerForm> m_Actions{};

private:
    void checkLoadedRanges(const CArchive& ar) const;
};
