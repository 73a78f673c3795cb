// The project file: byte layout, round trip, older versions, refused and damaged files.
#include "action_bytes.h"
#include "legacy_bytes.h"
#include "project_bytes.h"
#include "scripted_prompts.h"
#include "designer/project/document.h"
#include "designer/project/messages.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// The temporary folder also plays the documents folder, so paths below it are stored with the
// [PERSONAL] marker. The document puts its questions to ScriptedPrompts, which answers from lists
// the test fills and keeps the messages shown.
class ProjectFile : public ::testing::Test {
protected:
    ProjectFile() : folder("project_file"), documents(folder.path().c_str()) { doc.SetPrompts(&prompts); }

    // Saves doc under name in the folder; returns the path.
    std::string save(CDravikDoc& document, const std::string& name)
    {
        std::string path = folder / name;
        // SaveWithNameCheck asks for the file name through the prompts, so the answer has to be
        // queued before the call.
        prompts.fileNames.push_back(CString(path));
        EXPECT_EQ(document.SaveWithNameCheck(CString()), 1);
        return path;
    }

    // The order of these members matters: documents is built from folder's path, and doc is given
    // a pointer to prompts, so prompts has to be built before doc and destroyed after it.
    TempFolder folder;
    DocumentsFolderOverride documents;
    ScriptedPrompts prompts;
    CDravikDoc doc;
};

// A project with something in every member and list.
void FillFixtureProject(CDravikDoc& doc, const std::string& documentsFolder)
{
    doc.m_nSpareWord = 0xABCD;
    doc.m_nCharWidth = 1;
    doc.m_nFontSize = 1;
    doc.m_strFontFace = "Courier";
    doc.m_nFontCharSet = 136;
    doc.m_nStartForm = 2;
    doc.m_bStatusBar = FALSE;
    doc.m_bKeyP2 = TRUE;
    doc.m_nKeyP3Code = 65;
    doc.m_bAutoOff = TRUE;
    doc.m_nAutoOffSeconds = 600;
    doc.m_bKeyClick = TRUE;
    doc.m_nKeyClickMode = 1;
    doc.m_anPortConnect = {0, 1, 0, 1};
    doc.m_bRFModule = TRUE;
    doc.m_nReaderType = 2;
    doc.m_Reader1D.SetWord(ccd::kSetup + ccd::kSetupVibrator, 9);
    auto prefix = doc.m_Reader1D.Field(ccd::kSetup + ccd::kSetupPrefixChars, ccd::kSetupCharsWidth);
    std::fill(prefix.begin(), prefix.end(), 'P');  // full field: no terminating zero
    doc.m_Reader2D.SetWord(5, 7);
    doc.m_strLinkPort = "USB-Link";
    doc.m_nLinkBaud = 2;
    doc.m_ConvertTables[0].m_bUsed = TRUE;
    doc.m_ConvertTables[0].m_strName = "Table1";
    doc.m_ConvertTables[0].m_EntryList = {{"OK", 1}};
    // Adds one form per kind in order, five in all. Form numbers are the kind plus one, and the
    // form of kind OptionMenuForm ends up at list index 4.
    for (DWORD kind = ActionForm; kind <= OptionMenuForm; ++kind) {
        auto form = std::make_unique<CForm>(doc);
        form->m_nId = kind + 1;
        form->m_nKind = kind;
        form->m_strName = CString("Form") + CString(char('A' + kind));
        form->m_nColumn = kind + 1;
        form->m_nRow = 1;
        form->m_Actions[0].m_nKind = ActionOutput;
        form->m_Actions[0].m_strOutputFile = CString(documentsFolder + "/out.txt");
        form->m_Actions[1].m_nKind = ActionRFTagCalling;
        form->m_Actions[1].m_pTagList = std::vector<CRFTagItem>{{1, 0, "E2", 0}};
        doc.m_FormList.push_back(std::move(form));
    }
    auto file = std::make_unique<CDataFile>();
    file->m_nId = 1;
    file->m_strCaption = "Items";
    file->m_strPath = CString(documentsFolder + "/items.txt");
    file->m_nFieldCount = 1;
    file->m_anFieldLength[0] = 13;
    doc.m_DataFileList.push_back(std::move(file));
    auto magic = std::make_unique<CDataMagic>();
    magic->m_nId = 1;
    magic->m_strCaption = "Rules";
    magic->m_strPath = "/opt/rules.dmf";
    doc.m_DataMagicList.push_back(std::move(magic));
    auto variable = std::make_unique<CVariableItem>();
    variable->m_nId = 1;
    variable->m_nType = 1;
    variable->m_strName = "Count";
    doc.m_VariableList.push_back(std::move(variable));
    // A new document already holds the default indication with number 0, so this changes that
    // entry and the next line adds number 1.
    doc.m_IndicationList.front()->m_nFrequency = 2700;
    doc.m_IndicationList.push_back(std::make_unique<CIndication>(CIndication{1, "Alarm", TRUE, TRUE, FALSE, 100, 5}));
}

