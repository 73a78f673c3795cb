// The current action record, the settings copy of template recording and the clearing of
// references on template import.
#include "designer/project/form_action.h"

#include "designer/project/file_version.h"
#include "designer/project/form_action_fields.h"
#include "designer/project/record_io.h"

// Moves one action between the archive and its members, and copies or clears those members by name
// for templates. The current layout is a run of the member table, then the tag list, then the
// branch groups, and that order is the file format for storing and loading alike. A record from
// before 1.0.3 goes to readOlderRecord instead, which fills the same members. Both paths end in
// the range check, so upgraded values are checked too. The two template methods work on members in
// memory and touch no archive.
void CFormAction::Serialize(CArchive& ar)
{
    if (ar.IsLoading() && !g_FileVersion.AtLeast(1, 0, 3)) {
        readOlderRecord(ar);
    } else {
        // The run stops at m_nTagLoop because the tag list is stored between it and the branch
        // members. Those are not a run either: the table pairs THEN with ELSE, while the record
        // holds the whole THEN group first.
        ExchangeActionFields(ar, *this, "m_nKind", "m_nTagLoop");
        exchangeTagItems(ar);
        ExchangeBranchGroups(ar, *this);
    }
    checkLoadedRanges(ar);
}

// The tag list is not in the member table, so it has its own exchange: a count, then the items. No
// list and an empty list both store the count 0.
void CFormAction::exchangeTagItems(CArchive& ar)
{
    // One lambda serves both directions, so the stored order of the four members cannot differ
    // between saving and loading.
    auto exchangeItem = [&ar](CRFTagItem& item) {
        ar.Exchange(item.m_nIdFormat).Exchange(item.m_nIdSource).Exchange(item.m_strIdText).Exchange(item.m_nVariable);
    };
    if (ar.IsStoring()) {
        ar << static_cast<std::uint32_t>(m_pTagList ? m_pTagList->size() : 0);
        if (m_pTagList)
            for (auto& item : *m_pTagList) exchangeItem(item);
        return;
    }
    // An item takes at least three words and a length byte.
    std::uint32_t count = ar.ReadCount(0xFFFF, 13);
    // With a count of 0 no list is created, so a newly constructed action stays without one.
    if (count == 0) return;
    // The items must exist before the loop, which fills them in place through references.
    m_pTagList.emplace(count);
    for (auto& item : *m_pTagList) exchangeItem(item);
}

void CFormAction::checkLoadedRanges(const CArchive& ar) const
{
    // These values index fixed tables (fields of a data file, the 20 actions, the four
    // linking ports, the five convert tables, the date formats) when a program is built.
    CheckLoaded(ar, m_nKind, kLastActionKind, "action kind");
    // Field numbers run from 1 to 20 and 0 means no field, so the limit is kActionFields itself
    // and not one less.
    for (DWORD field : {m_nDisplayField, m_nInputField, m_nInitialField, m_nResultField, m_nOperand1Field,
                        m_nOperand2Field, m_nVerifyField, m_nValue1Field, m_nValue2Field, m_nTagSearchField,
                        m_nTagIdField})
        CheckLoaded(ar, field, kActionFields, "action field number");
    CheckLoaded(ar, m_nThenAction, kActionsPerForm, "branch action");
    CheckLoaded(ar, m_nElseAction, kActionsPerForm, "branch action");
    // The limit is the largest value accepted: 3 is the fourth linking port, counted from 0.
    CheckLoaded(ar, m_nLinkPort, 3, "linking port");
    CheckLoaded(ar, m_nConvertTable, 5, "convert table");
    CheckLoaded(ar, m_nDateTimeFormat, 28, "date and time format");
}

