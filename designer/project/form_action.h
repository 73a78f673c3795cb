// CFormAction: one of the 20 actions of an Action form; one record serves every kind.
#pragma once

#include "platform/archive/archive.h"
#include "platform/types/types.h"

#include <array>
#include <optional>
#include <vector>

// Holds the data of one action as a single flat record, in which m_nKind tells the kinds apart and
// the members of the other kinds are still present and stored. Loading, copying and clearing reach
// most members by name through the member table, so their names and types matter beyond this
// class. The tag list is the exception and is handled by its own code. The initial values matter
// as well: an older record that lacks a member leaves it at the value given here.
enum ActionKind : DWORD {
    ActionNone = 0,
    ActionDisplay = 1,
    ActionInput = 2,
    ActionLookup = 3,
    ActionOperand = 4,
    ActionDataVerify = 5,
    ActionRecord = 6,
    ActionOutput = 7,
    ActionValueCompare = 8,
    ActionRFTagCalling = 9,
    ActionImport = 10,
};
// checkLoadedRanges takes this as the highest kind, so it has to follow when a kind is added at
// the end.
inline constexpr DWORD kLastActionKind = ActionImport;
// Field numbers start at 1 and array elements at 0, so field 3 is element 2.
inline constexpr int kActionFields = 20;     // per-field arrays follow the data file's 20 fields
inline constexpr int kActionsPerForm = 20;

// One tag id to call. The members are stored in this order, and the reader of 1.0.2 records
// initializes an item by position, so reordering them changes what that reader fills.
struct CRFTagItem {
    DWORD m_nIdFormat = 0;  // 0 Partial, 1 Full
    DWORD m_nIdSource = 0;  // 0 Fixed, 1 Variable
    // Holds the id when the source is Fixed.
    CString m_strIdText;
    // Names the project variable when the source is Variable; such items are removed on template
    // import.
    DWORD m_nVariable = 0;
    // Compares all four members, so whole tag lists can be compared with == too.
    friend bool operator==(const CRFTagItem&, const CRFTagItem&) = default;
};

class CFormAction {
public:
    CFormAction() = default;
    // Copies own their tag list: copying duplicates the items, so two actions never share one.
    CFormAction(const CFormAction&) = default;
    // Because the copy operations and the destructor are declared, the class has no implicit move:
    // moving an action copies it, tag list included.
    CFormAction& operator=(const CFormAction&) = default;
    virtual ~CFormAction() = default;

    // The action record, both directions; loading follows g_FileVersion.
    void Serialize(CArchive& ar);
    // Copies the settings that name no other project object (template recording).
    void CopyTemplateSettings(const CFormAction& source);
    // Clears what names objects of the project a template came from (template import).
    void ClearProjectReferences();

    using Flags = std::array<BOOL, kActionFields>;
    using Numbers = std::array<DWORD, kActionFields>;

