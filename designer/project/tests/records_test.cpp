// Round trips and hand-made byte fixtures of the current records: action, form, data objects.
#include "action_bytes.h"
#include "byte_builder.h"
#include "designer/project/data_objects.h"
#include "designer/project/document.h"
#include "designer/project/form.h"
#include "designer/project/form_action_fields.h"
#include "designer/project/record_io.h"

#include <gtest/gtest.h>

#include <variant>

namespace {

// Gives every stored member of the action a distinct value (within the checked ranges).
void FillEveryMember(CFormAction& action)
{
    DWORD next = 1;
    // ActionFields is a table with a name and a member pointer for each stored member. The
    // pointers have different types, so std::visit calls the lambda with the real type and the if
    // constexpr chain picks a fitting value.
    for (const auto& field : ActionFields()) {
        std::visit(
            [&](auto member) {
                auto& value = action.*member;
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, CString>) {
                    value = CString(std::string(field.name) + "!");
                } else if constexpr (std::is_same_v<T, CFormAction::Numbers> || std::is_same_v<T, CFormAction::Flags>) {
                    // Arrays get numbers from 0 to 6 and single members 0 to 2. The counter runs
                    // on over all of them, so neighbours differ while staying inside the ranges
                    // the reader checks.
                    for (auto& element : value) element = static_cast<std::decay_t<decltype(element)>>(next++ % 7);
                } else {
                    value = static_cast<T>(next++ % 3);
                }
            },
            field.member);
    }
    // Set after the loop, so that the small numbers handed out there cannot overwrite it. The tag
    // list filled in next goes with this kind.
    action.m_nKind = ActionRFTagCalling;
    action.m_pTagList = std::vector<CRFTagItem>{{0, 0, "AB12", 0}, {1, 1, "", 7}, {1, 0, "FF", 0}};
}

void ExpectSameMembers(const CFormAction& a, const CFormAction& b)
{
    for (const auto& field : ActionFields())
        std::visit([&](auto member) { EXPECT_TRUE(a.*member == b.*member) << field.name; }, field.member);
    // The tag list is compared on its own, just as FillEveryMember sets it outside the walk over
    // ActionFields.
    EXPECT_EQ(a.m_pTagList, b.m_pTagList);
}

TEST(FormAction, EveryMemberAndTagListRoundTrip)
{
    CFormAction action;
    FillEveryMember(action);
    auto bytes = StoreRecord(action);
    CFormAction back;
    std::uint64_t left = 1;
    LoadRecord(back, bytes, kCurrentFileVersion, &left);
    EXPECT_EQ(left, 0u);
    ExpectSameMembers(action, back);
    EXPECT_EQ(StoreRecord(back), bytes);
}

TEST(FormAction, ReadsHandMadeCurrentRecord)
{
    // Options not named here keep their defaults. With tagCount 2 the builder makes one item with
    // a fixed text, T0, and one that points at variable 1.
    Bytes fixture = CurrentActionBytes({.kind = 9, .caption = "Scan tag", .tagCount = 2, .thenForm = 4});
    CFormAction action;
    LoadRecord(action, fixture.v);
    EXPECT_EQ(action.m_nKind, 9u);
    EXPECT_EQ(action.m_strCaption, "Scan tag");
    EXPECT_EQ(action.m_nReadLength, -1);
    EXPECT_EQ(action.m_nThenForm, 4u);
    ASSERT_TRUE(action.m_pTagList);
    EXPECT_EQ(*action.m_pTagList, (std::vector<CRFTagItem>{{1, 0, "T0", 0}, {1, 1, "", 1}}));
    // A default action writes exactly the hand-made default record.
    CFormAction fresh;
    EXPECT_EQ(StoreRecord(fresh), CurrentActionBytes().v);
}

TEST(FormAction, NoTagListStaysNone)
{
    CFormAction action;
    LoadRecord(action, CurrentActionBytes().v);
    EXPECT_FALSE(action.m_pTagList.has_value());
}