// Members outside the list keep the value they have in this action. m_nThenAction and
// m_nElseAction are copied because they number actions within the form, while m_nThenForm and
// m_nElseForm name other forms and are left out. A name that is not in the member table throws
// std::logic_error.
void CFormAction::CopyTemplateSettings(const CFormAction& source)
{
    CopyActionFields(*this, source,
                     {"m_nKind", "m_strCaption", "m_nDisplayMode", "m_nDisplaySource", "m_nInputSource",
                      "m_nDateTimeFormat", "m_nInputTarget", "m_bInputLookup", "m_bAutoScan", "m_bReadConfirm",
                      "m_nInvalidLenAction", "m_bInvalidLenMessage", "m_strInvalidLenMessage", "m_bBound",
                      "m_nMinLength", "m_nMaxLength", "m_bPrefix", "m_bSuffix", "m_strPrefix", "m_strSuffix",
                      "m_nInitialType", "m_strInitialText", "m_bFilter", "m_bRecordFromVariable",
                      "m_bFieldFromVariable", "m_nVariableDetail", "m_bExtract", "m_nExtractFrom", "m_nExtractTo",
                      "m_bLockValue", "m_bDataMagic", "m_nLookupStart", "m_abLookupKey", "m_nResultKind",
                      "m_nOperand1Kind", "m_nOperator", "m_nOperand2Kind", "m_strOperand2Constant", "m_nVerifyKind",
                      "m_strVerifyConstant", "m_bVerifyPart", "m_nVerifyFrom", "m_nVerifyTo", "m_abRecordKey",
                      "m_nLinkPort", "m_nOutputSource", "m_strOutputFile", "m_bConvert", "m_nReadLength",
                      "m_nTimeout", "m_nValue1Kind", "m_nCompareOperator", "m_nValue2Kind", "m_strValue2Constant",
                      "m_nTagCallMode", "m_nTagIdFormat", "m_bMultiTag", "m_nTagBeep1", "m_nTagBeep2",
                      "m_nTagBeep3", "m_nTagStop", "m_nTagLoop", "m_nThenMode", "m_nElseMode", "m_nThenAction",
                      "m_nElseAction", "m_bThenIndication", "m_bElseIndication", "m_bThenMessage",
                      "m_bElseMessage", "m_strThenMessage", "m_strElseMessage", "m_bThenReserveDisplay",
                      "m_bElseReserveDisplay"});
}

// Sets the references to 0 and leaves the settings around them: m_bConvert keeps its value, for
// example, while m_nConvertTable becomes 0.
void CFormAction::ClearProjectReferences()
{
    ZeroActionFields(*this,
                     {"m_nDisplayFile", "m_nDisplayField", "m_nDisplayVariable", "m_nInputVariable", "m_nInputFile",
                      "m_nInputField", "m_nInvalidLenForm", "m_nInitialFile", "m_nInitialField",
                      "m_anFilterVariable", "m_nRecordVariable", "m_nFieldVariable", "m_nInitialVariable",
                      "m_nDataMagic", "m_nDataMagicProfile", "m_nLookupFile", "m_nLookupPosVariable",
                      "m_nLookupExtra", "m_anLookupVariable", "m_nResultVariable", "m_nResultFile",
                      "m_nResultField", "m_nOperand1Variable", "m_nOperand1File", "m_nOperand1Field",
                      "m_nOperand2Variable", "m_nOperand2File", "m_nOperand2Field", "m_nVerifyVariable",
                      "m_nVerifyVariable2", "m_nVerifyFile", "m_nVerifyField", "m_nRecordFile",
                      "m_anRecordVariable", "m_nOutputVariable", "m_nConvertTable", "m_nValue1Variable",
                      "m_nValue1File", "m_nValue1Field", "m_nValue2Variable", "m_nValue2File", "m_nValue2Field",
                      "m_nTagKeyVariable", "m_nTagFile", "m_nTagSearchField", "m_nTagIdField", "m_nThenForm",
                      "m_nElseForm", "m_nThenIndicationId", "m_nElseIndicationId"});
    // A tag item with source 1 takes its id from a project variable, so the whole item goes; Fixed
    // items stay in their order. The list may end up empty but still present, which is stored like
    // no list.
    if (m_pTagList) std::erase_if(*m_pTagList, [](const CRFTagItem& item) { return item.m_nIdSource == 1; });
}