TEST_F(ProjectFile, EmptyProjectMatchesHandMadeBytes)
{
    doc.m_strFontFace = "Arial";
    doc.m_nStartForm = 2;
    doc.m_anPortConnect.fill(0);
    doc.m_bRFModule = TRUE;
    doc.m_nReaderType = 2;
    doc.m_strLinkPort = "Com2";
    doc.m_nLinkBaud = 3;
    std::string path = save(doc, "EMPTY.dvp");
    Bytes expected = ProjectHeadBytes(kCurrentFileVersion);
    expected.words(4, 0);  // forms, data files, Rodu Duvor objects, variables
    expected.u32(1).u32(0).str("Default").u32(1).u32(0).u32(1).u32(30).u32(20);
    EXPECT_EQ(ReadFileBytes(path), expected.v);
}

TEST_F(ProjectFile, FixtureProjectRereadsByteIdentically)
{
    FillFixtureProject(doc, folder.path());
    std::string path = save(doc, "FIXTURE.dvp");
    auto saved = ReadFileBytes(path);
    // The tag is written as a string, so its length 6 comes first, then 0x1A, the four letters and
    // 0x01: seven bytes in all.
    ASSERT_EQ(std::vector<std::uint8_t>(saved.begin(), saved.begin() + 7),
              (std::vector<std::uint8_t>{0x06, 0x1A, 'U', 'N', 'K', 'E', 0x01}));

    CDravikDoc back;
    back.SetPrompts(&prompts);
    ASSERT_EQ(back.OnOpenDocument(CString(path)), 1);
    // The name comes from the file name without its extension. Since AGAIN.dvp must match
    // FIXTURE.dvp byte for byte, neither name may be written into the file.
    EXPECT_EQ(back.m_strProjectName, "FIXTURE");
    EXPECT_EQ(back.m_nSpareWord, 0xABCDu);
    EXPECT_EQ(back.m_Reader1D, doc.m_Reader1D);
    EXPECT_EQ(back.m_Reader2D, doc.m_Reader2D);
    ASSERT_EQ(back.m_FormList.size(), 5u);
    EXPECT_EQ(back.m_FormList[4]->m_nKind, static_cast<DWORD>(OptionMenuForm));
    EXPECT_EQ(back.m_FormList[4]->m_pDoc, &back);
    EXPECT_EQ(back.m_IndicationList.size(), 2u);
    EXPECT_EQ(back.m_IndicationList[1]->m_strCaption, "Alarm");
    EXPECT_FALSE(back.IsModified());
    EXPECT_EQ(prompts.readerPane, std::optional<DWORD>(2));

    std::string again = save(back, "AGAIN.dvp");
    EXPECT_EQ(ReadFileBytes(again), saved);
}

TEST_F(ProjectFile, PathsInTheDocumentsFolderMoveWithTheUser)
{
    FillFixtureProject(doc, folder.path());
    std::string path = save(doc, "MOVE.dvp");
    // Comes into force after the save, so the file was written with the first folder and is read
    // with this one. The items.txt of the temporary folder thus becomes
    // /home/other/Documents/items.txt.
    DocumentsFolderOverride otherUser("/home/other/Documents");
    CDravikDoc back;
    ASSERT_EQ(back.OnOpenDocument(CString(path)), 1);
    EXPECT_EQ(back.m_DataFileList[0]->m_strPath, "/home/other/Documents/items.txt");
    EXPECT_EQ(back.m_FormList[0]->m_Actions[0].m_strOutputFile, "/home/other/Documents/out.txt");
    EXPECT_EQ(back.m_DataMagicList[0]->m_strPath, "/opt/rules.dmf");
}

