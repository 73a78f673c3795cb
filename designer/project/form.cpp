// The form record, the settings copy of template recording and the form's hit test.
#include "designer/project/form.h"

#include "designer/project/document.h"
#include "designer/project/file_version.h"
#include "designer/project/record_io.h"

// Gives a new form its text metrics from the document's settings, exchanges its record with an
// archive, prepares it for use in templates and tests whether a point lies on it. Loading depends
// on g_FileVersion, which must already hold the file's version when Serialize runs. Copying
// template settings and clearing project references complement each other: the first skips the
// numbers that tie a form to its project, the second zeroes them on a form brought in from
// elsewhere.
CForm::CForm(CDravikDoc& doc) : m_pDoc(&doc)
{
    // Both pitches fill the same height: 10 rows of 32 and 8 rows of 40 each make 320.
    m_nLinePitch = doc.m_nFontSize != 0 ? 40 : 32;
    for (CScreenTextLine* line : {&m_TitleLine, &m_BodyLine}) {
        line->m_Font.kind = doc.m_nCharWidth != 0 ? 2 : 0;
        line->m_Font.sizeIndex = doc.m_nFontSize != 0 ? 2 : 0;
        line->m_Font.charSet = doc.m_nFontCharSet;
    }
}

void CForm::Serialize(CArchive& ar)
{
    ar.Exchange(m_nId).Exchange(m_nKind).Exchange(m_nColumn).Exchange(m_nRow);
    ar.Exchange(m_strName).Exchange(m_strTitle).Exchange(m_nEscForm).Exchange(m_nMenuFormat);
    ExchangeArray(ar, m_astrItemPrompt);
    ExchangeArray(ar, m_anItemAction);
    ExchangeArray(ar, m_anItemTarget);
    ExchangeArray(ar, m_anItemSetting);
    ar.Exchange(m_bPassword).Exchange(m_strPassword);
    ar.Exchange(m_nPassCorrectAction).Exchange(m_nPassWrongAction).Exchange(m_nPassCorrectForm).Exchange(m_nPassWrongForm);
    if (ar.IsStoring() || g_FileVersion.AtLeast(1, 0, 1)) {
        ar.Exchange(m_nOptionSelect).Exchange(m_nOptionCount).Exchange(m_nOptionTextSource);
        ar.Exchange(m_nOptionInputSource).Exchange(m_nOptionRefFile).Exchange(m_nOptionInputField);
        ar.Exchange(m_nOptionPromptField).Exchange(m_bOptionRefer).Exchange(m_nOptionReferField);
        ExchangeArray(ar, m_anOptionKey);
        ar.Exchange(m_nOptionVariable);
        ExchangeStringList(ar, m_OptionInputList);
        ExchangeStringList(ar, m_OptionPromptList);
        ExchangeStringList(ar, m_OptionReferList);
    }
    ar.Exchange(m_nTransPort).Exchange(m_nTransBaud);
    if (ar.IsStoring()) {
        ar << static_cast<std::uint32_t>(m_DMFileList.size());
    } else {
        // Sizes the list with zeros, dropping old entries, so the loop below can fill it when
        // loading and write it when storing. The 4 is the size in bytes of one file number.
        m_DMFileList.assign(ar.ReadCount(kMaxDMFiles, 4), 0);
    }
    for (auto& file : m_DMFileList) ar.Exchange(file);
    ar.Exchange(m_nDMFunctions).Exchange(m_bBrowseFromHead).Exchange(m_bBrowseAssigned).Exchange(m_bBrowseSearch);
    ar.Exchange(m_strBrowseFromHeadPrompt).Exchange(m_strBrowseAssignedPrompt).Exchange(m_strBrowseSearchPrompt);
    ar.Exchange(m_bDeleteAssigned).Exchange(m_bDeleteSearch).Exchange(m_bDeleteAll);
    ar.Exchange(m_strDeleteAssignedPrompt).Exchange(m_strDeleteSearchPrompt).Exchange(m_strDeleteAllPrompt);
    ar.Exchange(m_bEditAssigned).Exchange(m_bEditSearch);
    ar.Exchange(m_strEditAssignedPrompt).Exchange(m_strEditSearchPrompt);
    ar.Exchange(m_nEndMode);
    // No count is stored for the actions, so changing how many a form holds changes the file
    // layout.
    for (auto& action : m_Actions) action.Serialize(ar);
    checkLoadedRanges(ar);
}