TEST(FormAction, CopiesOwnTheirTagList)
{
    CFormAction source;
    source.m_pTagList = std::vector<CRFTagItem>{{0, 0, "A", 0}};
    CFormAction copied(source);
    CFormAction assigned;
    // Holds an old item so that the assignment has to replace it instead of adding to it.
    assigned.m_pTagList = std::vector<CRFTagItem>{{1, 1, "old", 3}};
    assigned = source;
    // Both copies are changed, one inside an item and one by growing the list; the source must see
    // neither change.
    copied.m_pTagList->front().m_strIdText = "changed";
    assigned.m_pTagList->push_back({1, 1, "", 2});
    EXPECT_EQ(*source.m_pTagList, (std::vector<CRFTagItem>{{0, 0, "A", 0}}));
    CFormAction withoutList;
    // Assigning an action without a list has to clear the one already there.
    assigned = withoutList;
    EXPECT_FALSE(assigned.m_pTagList);
}

TEST(FormAction, OutputFileFollowsDocumentsFolder)
{
    CFormAction action;
    action.m_nKind = ActionOutput;
    action.m_strOutputFile = "/home/ann/Documents/Bramblex/out.txt";
    std::vector<std::uint8_t> bytes;
    {
        // Ends with the inner block, so the record is stored under one user's folder and read back
        // under another's. Only the part after the marker, /Bramblex/out.txt, is carried over.
        DocumentsFolderOverride documents("/home/ann/Documents");
        bytes = StoreRecord(action);
    }
    EXPECT_EQ(bytes, CurrentActionBytes({.kind = 7, .outputFile = "[PERSONAL]/Bramblex/out.txt"}).v);
    DocumentsFolderOverride documents("/home/bob/Docs");
    CFormAction back;
    LoadRecord(back, bytes);
    EXPECT_EQ(back.m_strOutputFile, "/home/bob/Docs/Bramblex/out.txt");
}

TEST(FormAction, AWholeArchiveUsesTheDocumentsFolderOfItsStart)
{
    CFormAction action;
    action.m_nKind = ActionOutput;
    action.m_strOutputFile = "/home/ann/Documents/Bramblex/out.txt";
    std::vector<std::uint8_t> bytes;
    {
        DocumentsFolderOverride ann("/home/ann/Documents");
        const DocumentsFolderScope scope;
        setenv("QV_DOCUMENTS_DIR", "/home/bob/Docs", 1);  // looked up once, at the scope's start
        bytes = StoreRecord(action);
    }
    // A fresh lookup while storing would have found /home/bob/Docs, and the path, which lies
    // outside that folder, would have been stored in full.
    EXPECT_EQ(bytes, CurrentActionBytes({.kind = 7, .outputFile = "[PERSONAL]/Bramblex/out.txt"}).v);
}

TEST(FormAction, TemplateCopyKeepsReferencesOfTheDestination)
{
    CFormAction source;
    FillEveryMember(source);
    CFormAction destination;
    // Takes over settings such as the kind, the texts, the key flags and the branch action number.
    // Numbers that refer to files, variables, conversion tables or forms must stay behind, as the
    // checks below show, and so must the tag list.
    destination.CopyTemplateSettings(source);
    EXPECT_EQ(destination.m_nKind, source.m_nKind);
    EXPECT_EQ(destination.m_strCaption, source.m_strCaption);
    EXPECT_EQ(destination.m_abLookupKey, source.m_abLookupKey);
    EXPECT_EQ(destination.m_strOutputFile, source.m_strOutputFile);
    EXPECT_EQ(destination.m_nThenAction, source.m_nThenAction);
    // References and the tag list keep the destination's values.
    CFormAction fresh;
    EXPECT_EQ(destination.m_nLookupFile, fresh.m_nLookupFile);
    EXPECT_EQ(destination.m_anFilterVariable, fresh.m_anFilterVariable);
    EXPECT_EQ(destination.m_nRecordNumber, fresh.m_nRecordNumber);
    EXPECT_EQ(destination.m_nThenForm, fresh.m_nThenForm);
    EXPECT_EQ(destination.m_nConvertTable, fresh.m_nConvertTable);
    EXPECT_FALSE(destination.m_pTagList);
}