// Opens a hand-made file; expects it to be read.
void openBytes(CDravikDoc& doc, const std::string& path, const Bytes& bytes)
{
    WriteFileBytes(path, bytes.v);
    ASSERT_EQ(doc.OnOpenDocument(CString(path)), 1);
}

TEST_F(ProjectFile, Version1001IsUpgraded)
{
    Bytes file = ProjectHeadBytes({1, 0, 0, 1});
    file.words(3, 0);  // forms, data files, variables; no Rodu Duvor or indication lists
    openBytes(doc, folder / "OLD1001.dvp", file);
    // Version 1.0.0 has no reader type, port or RF module words and no 2D reader block, so the
    // loader supplies them: type 1, four ports at 1, module off, and an untouched
    // Reader2DSettings.
    EXPECT_EQ(doc.m_nReaderType, 1u);
    EXPECT_EQ(doc.m_anPortConnect, (std::array<DWORD, 4>{1, 1, 1, 1}));
    EXPECT_EQ(doc.m_bRFModule, FALSE);
    EXPECT_EQ(doc.m_Reader2D, Reader2DSettings{});
    EXPECT_TRUE(doc.m_DataMagicList.empty());
    ASSERT_EQ(doc.m_IndicationList.size(), 1u);
    // Built from the three old indication words in the head, 0, 1 and 1, so the LED is off while
    // beeper and vibrator are on. The caption is that of the default indication.
    const CIndication& indication = *doc.m_IndicationList[0];
    EXPECT_EQ(indication.m_strCaption, "Default");
    EXPECT_EQ(indication.m_bLED, FALSE);
    EXPECT_EQ(indication.m_bBeeper, TRUE);
    EXPECT_EQ(indication.m_bVibrator, TRUE);
    EXPECT_EQ(indication.m_nFrequency, 30u);
    EXPECT_EQ(indication.m_nDuration, 20u);
    EXPECT_EQ(doc.m_strLinkPort, "Com2");
    EXPECT_EQ(doc.m_strFontFace, "Arial");
}

TEST_F(ProjectFile, Version1000And1002FilesWithFormsAreUpgraded)
{
    for (DWORD revision : {0u, 2u}) {
        Bytes file = ProjectHeadBytes({1, 0, 0, revision});
        file.u32(1).raw(FormHeadBytes(false, ActionForm, 0).v);
        for (int i = 0; i < kActionsPerForm; ++i)
            file.raw(revision == 0 ? legacy::action1000(ActionDisplay, 0, 0).v
                                   : legacy::action100x(2, ActionDisplay, 0).v);
        file.words(2, 0);  // data files, variables
        CDravikDoc old;
        openBytes(old, folder / "OLD100X.dvp", file);
        ASSERT_EQ(old.m_FormList.size(), 1u) << revision;
        EXPECT_EQ(old.m_FormList[0]->m_nOptionInputSource, 2u);
        EXPECT_EQ(old.m_FormList[0]->m_Actions[5].m_nDisplayMode, revision == 0 ? 1u : 2u) << revision;  // stored 1 and 0
        EXPECT_EQ(old.m_nReaderType, 1u);
        EXPECT_EQ(old.m_IndicationList.size(), 1u);
    }
}

TEST_F(ProjectFile, Version101HasNoPortsButAReaderType)
{
    Bytes file = ProjectHeadBytes({1, 0, 1, 4});
    file.words(5, 0);  // no forms, data files, Rodu Duvor objects, variables, indications
    openBytes(doc, folder / "OLD101.dvp", file);
    EXPECT_EQ(doc.m_nReaderType, 2u);
    EXPECT_EQ(doc.m_anPortConnect, (std::array<DWORD, 4>{1, 1, 1, 1}));
    // The stored indication count is 0, so the loader has to add this entry itself.
    EXPECT_EQ(doc.m_IndicationList.size(), 1u);  // exactly the default one
}

