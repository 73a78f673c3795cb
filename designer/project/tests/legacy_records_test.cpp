// Hand-made records of every older file version, read and brought up to the current model.
#include "action_bytes.h"
#include "legacy_bytes.h"
#include "byte_builder.h"
#include "designer/project/document.h"
#include "designer/project/form.h"

#include <gtest/gtest.h>

namespace {

using namespace legacy;

// In 1.0.1 and 1.0.2 the build number stands for the record layout, while within 1.0.0 the
// revision counts as well, so revision 0 has a fixture builder of its own, action1000.
constexpr FileVersion k102{1, 0, 2, 5};
constexpr FileVersion k101{1, 0, 1, 0};
constexpr FileVersion k1002{1, 0, 0, 2};
constexpr FileVersion k1001{1, 0, 0, 1};
constexpr FileVersion k1000{1, 0, 0, 0};

// The second argument of action102 is the tag mode stored in the record. Mode 0 becomes a one-item
// list with the fixed text, mode 1 a one-item list that points at variable 8, and mode 2 yields no
// list but leaves the file and field numbers in their members. After the mode 1 load,
// m_nTagCallMode is 0.
TEST(LegacyAction, Version102TagBlockBecomesTagList)
{
    CFormAction tagAction;
    // Starts at 1 so that the 0 expected below can only come from LoadRecord, which must use up
    // the whole record.
    std::uint64_t left = 1;
    LoadRecord(tagAction, action102(ActionRFTagCalling, 1).v, k102, &left);
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(tagAction.m_nTagCallMode, 0u);
    ASSERT_TRUE(tagAction.m_pTagList);
    EXPECT_EQ(*tagAction.m_pTagList, (std::vector<CRFTagItem>{{1, 1, "", 8}}));
    EXPECT_EQ(tagAction.m_nTagBeep3, 2u);
    EXPECT_EQ(tagAction.m_nThenForm, 6u);
    EXPECT_EQ(tagAction.m_strThenMessage, "yes");
    EXPECT_EQ(tagAction.m_nRecordFile, 3u);
    // A record loaded on its own leaves these flags clear. They are filled from the data file when
    // a whole project is opened, as Version102RecordActionKeysOnItsDataFile shows for an
    // ActionRecord action.
    EXPECT_EQ(tagAction.m_abRecordKey, CFormAction::Flags{});

    CFormAction fixedTag;
    LoadRecord(fixedTag, action102(ActionRFTagCalling, 0).v, k102);
    EXPECT_EQ(*fixedTag.m_pTagList, (std::vector<CRFTagItem>{{1, 0, "TAGID", 0}}));

    // Same tag mode as the first case, yet a display action must not end up with a list: the kind
    // decides whether the tag block is turned into one.
    CFormAction otherKind;
    LoadRecord(otherKind, action102(ActionDisplay, 1).v, k102);
    EXPECT_FALSE(otherKind.m_pTagList);

    CFormAction referenced;
    LoadRecord(referenced, action102(ActionRFTagCalling, 1 + 1).v, k102);
    EXPECT_FALSE(referenced.m_pTagList);
    EXPECT_EQ(referenced.m_nTagCallMode, 2u);
    EXPECT_EQ(referenced.m_nTagIdFormat, 1u);
    EXPECT_EQ(referenced.m_nTagKeyVariable, 8u);
    EXPECT_EQ(referenced.m_nTagFile, 2u);
    EXPECT_EQ(referenced.m_nTagSearchField, 3u);
    EXPECT_EQ(referenced.m_nTagIdField, 4u);
}

TEST(LegacyAction, Version101TakesTheBranchBlockOfItsKind)
{
    struct Case {
        std::uint32_t kind;
        std::uint32_t thenForm, elseForm;
    };
    // Lookup and input share one pair of branch forms (11 and 12), verify and compare have their
    // own, and a display action takes none and stays at 0.
    const Case cases[] = {
        {ActionDataVerify, 13, 14}, {ActionLookup, 11, 12}, {ActionInput, 11, 12},
        {ActionValueCompare, 15, 16}, {ActionDisplay, 0, 0},
    };
    for (const auto& c : cases) {
        CFormAction action;
        std::uint64_t left = 1;
        LoadRecord(action, action101(c.kind).v, k101, &left);
        EXPECT_EQ(left, 0u);
        EXPECT_EQ(action.m_nThenForm, c.thenForm) << c.kind;
        EXPECT_EQ(action.m_nElseForm, c.elseForm) << c.kind;
        // A branch that has a form is switched to mode 1, so the expected mode is 0 just for the
        // display action.
        EXPECT_EQ(action.m_nThenMode, c.thenForm ? 1u : 0u) << c.kind;
        EXPECT_EQ(action.m_nThenIndicationId, 2u);
        EXPECT_EQ(action.m_strElseMessage, "else");
        EXPECT_EQ(action.m_bThenReserveDisplay, FALSE);
        EXPECT_EQ(action.m_bElseReserveDisplay, TRUE);
        EXPECT_FALSE(action.m_pTagList);
    }
}

TEST(LegacyAction, Version100xRenumbersDisplayModesAndConfirmsReads)
{
    struct Case {
        std::uint32_t revision, kind, storedMode, expectedMode;
    };
    // Stored modes 2 and 3 move up by one and 1 stays. A stored 0 becomes 2 for a display action
    // but stays 0 for an input action, so the renumbering has to know the kind.
    const Case cases[] = {
        {1, ActionDisplay, 0, 2}, {1, ActionDisplay, 3, 4}, {1, ActionDisplay, 1, 1},
        {2, ActionInput, 0, 0},   {2, ActionInput, 2, 3},
    };
    for (const auto& c : cases) {
        CFormAction action;
        std::uint64_t left = 1;
        LoadRecord(action, action100x(c.revision, c.kind, c.storedMode).v, FileVersion{1, 0, 0, c.revision}, &left);
        EXPECT_EQ(left, 0u);
        EXPECT_EQ(action.m_nDisplayMode, c.expectedMode) << c.revision << " " << c.storedMode;
        EXPECT_EQ(action.m_bReadConfirm, TRUE);
        EXPECT_EQ(action.m_nInputVariable, 5u);
        EXPECT_EQ(action.m_bAutoScan, TRUE);
        EXPECT_EQ(action.m_nLookupFile, 2u);
    }
}

TEST(LegacyAction, Version100xBranchMessagesComeFromTheBlockOfItsKind)
{
    struct Case {
        std::uint32_t revision, kind, target, lookup;
        const char* thenMessage;
    };
    // An input action takes the messages of the lookup block when target and lookup are both 1.
    // With target 1 and lookup 0, or with both 0, its messages stay empty.
    const Case cases[] = {
        {2, ActionLookup, 0, 0, "found"}, {2, ActionDataVerify, 0, 0, "same"}, {1, ActionValueCompare, 0, 0, "true"},
        {2, ActionInput, 1, 1, "found"},  {2, ActionInput, 1, 0, ""},          {1, ActionInput, 0, 0, ""},
    };
    for (const auto& c : cases) {
        CFormAction action;
        LoadRecord(action, action100x(c.revision, c.kind, 4, c.target, c.lookup).v, FileVersion{1, 0, 0, c.revision});
        bool taken = *c.thenMessage != '\0';
        EXPECT_EQ(action.m_strThenMessage, c.thenMessage) << c.kind;
        EXPECT_EQ(action.m_bThenIndication, taken ? TRUE : FALSE) << c.kind;
        EXPECT_EQ(action.m_bThenMessage, taken ? TRUE : FALSE) << c.kind;
        EXPECT_EQ(action.m_strElseMessage, taken ? "no" : "") << c.kind;
        EXPECT_EQ(action.m_nThenMode, 0u);
        EXPECT_EQ(action.m_nThenForm, 0u);
        EXPECT_EQ(action.m_bThenReserveDisplay, TRUE);
    }
}

TEST(LegacyAction, Version1000ReadsTheOldKeyNumber)
{
    CFormAction action;
    std::uint64_t left = 1;
    LoadRecord(action, action1000(ActionLookup, 3, 7).v, k1000, &left);
    EXPECT_EQ(left, 0u);
    CFormAction::Flags keys{};
    // The old key number counts from 1, so key 3 with variable 7 sets flag 2 and puts 7 in
    // variable slot 2.
    keys[2] = TRUE;
    CFormAction::Numbers variables{};
    variables[2] = 7;
    EXPECT_EQ(action.m_abLookupKey, keys);
    EXPECT_EQ(action.m_anLookupVariable, variables);
    EXPECT_EQ(action.m_nInputVariable, 6u);
    EXPECT_EQ(action.m_bLockValue, TRUE);
    EXPECT_EQ(action.m_nResultVariable, 7u);
    EXPECT_EQ(action.m_nOperand1Variable, 8u);
    EXPECT_EQ(action.m_nOperator, 2u);
    EXPECT_EQ(action.m_nOperand2Kind, 1u);
    EXPECT_EQ(action.m_nOperand2Variable, 9u);
    EXPECT_EQ(action.m_strOperand2Constant, "3.5");
    EXPECT_EQ(action.m_nRecordFile, 4u);

    // With key number 0 neither a flag nor a variable is set, so the 7 in the record is dropped.
    CFormAction noKey;
    LoadRecord(noKey, action1000(ActionLookup, 0, 7).v, k1000);
    EXPECT_EQ(noKey.m_abLookupKey, CFormAction::Flags{});
    EXPECT_EQ(noKey.m_anLookupVariable, CFormAction::Numbers{});

    // Key number 21 has to end in an exception and must not be used as an index.
    CFormAction badKey;
    EXPECT_THROW(LoadRecord(badKey, action1000(ActionLookup, 21, 7).v, k1000), CArchiveException);
}

TEST(LegacyForm, Version100xHasNoOptionMenuItems)
{
    CDravikDoc doc;
    // With false the head leaves out the option items, so the loader has to supply input source 2
    // and ten empty strings per list.
    Bytes fixture = FormHeadBytes(false, OptionMenuForm, 0);
    for (int i = 0; i < kActionsPerForm; ++i) fixture.raw(action100x(2, ActionNone, 4).v);
    CForm form(doc);
    std::uint64_t left = 1;
    LoadRecord(form, fixture.v, k1002, &left);
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(form.m_nOptionInputSource, 2u);
    EXPECT_EQ(form.m_OptionInputList, std::vector<CString>(10));
    EXPECT_EQ(form.m_OptionReferList, std::vector<CString>(10));
    EXPECT_EQ(form.m_DMFileList, std::vector<DWORD>{4});
    EXPECT_EQ(form.m_Actions[19].m_bReadConfirm, TRUE);
}

TEST(FileVersionRule, ReadableVersions)
{
    struct Case {
        FileVersion version;
        bool readable;
    };
    const Case cases[] = {
        {{1, 0, 0, 0}, true},  {{1, 0, 0, 2}, true},  {{1, 0, 0, 3}, false}, {{1, 0, 1, 99}, true},
        {{1, 0, 3, 7}, true},  {{1, 0, 4, 0}, false}, {{2, 0, 0, 0}, false}, {{1, 1, 1, 0}, false},
        {{0, 0, 3, 0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDravikDoc::CheckFileVersion(c.version.major, c.version.minor, c.version.build, c.version.revision),
                  c.readable ? 1 : 0)
            << c.version.major << "." << c.version.minor << "." << c.version.build << "." << c.version.revision;
}

}  // namespace