TEST(FormAction, OutOfRangeValuesMakeTheRecordDamaged)
{
    // Each entry changes a single value, and the last lambda supplies the record to change.
    // 0xFFFFFFFF covers the far end of the unsigned range: compared as a signed number it would be
    // -1 and slip under an upper limit.
    ExpectDamagedRecordsRefused<CFormAction>(
        {
            {"kind", [](CFormAction& a) { a.m_nKind = 11; }},
            {"field number", [](CFormAction& a) { a.m_nInputField = 21; }},
            {"tag field", [](CFormAction& a) { a.m_nTagIdField = 0xFFFFFFFF; }},
            {"branch action", [](CFormAction& a) { a.m_nElseAction = 21; }},
            {"link port", [](CFormAction& a) { a.m_nLinkPort = 4; }},
            {"convert table", [](CFormAction& a) { a.m_nConvertTable = 6; }},
            {"date format", [](CFormAction& a) { a.m_nDateTimeFormat = 29; }},
        },
        [] { return std::make_unique<CFormAction>(); });
}

class FormRecord : public ::testing::Test {
protected:
    CDravikDoc doc;
};

TEST_F(FormRecord, EveryMemberRoundTrips)
{
    CForm form(doc);
    form.m_nId = 7;
    form.m_nKind = OptionMenuForm;
    form.m_nColumn = 2;
    form.m_nRow = 3;
    form.m_strName = "Pick";
    form.m_strTitle = "Choose one";
    form.m_nEscForm = 4;
    form.m_nMenuFormat = 2;
    // Each array gets its own pattern: targets rise from 10, keys fall from 10, and small
    // remainders keep actions and settings within their limits (a setting of 10 is refused further
    // down). Arrays read in the wrong order would then show.
    for (int i = 0; i < kMenuItems; ++i) {
        form.m_astrItemPrompt[i] = CString("Item") + CString(char('0' + i));
        form.m_anItemAction[i] = static_cast<DWORD>(i % 3);
        form.m_anItemTarget[i] = static_cast<DWORD>(i + 10);
        form.m_anItemSetting[i] = static_cast<DWORD>(i % 9);
        form.m_anOptionKey[i] = static_cast<DWORD>(10 - i);
    }
    form.m_bPassword = TRUE;
    form.m_strPassword = "1234";
    form.m_nPassCorrectAction = 2;
    form.m_nPassWrongAction = 2;
    form.m_nPassCorrectForm = 5;
    form.m_nPassWrongForm = 6;
    form.m_nOptionSelect = 1;
    form.m_nOptionCount = 3;
    form.m_nOptionTextSource = 1;
    form.m_nOptionInputSource = 0;
    form.m_nOptionRefFile = 2;
    form.m_nOptionInputField = 1;
    form.m_nOptionPromptField = 2;
    form.m_nOptionVariable = 9;
    form.m_bOptionRefer = TRUE;
    form.m_nOptionReferField = 3;
    // Three and twelve entries, unlike the ten a new form has, so the lists have to be stored with
    // their own length. The refer list is left alone and must come back with ten.
    form.m_OptionInputList = {"A", "B", "C"};
    form.m_OptionPromptList = std::vector<CString>(12, "p");
    form.m_nTransPort = 3;
    form.m_nTransBaud = 5;
    form.m_DMFileList = {1, 3};
    form.m_nDMFunctions = 5;
    form.m_bBrowseSearch = TRUE;
    form.m_strBrowseSearchPrompt = "Find";
    form.m_bDeleteAll = TRUE;
    form.m_strDeleteAllPrompt = "Wipe";
    form.m_bEditAssigned = TRUE;
    form.m_strEditSearchPrompt = "Look";
    form.m_nEndMode = 11;
    FillEveryMember(form.m_Actions[19]);

    auto bytes = StoreRecord(form);
    CForm back(doc);
    std::uint64_t left = 1;
    LoadRecord(back, bytes, kCurrentFileVersion, &left);
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(StoreRecord(back), bytes);
    EXPECT_EQ(back.m_OptionInputList.size(), 3u);
    EXPECT_EQ(back.m_OptionPromptList.size(), 12u);
    EXPECT_EQ(back.m_OptionReferList, std::vector<CString>(10));
    EXPECT_EQ(back.m_DMFileList, (std::vector<DWORD>{1, 3}));
    EXPECT_EQ(back.m_strEditSearchPrompt, "Look");
    ExpectSameMembers(back.m_Actions[19], form.m_Actions[19]);
}