TEST_F(ProjectFile, Version102RecordActionKeysOnItsDataFile)
{
    Bytes file = ProjectHeadBytes({1, 0, 2, 0});
    file.u32(1).raw(FormHeadBytes(true, ActionForm, 2).v);
    file.raw(legacy::action102(ActionRecord, 5).v);  // record file 3
    for (int i = 1; i < kActionsPerForm; ++i) file.raw(legacy::action102(ActionNone, 5).v);
    // One data file: number 3, name, path, working-for 1, three fields, three zero words, key
    // field 2, then twenty lengths of 1. The twenty titles follow in the loop.
    file.u32(1).u32(3).str("Stock").str("stock.txt").u32(1).u32(3).words(3, 0).u32(2).words(20, 1);
    for (int i = 0; i < 20; ++i) file.str("");
    file.words(2, 0).u32(1).u32(0).str("Default").u32(1).u32(0).u32(1).u32(30).u32(20);
    openBytes(doc, folder / "OLD102.dvp", file);
    CFormAction::Flags keys{};
    // The key field counts from 0, so key field 2 of data file 3 sets flag 2 of the action that
    // records to that file. Forms come before data files in the project file, so the flag can only
    // be set once both are read.
    keys[2] = TRUE;
    EXPECT_EQ(doc.m_FormList[0]->m_Actions[0].m_abRecordKey, keys);
    EXPECT_EQ(doc.m_FormList[0]->m_Actions[1].m_abRecordKey, CFormAction::Flags{});
}

TEST_F(ProjectFile, HeaderFlagOneReadsTheSecondSpareWord)
{
    Bytes file = ProjectHeadBytes({1, 0, 3, 7}, 1);
    file.words(5, 0);
    openBytes(doc, folder / "SPARE.dvp", file);
    EXPECT_EQ(doc.m_nSpareWord2, 77u);
}

// A project the refusal tests try to replace; the document holds it with its path.
class RefusedOpen : public ProjectFile {
protected:
    void SetUp() override
    {
        FillFixtureProject(doc, folder.path());
        goodPath = save(doc, "GOOD.dvp");
        good = ReadFileBytes(goodPath);
        prompts.messages.clear();
    }

    // Opening bytes is refused with the message; the document, its path and the
    // refused file stay as they were, and a later save goes to the old path.
    void expectRefused(const std::vector<std::uint8_t>& bytes, const std::string& message)
    {
        std::string badPath = folder / "BAD.dvp";
        WriteFileBytes(badPath, bytes);
        // The flag has to survive the refused open. It is set anew on each call because each call
        // ends with a save.
        doc.SetModifiedFlag(true);
        EXPECT_EQ(doc.OnOpenDocument(CString(badPath)), 0);
        // Takes the messages out and leaves the list empty, so the next call in a loop starts from
        // zero again.
        const std::vector<std::string> shown = std::exchange(prompts.messages, {});
        ASSERT_EQ(shown.size(), 1u) << ::testing::PrintToString(shown);
        EXPECT_EQ(shown[0], message);
        EXPECT_EQ(doc.GetPathName(), CString(goodPath));
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(doc.m_FormList.size(), 5u);
        // The version in use is global state; a refused file must not leave its own version behind
        // for the save that follows.
        EXPECT_EQ(g_FileVersion, kCurrentFileVersion);
        // The save shows that the document still has its content and its path: GOOD.dvp must come
        // out with the same bytes and BAD.dvp must stay untouched.
        doc.OnFileSave();
        EXPECT_EQ(ReadFileBytes(badPath), bytes);
        EXPECT_EQ(ReadFileBytes(goodPath), good);
    }

    std::string goodPath;
    std::vector<std::uint8_t> good;
};

TEST_F(RefusedOpen, TagDifferingInAnyByte)
{
    for (size_t i = 0; i < 7; ++i) {
        auto bytes = good;
        // Flipping 0x20 turns 'U' into 'u', so the tag has to be compared with case, and turns the
        // length byte 0x06 into 0x26.
        bytes[i] ^= 0x20;
        expectRefused(bytes, msg::kUnknownDocument);
    }
}

