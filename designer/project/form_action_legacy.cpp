// Reads the action records of files before 1.0.3 and brings them up to the current model.
#include "designer/project/file_version.h"
#include "designer/project/form_action.h"
#include "designer/project/form_action_fields.h"
#include "designer/project/record_io.h"

namespace {

// Reads the four record layouts older than 1.0.3 into the current members. Each reader takes the
// stored values strictly in file order, and values that are no longer wanted are still read,
// because the next data starts right after them. Older layouts held a separate branch block for
// several kinds, and the block that fits the action's kind supplies the one pair of branches kept
// now. For that reason the kind must be read before the blocks. Records of 1.0.0.x finally have
// some values converted to their present meaning.
DWORD readWord(CArchive& ar)
{
    DWORD value = 0;
    ar >> value;
    return value;
}

// Returns the string by value, so a caller can drop it and still move the archive past it.
CString readString(CArchive& ar)
{
    CString value;
    ar >> value;
    return value;
}

// 1.0.1: six words (THEN mode, form, action, ELSE mode, form, action), taken only when
// the block is the one of the action's kind.
void readOldBranches(CArchive& ar, CFormAction& action, bool ownBlock)
{
    // All six words are read before ownBlock is tested, otherwise a block of another kind would
    // leave the archive in the wrong place. A Display action in a 1.0.1 record passes three such
    // blocks and keeps none of them.
    DWORD words[6];
    for (auto& word : words) word = readWord(ar);
    if (!ownBlock) return;
    action.m_nThenMode = words[0];
    action.m_nThenForm = words[1];
    action.m_nThenAction = words[2];
    action.m_nElseMode = words[3];
    action.m_nElseForm = words[4];
    action.m_nElseAction = words[5];
}

// 1.0.0.x: per outcome three dropped words, a flag and a message; the flag becomes both
// the indication and the message flag.
void readOldestBranches(CArchive& ar, CFormAction& action, bool ownBlock)
{
    // Reads one outcome completely and only then decides whether to keep it. The two calls below
    // must stay in this order, THEN before ELSE.
    auto readOutcome = [&ar](BOOL& indication, BOOL& message, CString& text, bool take) {
        for (int i = 0; i < 3; ++i) readWord(ar);
        DWORD flag = readWord(ar);
        CString stored = readString(ar);
        if (!take) return;
        // A flag of 1 therefore switches on both the indication and the message.
        indication = message = static_cast<BOOL>(flag);
        text = stored;
    };
    readOutcome(action.m_bThenIndication, action.m_bThenMessage, action.m_strThenMessage, ownBlock);
    readOutcome(action.m_bElseIndication, action.m_bElseMessage, action.m_strElseMessage, ownBlock);
}

// 1.0.2: the tag settings before tag lists existed.
void readOldTagBlock(CArchive& ar, CFormAction& action)
{
    DWORD mode = readWord(ar);
    DWORD idFormat = readWord(ar);
    CString idText = readString(ar);
    // The four declarations are carried out from left to right, which fixes the read order; as
    // arguments of one function call the order would not be fixed.
    DWORD b = readWord(ar), c = readWord(ar), d = readWord(ar), e = readWord(ar);
    // Modes 0 and 1 meant a single fixed or variable id, the same numbers as the item's source
    // now. Mode 1 with b = 7 becomes call mode 0 and one item with source 1, an empty text and
    // variable 7.
    if (mode == 0 || mode == 1) {
        action.m_nTagCallMode = 0;
        CRFTagItem item{idFormat, mode, mode == 0 ? idText : CString(), mode == 1 ? b : 0};
        // The block is present for other kinds as well, but they get no tag list from it.
        if (action.m_nKind == ActionRFTagCalling) action.m_pTagList.emplace(1, item);
        return;
    }
    action.m_nTagCallMode = mode;
    action.m_nTagIdFormat = idFormat;
    action.m_nTagKeyVariable = b;
    action.m_nTagFile = c;
    action.m_nTagSearchField = d;
    action.m_nTagIdField = e;
    action.m_bMultiTag = FALSE;
}

// 1.0.0.0: one lookup key field, by number, with its variable.
void readOldKeyNumber(CArchive& ar, CFormAction& action)
{
    DWORD key = readWord(ar);
    DWORD variable = readWord(ar);
    // The check comes before the number is used, since key - 1 indexes arrays of 20 elements.
    CheckLoaded(ar, key, kActionFields, "old lookup key number");
    action.m_abLookupKey.fill(FALSE);
    action.m_anLookupVariable.fill(0);
    // 0 means no key field, and both arrays have just been cleared. Key 3 would set element 2.
    if (key == 0) return;
    action.m_abLookupKey[key - 1] = TRUE;
    action.m_anLookupVariable[key - 1] = variable;
}

// Tells whether the Lookup branch block supplies this action's branches. An Input action can own
// it too, so the input members must have been read before the call.
bool lookupBlockIsOwn(const CFormAction& action, bool oldest)
{
    if (action.m_nKind == ActionLookup) return true;
    if (action.m_nKind != ActionInput) return false;
    // In 1.0.1 each Input action owns the block; in 1.0.0.x it must also have target 1 and the
    // lookup flag set. Revisions 0 and 1 store neither of these, so a newly constructed Input
    // action does not own it there.
    return !oldest || (action.m_nInputTarget == 1 && action.m_bInputLookup);
}

// From the Lookup branch block to the Compare branch block, the layouts of 1.0.0.1 to
// 1.0.1 differ only in their branch blocks.
using BranchBlockReader = void (*)(CArchive&, CFormAction&, bool ownBlock);
// The three blocks belong to different kinds, so at most one of them is kept. The caller decides
// about the first, because its rule depends on the version.
void readFromLookupBranchesToCompareBranches(CArchive& ar, CFormAction& action, BranchBlockReader readBranches,
                                             bool lookupBlockOwn)
{
    readBranches(ar, action, lookupBlockOwn);
    ExchangeActionFields(ar, action, "m_nResultKind", "m_nVerifyTo");
    readBranches(ar, action, action.m_nKind == ActionDataVerify);
    ExchangeNamedActionFields(ar, action, {"m_nRecordFile"});
    // Starts after m_abRecordKey, which these records do not hold. The read length and timeout are
    // missing too and keep their initial -1 and 5.
    ExchangeActionFields(ar, action, "m_anRecordVariable", "m_nConvertTable");
    ExchangeActionFields(ar, action, "m_nValue1Kind", "m_nValue2Field");
    readBranches(ar, action, action.m_nKind == ActionValueCompare);
}

// Differs from the current record in three places: no record key flags, no read length and
// timeout, and the old tag block where the call mode to the multi-tag flag stand now. The branches
// are already in their present form.
void read102(CArchive& ar, CFormAction& action)
{
    ExchangeActionFields(ar, action, "m_nKind", "m_nRecordFile");
    ExchangeActionFields(ar, action, "m_anRecordVariable", "m_nConvertTable");
    ExchangeActionFields(ar, action, "m_nValue1Kind", "m_nValue2Field");
    readOldTagBlock(ar, action);
    ExchangeActionFields(ar, action, "m_nTagBeep1", "m_nTagLoop");
    ExchangeBranchGroups(ar, action);
}

void read101(CArchive& ar, CFormAction& action)
{
    ExchangeActionFields(ar, action, "m_nKind", "m_anLookupVariable");
    readFromLookupBranchesToCompareBranches(ar, action, readOldBranches, lookupBlockIsOwn(action, false));
    // The branch blocks of 1.0.1 hold only mode, form and action; the flags, messages and
    // indication ids follow once for the whole action, with both reserve display flags last.
    ExchangeNamedActionFields(ar, action,
                              {"m_bThenIndication", "m_bThenMessage", "m_strThenMessage", "m_nThenIndicationId",
                               "m_bElseIndication", "m_bElseMessage", "m_strElseMessage", "m_nElseIndicationId",
                               "m_bThenReserveDisplay", "m_bElseReserveDisplay"});
}

// 1.0.0.1 and 1.0.0.2 differ only in the input members they hold.
void read1001And1002(CArchive& ar, CFormAction& action, DWORD revision)
{
    // Revision 2 added the input target, file, field and lookup flag. Revision 1 has just the
    // variable and the auto scan flag after the date format.
    if (revision >= 2) {
        ExchangeActionFields(ar, action, "m_nKind", "m_bAutoScan");
    } else {
        ExchangeActionFields(ar, action, "m_nKind", "m_nDateTimeFormat");
        ExchangeNamedActionFields(ar, action, {"m_nInputVariable", "m_bAutoScan"});
    }
    // m_bReadConfirm is skipped because it is not stored here; upgradeOldestValues sets it.
    ExchangeActionFields(ar, action, "m_nInvalidLenAction", "m_bLockValue");
    ExchangeNamedActionFields(ar, action, {"m_nLookupFile", "m_abLookupKey", "m_anLookupVariable"});
    readFromLookupBranchesToCompareBranches(ar, action, readOldestBranches, lookupBlockIsOwn(action, true));
}

// The smallest layout: a single lookup key, and an end at the convert table, so there are no
// compare values and no Compare branch block.
void read1000(CArchive& ar, CFormAction& action)
{
    ExchangeActionFields(ar, action, "m_nKind", "m_nDateTimeFormat");
    ExchangeNamedActionFields(ar, action, {"m_nInputVariable"});
    ExchangeActionFields(ar, action, "m_nInvalidLenAction", "m_nInitialFile");
    ExchangeNamedActionFields(ar, action, {"m_nInitialField", "m_nInitialVariable", "m_bLockValue", "m_nLookupFile"});
    readOldKeyNumber(ar, action);
    readOldestBranches(ar, action, lookupBlockIsOwn(action, true));
    // The second operand's variable comes before its constant here, the reverse of the table, so
    // the members are named singly and not read as a run.
    ExchangeNamedActionFields(ar, action,
                              {"m_nResultVariable", "m_nOperand1Variable", "m_nOperator", "m_nOperand2Kind",
                               "m_nOperand2Variable", "m_strOperand2Constant"});
    ExchangeActionFields(ar, action, "m_nVerifyVariable", "m_nVerifyTo");
    readOldestBranches(ar, action, action.m_nKind == ActionDataVerify);
    ExchangeNamedActionFields(ar, action, {"m_nRecordFile"});
    ExchangeActionFields(ar, action, "m_anRecordVariable", "m_nConvertTable");
}

// 1.0.0.x: display mode 2 was inserted later, and reads were confirmed by Enter.
void upgradeOldestValues(CFormAction& action)
{
    // Old modes 0 and 1 stay, 2 becomes 3 and 3 becomes 4. This must come before the next line:
    // the other way round, a Display action with mode 0 would become 2 and then 3.
    if (action.m_nDisplayMode > 1) ++action.m_nDisplayMode;
    if (action.m_nKind == ActionDisplay && action.m_nDisplayMode == 0) action.m_nDisplayMode = 2;
    action.m_bReadConfirm = TRUE;
    action.m_nThenIndicationId = action.m_nElseIndicationId = 0;
    action.m_bThenReserveDisplay = action.m_bElseReserveDisplay = TRUE;
}

}  // namespace

// The versions are tested from the newest down because AtLeast is a lower bound: with 1.0.1 tested
// first, a 1.0.2 record would be read in the wrong layout.
void CFormAction::readOlderRecord(CArchive& ar)
{
    if (g_FileVersion.AtLeast(1, 0, 2)) {
        read102(ar, *this);
    } else if (g_FileVersion.AtLeast(1, 0, 1)) {
        read101(ar, *this);
    } else {
        // What remains is older than 1.0.1, where the revision number tells the layouts apart.
        if (g_FileVersion.revision == 0)
            read1000(ar, *this);
        else
            read1001And1002(ar, *this, g_FileVersion.revision);
        // Runs after the whole record is read, because the display mode conversion needs the
        // action's kind.
        upgradeOldestValues(*this);
    }
}