TEST_F(FormRecord, ReadsHandMadeRecord)
{
    Bytes fixture = FormHeadBytes(true, MenuForm, 1);
    // The actions follow the head directly, kActionsPerForm of them. Just the first has kind 1,
    // which the last check expects to be ActionDisplay.
    for (int i = 0; i < kActionsPerForm; ++i) fixture.raw(CurrentActionBytes({.kind = i == 0 ? 1u : 0u}).v);
    CForm form(doc);
    LoadRecord(form, fixture.v);
    EXPECT_EQ(form.m_nId, 5u);
    EXPECT_EQ(form.m_nKind, static_cast<DWORD>(MenuForm));
    EXPECT_EQ(form.m_astrItemPrompt[0], "First");
    EXPECT_EQ(form.m_anItemTarget[0], 3u);
    EXPECT_EQ(form.m_strPassword, "pw");
    EXPECT_EQ(form.m_nOptionCount, 2u);
    EXPECT_EQ(form.m_nOptionInputSource, 1u);
    EXPECT_EQ(form.m_OptionInputList, (std::vector<CString>{"x", "y"}));
    EXPECT_EQ(form.m_OptionPromptList, std::vector<CString>(10));
    EXPECT_EQ(form.m_DMFileList, std::vector<DWORD>{4});
    EXPECT_EQ(form.m_bBrowseFromHead, TRUE);
    EXPECT_EQ(form.m_Actions[0].m_nKind, static_cast<DWORD>(ActionDisplay));
}

TEST_F(FormRecord, OutOfRangeValuesMakeTheRecordDamaged)
{
    // The factory is passed in because a CForm is built with a document, here the fixture's. In
    // the last case the length of the list is what must be refused: six entries, each with a file
    // number the round trip test accepts.
    ExpectDamagedRecordsRefused<CForm>(
        {
            {"item setting", [](CForm& f) { f.m_anItemSetting[3] = 10; }},
            {"option field", [](CForm& f) { f.m_nOptionReferField = 21; }},
            {"Data Manager files", [](CForm& f) { f.m_DMFileList.assign(6, 1); }},
        },
        [this] { return std::make_unique<CForm>(doc); });
}

TEST_F(FormRecord, HitTestExcludesTheCellBorder)
{
    CForm form(doc);
    form.m_nColumn = 2;
    form.m_nRow = 1;
    // With column 2 and row 1, x 200 hits while 130 and 260 miss, and y 60 hits while 130 misses,
    // so a point on the border counts as outside.
    EXPECT_EQ(form.HitTest(200, 60), 1);
    EXPECT_EQ(form.HitTest(260, 60), 0);
    EXPECT_EQ(form.HitTest(130, 60), 0);
    EXPECT_EQ(form.HitTest(200, 130), 0);
}