void CForm::checkLoadedRanges(const CArchive& ar) const
{
    // A kind this version does not know is kept (nothing edits it, the build writes no body
    // for it), and an Option Menu may define more options than it shows at once.
    for (DWORD setting : m_anItemSetting) CheckLoaded(ar, setting, kMenuItems - 1, "menu item setting");
    // Unlike the item settings, which stop one below kMenuItems, a field number may equal
    // kActionFields; 0 passes as well and is what clearing leaves.
    for (DWORD field : {m_nOptionInputField, m_nOptionPromptField, m_nOptionReferField})
        CheckLoaded(ar, field, kActionFields, "option field number");
}

// Copies member by member because a plain assignment would also bring the id, the owning document
// and the references to forms, files and variables. Those keep this form's own values. A new
// member of CForm is not copied until it is added here.
void CForm::CopyTemplateSettings(const CForm& source)
{
    m_nKind = source.m_nKind;
    m_nColumn = source.m_nColumn;
    m_nRow = source.m_nRow;
    m_strName = source.m_strName;
    m_strTitle = source.m_strTitle;
    m_nMenuFormat = source.m_nMenuFormat;
    m_astrItemPrompt = source.m_astrItemPrompt;
    // Copied without m_anItemTarget: an item that led to form 7 still leads to a form, but its
    // number is the one this form already holds.
    m_anItemAction = source.m_anItemAction;
    m_anItemSetting = source.m_anItemSetting;
    m_bPassword = source.m_bPassword;
    m_strPassword = source.m_strPassword;
    m_nPassCorrectAction = source.m_nPassCorrectAction;
    m_nPassWrongAction = source.m_nPassWrongAction;
    m_nOptionSelect = source.m_nOptionSelect;
    m_nOptionCount = source.m_nOptionCount;
    m_nOptionTextSource = source.m_nOptionTextSource;
    m_nOptionInputSource = source.m_nOptionInputSource;
    m_anOptionKey = source.m_anOptionKey;
    m_bOptionRefer = source.m_bOptionRefer;
    m_OptionInputList = source.m_OptionInputList;
    m_OptionPromptList = source.m_OptionPromptList;
    m_OptionReferList = source.m_OptionReferList;
    m_nTransPort = source.m_nTransPort;
    m_nTransBaud = source.m_nTransBaud;
    m_nDMFunctions = source.m_nDMFunctions;
    m_bBrowseFromHead = source.m_bBrowseFromHead;
    m_bBrowseAssigned = source.m_bBrowseAssigned;
    m_bBrowseSearch = source.m_bBrowseSearch;
    m_strBrowseFromHeadPrompt = source.m_strBrowseFromHeadPrompt;
    m_strBrowseAssignedPrompt = source.m_strBrowseAssignedPrompt;
    m_strBrowseSearchPrompt = source.m_strBrowseSearchPrompt;
    m_bDeleteAssigned = source.m_bDeleteAssigned;
    m_bDeleteSearch = source.m_bDeleteSearch;
    m_bDeleteAll = source.m_bDeleteAll;
    m_strDeleteAssignedPrompt = source.m_strDeleteAssignedPrompt;
    m_strDeleteSearchPrompt = source.m_strDeleteSearchPrompt;
    m_strDeleteAllPrompt = source.m_strDeleteAllPrompt;
    m_bEditAssigned = source.m_bEditAssigned;
    m_bEditSearch = source.m_bEditSearch;
    m_strEditAssignedPrompt = source.m_strEditAssignedPrompt;
    m_strEditSearchPrompt = source.m_strEditSearchPrompt;
    m_nEndMode = source.m_nEndMode;
    for (int i = 0; i < kActionsPerForm; ++i) m_Actions[i].CopyTemplateSettings(source.m_Actions[i]);
}

// Run on imported forms, where an old number could match an unrelated object: a target of 3 would
// open whatever form has id 3 in this project. The form's own id and the item actions stay, and
// targets are zeroed whatever the item's action is.
void CForm::ClearProjectReferences()
{
    m_nEscForm = 0;
    m_anItemTarget.fill(0);
    m_nPassCorrectForm = m_nPassWrongForm = 0;
    m_nOptionRefFile = m_nOptionInputField = m_nOptionPromptField = 0;
    m_nOptionVariable = m_nOptionReferField = 0;
    m_DMFileList.clear();
    for (auto& action : m_Actions) action.ClearProjectReferences();
}

int CForm::HitTest(LONG x, LONG y) const
{
    // Columns and rows count from 1, and these are the far edges of the form's cell. Column 2
    // spans kCellPixels to 2 * kCellPixels.
    const LONG right = static_cast<LONG>(m_nColumn) * kCellPixels;
    const LONG bottom = static_cast<LONG>(m_nRow) * kCellPixels;
    // The comparisons are strict, so a point exactly on the border between two neighbouring cells
    // hits neither form.
    return (right - kCellPixels < x && x < right && bottom - kCellPixels < y && y < bottom) ? 1 : 0;
}