TEST_F(RefusedOpen, NewerOrUnknownVersions)
{
    for (FileVersion version : {FileVersion{1, 0, 0, 3}, FileVersion{1, 0, 4, 0}, FileVersion{2, 0, 0, 0}}) {
        auto bytes = good;
        Bytes words;
        words.u32(version.major).u32(version.minor).u32(version.build).u32(version.revision);
        // The version starts at byte 11: seven tag bytes plus the four of the header flag, which
        // is 0 here and so adds no spare word.
        std::copy(words.v.begin(), words.v.end(), bytes.begin() + 11);
        expectRefused(bytes, NewerVersionMessage(version).str());
    }
    EXPECT_EQ(NewerVersionMessage({1, 0, 4, 0}).str(),
              "The file version is 1.0.4.0 -- newer than this version can read!\r\n"
              "Try Upgrade new Version application and Re-open it!");
}

TEST_F(RefusedOpen, TruncatedFiles)
{
    // Cuts at nothing, inside the header flag (bytes 7 to 10), further in, at half, and just
    // before the last byte. A file one byte short is refused like an empty one.
    for (size_t length : {size_t{0}, size_t{9}, size_t{200}, good.size() / 2, good.size() - 1})
        expectRefused(std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(length)),
                      msg::kUnknownDocument);
}

TEST_F(RefusedOpen, BitFlippedCountsAndNumbers)
{
    Bytes head = ProjectHeadBytes(kCurrentFileVersion);
    Bytes hugeFormCount = head;
    // Claims 0x7FFFFFFF forms with just 16 bytes to follow, so the count cannot be met and the
    // file has to be refused.
    hugeFormCount.u32(0x7FFFFFFF).words(4, 0);
    expectRefused(hugeFormCount.v, msg::kUnknownDocument);

    Bytes badFieldCount = head;  // one data file claiming 21 fields
    // The record has its full set of twenty lengths and twenty titles, so the field count of 21 is
    // the one reason to refuse it.
    badFieldCount.u32(0).u32(1).u32(1).str("D").str("d.txt").u32(1).u32(21).words(4, 0).words(20, 0);
    for (int i = 0; i < 20; ++i) badFieldCount.str("");
    badFieldCount.words(3, 0);
    expectRefused(badFieldCount.v, msg::kUnknownDocument);

    Bytes sameVariableNumber = head;
    // Two variables, both with number 4 but with different types and names: a number may occur
    // just once in the list.
    sameVariableNumber.words(3, 0).u32(2).u32(4).u32(0).str("A").u32(4).u32(1).str("B").u32(0);
    expectRefused(sameVariableNumber.v, msg::kUnknownDocument);
}

TEST_F(RefusedOpen, FormIdBeyondWhatTheProgramCanHold)
{
    CDravikDoc big;
    big.SetPrompts(&prompts);
    FillFixtureProject(big, folder.path());
    big.m_FormList.back()->m_nId = kMaxFormId + 1;
    expectRefused(ReadFileBytes(save(big, "BIG.dvp")), msg::kUnknownDocument);
}

TEST_F(ProjectFile, AnySingleBitFlipIsReadOrRefusedNeverTrusted)
{
    FillFixtureProject(doc, folder.path());
    auto good = ReadFileBytes(save(doc, "FLIP.dvp"));
    std::string path = folder / "FLIPPED.dvp";
    // Every byte of the start-up items, then bytes spread over the rest.
    for (size_t i = 0; i < good.size(); i += i < 200 ? 1 : 97) {
        auto bytes = good;
        // The flipped bit moves with the position; byte 10, for example, gets 0x04. Steps of 97
        // leave 1 when divided by 8, so the bit still changes from one tested byte to the next.
        bytes[i] ^= static_cast<std::uint8_t>(1u << (i % 8));
        WriteFileBytes(path, bytes);
        prompts.messages.clear();
        CDravikDoc reader;
        reader.SetPrompts(&prompts);
        // A flip may also give another readable file, such as one with a changed letter in a name,
        // so a successful open is accepted as it is. A refusal has to show one message and leave
        // the new document without a path.
        if (reader.OnOpenDocument(CString(path)) == 0) {
            ASSERT_EQ(prompts.messages.size(), 1u) << i;
            EXPECT_TRUE(prompts.messages[0] == msg::kUnknownDocument ||
                        prompts.messages[0].rfind("The file version is", 0) == 0)
                << i;
            EXPECT_TRUE(reader.GetPathName().IsEmpty()) << i;
        }
    }
}

}  // namespace