TEST(DataObjects, RecordsRoundTripAndMatchHandMadeBytes)
{
    // Stays in force for the whole test, because both storing and loading translate the path of
    // the data file.
    DocumentsFolderOverride documents("/home/ann/Documents");

    CDataFile file;
    file.m_nId = 3;
    file.m_strCaption = "Stock";
    file.m_strPath = "/home/ann/Documents/data/stock.txt";
    file.m_nWorkingFor = 2;
    file.m_nFieldCount = 2;
    file.m_nKeyField = 1;
    file.m_anFieldLength[0] = 10;
    file.m_anFieldLength[1] = 5;
    file.m_astrFieldTitle[0] = "Code";
    Bytes fileBytes;
    // Number, name, path, working-for, field count, three zero words, key field. Twenty lengths
    // and twenty titles follow although the file has just two fields, so the record size does not
    // depend on the field count.
    fileBytes.u32(3).str("Stock").str("[PERSONAL]/data/stock.txt").u32(2).u32(2).words(3, 0).u32(1);
    fileBytes.u32(10).u32(5).words(18, 0).str("Code");
    for (int i = 1; i < 20; ++i) fileBytes.str("");

    CConvertTable table;
    table.m_nId = 2;
    table.m_strName = "Unused";
    Bytes tableBytes;
    tableBytes.u32(2).u32(0).str("Unused").u32(0);
    CConvertTable usedTable;
    usedTable.m_nId = 1;
    usedTable.m_bUsed = TRUE;
    usedTable.m_strName = "Table1";
    usedTable.m_EntryList = {{"OK", 4}, {"NG", 5}};
    Bytes usedTableBytes;
    usedTableBytes.u32(1).u32(1).str("Table1").u32(2).str("OK").u32(4).str("NG").u32(5);

    CDataMagic magic;
    magic.m_nId = 1;
    magic.m_strCaption = "Rules";
    magic.m_strPath = "/srv/rules.dmf";
    Bytes magicBytes;
    magicBytes.u32(1).str("Rules").str("/srv/rules.dmf");

    CVariableItem variable;
    variable.m_nId = 4;
    variable.m_nType = 2;
    variable.m_strName = "Qty";
    Bytes variableBytes;
    variableBytes.u32(4).u32(2).str("Qty");

    CIndication indication = DefaultIndication();
    Bytes indicationBytes;
    indicationBytes.u32(0).str("Default").u32(1).u32(0).u32(1).u32(30).u32(20);

    // Stores the record and compares it with the hand-made bytes, then loads those same bytes into
    // a new record. Writer and reader are thus each held against the expected bytes, and a mistake
    // shared by both cannot cancel out. The loaded record is returned for further checks.
    auto check = [](auto& record, const Bytes& expected) {
        using Record = std::decay_t<decltype(record)>;
        EXPECT_EQ(StoreRecord(record), expected.v);
        Record back;
        std::uint64_t left = 1;
        LoadRecord(back, expected.v, kCurrentFileVersion, &left);
        EXPECT_EQ(left, 0u);
        EXPECT_EQ(StoreRecord(back), expected.v);
        return back;
    };
    // The path must come back in full, with the marker replaced by the documents folder.
    EXPECT_EQ(check(file, fileBytes).m_strPath, file.m_strPath);
    check(table, tableBytes);
    EXPECT_EQ(check(usedTable, usedTableBytes).m_EntryList.size(), 2u);
    check(magic, magicBytes);
    EXPECT_EQ(check(variable, variableBytes).m_nType, 2u);
    check(indication, indicationBytes);
}

TEST(DataObjects, OutOfRangeDataFileAndVariableAreDamaged)
{
    // There are twenty field slots, so a count of 21 is too high. The key field counts from 0,
    // which makes 19 the last slot and 20 out of range.
    ExpectDamagedRecordsRefused<CDataFile>(
        {
            {"field count", [](CDataFile& f) { f.m_nFieldCount = 21; }},
            {"key field", [](CDataFile& f) { f.m_nKeyField = 20; }},
        },
        [] { return std::make_unique<CDataFile>(); });
    ExpectDamagedRecordsRefused<CVariableItem>({{"type", [](CVariableItem& v) { v.m_nType = 3; }}},
                                               [] { return std::make_unique<CVariableItem>(); });
}

}  // namespace

#include "designer/project/personal_path.h"

namespace {

TEST(PersonalPath, OnlyPathsInsideTheDocumentsFolderAreMadeRelative)
{
    struct Case {
        const char* path;
        const char* stored;
    };
    // The folder itself becomes the bare marker. Documents2 begins with the same letters but is
    // another folder, so a match has to end at a separator, and the folder name in the middle of a
    // path does not count.
    const Case cases[] = {
        {"/home/ann/Documents/data/a.txt", "[PERSONAL]/data/a.txt"},
        {"/home/ann/Documents", "[PERSONAL]"},
        {"/home/ann/Documents2/a.txt", "/home/ann/Documents2/a.txt"},
        {"/mnt/home/ann/Documents/a.txt", "/mnt/home/ann/Documents/a.txt"},
        {"C:\\Data\\a.txt", "C:\\Data\\a.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToStoredPath(c.path, "/home/ann/Documents"), c.stored) << c.path;
        EXPECT_EQ(FromStoredPath(c.stored, "/home/ann/Documents"), c.path) << c.path;
    }
    // Written on Windows: backslashes after the marker; a marker further in is no marker.
    EXPECT_EQ(FromStoredPath("[PERSONAL]\\Bramblex\\a.txt", "/home/bob/Docs"), "/home/bob/Docs/Bramblex/a.txt");
    EXPECT_EQ(FromStoredPath("x[PERSONAL]/a", "/home/bob/Docs"), "x[PERSONAL]/a");
}

}  // namespace