    // Stored first in the record. The older readers need it early, since it decides which branch
    // block or tag block belongs to the action.
    DWORD m_nKind = ActionNone;
    CString m_strCaption;
    // Records of 1.0.0.x number the modes without the present mode 2; upgradeOldestValues shifts
    // them.
    DWORD m_nDisplayMode = 4;
    DWORD m_nDisplaySource = 0;
    DWORD m_nDisplayFile = 0;
    DWORD m_nDisplayField = 0;
    DWORD m_nDisplayVariable = 0;
    DWORD m_nInputSource = 0;
    DWORD m_nDateTimeFormat = 0;
    DWORD m_nInputTarget = 0;
    DWORD m_nInputVariable = 0;
    DWORD m_nInputFile = 0;
    DWORD m_nInputField = 0;
    BOOL m_bInputLookup = FALSE;
    BOOL m_bAutoScan = FALSE;
    BOOL m_bReadConfirm = FALSE;
    DWORD m_nInvalidLenAction = 1;
    BOOL m_bInvalidLenMessage = FALSE;
    CString m_strInvalidLenMessage;
    DWORD m_nInvalidLenForm = 0;
    BOOL m_bBound = FALSE;
    DWORD m_nMinLength = 1;
    DWORD m_nMaxLength = 255;
    BOOL m_bPrefix = FALSE;
    BOOL m_bSuffix = FALSE;
    CString m_strPrefix;
    CString m_strSuffix;
    DWORD m_nInitialType = 0;
    CString m_strInitialText;
    DWORD m_nInitialFile = 0;
    DWORD m_nInitialDetail = 0;
    DWORD m_nInitialField = 0;
    BOOL m_bFilter = FALSE;
    // Element i of the flags and element i of m_anFilterVariable belong together; the lookup and
    // record keys are paired the same way.
    Flags m_abFilterField{};
    Numbers m_anFilterVariable{};
    BOOL m_bRecordFromVariable = FALSE;
    BOOL m_bFieldFromVariable = FALSE;
    DWORD m_nRecordNumber = 1;
    DWORD m_nFieldNumber = 1;
    DWORD m_nRecordVariable = 0;
    DWORD m_nFieldVariable = 0;
    DWORD m_nVariableDetail = 0;
    DWORD m_nInitialVariable = 0;
    BOOL m_bExtract = FALSE;
    DWORD m_nExtractFrom = 1;
    DWORD m_nExtractTo = 1;
    BOOL m_bLockValue = FALSE;
    BOOL m_bDataMagic = FALSE;
    DWORD m_nDataMagic = 0;
    DWORD m_nDataMagicProfile = 0;
    DWORD m_nLookupFile = 0;
    DWORD m_nLookupPosVariable = 0;
    DWORD m_nLookupStart = 0;
    DWORD m_nLookupExtra = 0;
    Flags m_abLookupKey{};
    Numbers m_anLookupVariable{};
    DWORD m_nResultKind = 0;
    DWORD m_nResultVariable = 0;
    DWORD m_nResultFile = 0;
    DWORD m_nResultField = 0;
    DWORD m_nOperand1Kind = 0;
    DWORD m_nOperand1Variable = 0;
    DWORD m_nOperand1File = 0;
    DWORD m_nOperand1Field = 0;
    DWORD m_nOperator = 0;
    DWORD m_nOperand2Kind = 0;
    // Constants are kept as text, so the initial value is the string "0" and not a number.
    CString m_strOperand2Constant = "0";
    DWORD m_nOperand2Variable = 0;
    DWORD m_nOperand2File = 0;
    DWORD m_nOperand2Field = 0;
    DWORD m_nVerifyVariable = 0;
    DWORD m_nVerifyKind = 0;
    CString m_strVerifyConstant;
    DWORD m_nVerifyVariable2 = 0;
    DWORD m_nVerifyFile = 0;
    DWORD m_nVerifyField = 0;
    BOOL m_bVerifyPart = FALSE;
    DWORD m_nVerifyFrom = 1;
    DWORD m_nVerifyTo = 1;
    DWORD m_nRecordFile = 0;
    Flags m_abRecordKey{};
    Numbers m_anRecordVariable{};
    DWORD m_nLinkPort = 0;  // 0 to 3: linking ports 1 to 4
    DWORD m_nOutputSource = 0;
    DWORD m_nOutputVariable = 0;
    CString m_strOutputFile;  // Output: PC path; Import: terminal file name
    BOOL m_bConvert = FALSE;
    DWORD m_nConvertTable = 0;
    // Signed, unlike the other numbers here, because the initial value is -1.
    LONG m_nReadLength = -1;
    LONG m_nTimeout = 5;
    DWORD m_nValue1Kind = 0;
    DWORD m_nValue1Variable = 0;
    DWORD m_nValue1File = 0;
    DWORD m_nValue1Field = 0;
    DWORD m_nCompareOperator = 0;
    DWORD m_nValue2Kind = 0;
    CString m_strValue2Constant = "0";
    DWORD m_nValue2Variable = 0;
    DWORD m_nValue2File = 0;
    DWORD m_nValue2Field = 0;
    // Records of 1.0.2 that held a single fixed or variable tag id become mode 0 with a one-item
    // list; other modes keep their number and use the key, file and field members below.
    DWORD m_nTagCallMode = 0;
    DWORD m_nTagIdFormat = 1;
    DWORD m_nTagKeyVariable = 0;
    DWORD m_nTagFile = 0;
    DWORD m_nTagSearchField = 0;
    DWORD m_nTagIdField = 0;
    BOOL m_bMultiTag = FALSE;
    DWORD m_nTagBeep1 = 1;
    DWORD m_nTagBeep2 = 1;
    DWORD m_nTagBeep3 = 1;
    DWORD m_nTagStop = 1;
    DWORD m_nTagLoop = 1;
    // Must be exchanged between m_nTagLoop and the branch groups, as it has no entry in the member
    // table.
    std::optional<std::vector<CRFTagItem>> m_pTagList;  // owned; none until created
    // The branch members are declared in THEN and ELSE pairs, as in the member table; the record
    // stores them group by group in the order of kBranchGroups.
    DWORD m_nThenMode = 0;
    DWORD m_nElseMode = 0;
    DWORD m_nThenForm = 0;
    DWORD m_nElseForm = 0;
    // An action number within the form, up to kActionsPerForm.
    DWORD m_nThenAction = 1;
    DWORD m_nElseAction = 1;
    BOOL m_bThenIndication = FALSE;
    BOOL m_bElseIndication = FALSE;
    BOOL m_bThenMessage = FALSE;
    BOOL m_bElseMessage = FALSE;
    CString m_strThenMessage;
    CString m_strElseMessage;
    DWORD m_nThenIndicationId = 0;
    DWORD m_nElseIndicationId = 0;
    // Both start as TRUE, the value that upgraded 1.0.0.x records also receive.
    BOOL m_bThenReserveDisplay = TRUE;
    BOOL m_bElseReserveDisplay = TRUE;

private:
    void exchangeTagItems(CArchive& ar);
    void checkLoadedRanges(const CArchive& ar) const;
    // Used for loading only; it chooses a reader by g_FileVersion.
    void readOlderRecord(CArchive& ar);
};
