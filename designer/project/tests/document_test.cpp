// The document: reset defaults, the name rules, save and open flows, the save before a
// build, and the deletes that clear every reference.
#include "byte_builder.h"
#include "project_bytes.h"
#include "scripted_prompts.h"
#include "designer/project/document.h"
#include "designer/project/file_version.h"
#include "designer/project/messages.h"
#include "designer/project/work_folder.h"
#include "platform/os/replace_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace {

// Drives a document through reset, naming, saving, opening and deleting, and checks the state it
// is left in. The file tests queue file names and answers in a prompt object, which also records
// the dialogs and messages, and then compare path, title, modified flag and the bytes in a
// temporary folder. The delete tests start from a project whose references share a few numbers, so
// one delete has to set many fields to 0 while neighbouring values stay. The reset test also
// changes the global g_FileVersion, which the reset must bring back to the current version.
TEST(DocumentReset, DefaultsOfANewProject)
{
    CDravikDoc doc;
    doc.m_nStartForm = 9;
    doc.m_Reader1D.SetWord(0, 0);
    doc.m_FormList.push_back(std::make_unique<CForm>(doc));
    g_FileVersion = {1, 0, 1, 0};
    doc.ResetProject();
    EXPECT_EQ(doc.m_nStartForm, 0u);
    EXPECT_TRUE(doc.m_FormList.empty());
    EXPECT_EQ(g_FileVersion, kCurrentFileVersion);
    EXPECT_EQ(doc.m_strFontFace, "Times New Roman");
    EXPECT_EQ(doc.m_strLinkPort, "Com1");
    EXPECT_EQ(doc.m_nLinkBaud, 6u);
    ASSERT_EQ(doc.m_IndicationList.size(), 1u);
    EXPECT_EQ(doc.m_IndicationList[0]->m_strCaption, "Default");
    for (DWORD slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(doc.m_ConvertTables[slot].m_nId, slot + 1);
        EXPECT_EQ(doc.m_ConvertTables[slot].m_bUsed, FALSE);
    }
    // Reader blocks: Setup words and a symbology record of the 1D block; the 2D block.
    EXPECT_EQ(doc.m_Reader1D.Word(0), 1);
    EXPECT_EQ(doc.m_Reader1D.Word(4), 1);
    EXPECT_EQ(doc.m_Reader1D.Word(8), 5);
    EXPECT_EQ(doc.m_Reader1D.Word(48), 4);
    EXPECT_EQ(doc.m_Reader1D.Word(52), 99);
    auto code39Id = doc.m_Reader1D.Field(ccd::kCode39 + ccd::kCodeIdChars, 2);
    EXPECT_EQ(code39Id[0], '*');
    EXPECT_EQ(code39Id[1], 0);
    EXPECT_EQ(doc.m_Reader1D.Word(ccd::kUPCA + 40), 1);
    EXPECT_EQ(doc.m_Reader1D.Field(ccd::kCode128 + 44, 2)[1], 0x1D);
    EXPECT_EQ(doc.m_Reader1D.Word(ccd::kRSSExpanded + ccd::kMaxLength), 99);
    EXPECT_EQ(doc.m_Reader2D.Word(82), -1);
    EXPECT_EQ(doc.m_Reader2D.Word(83), -1);
    EXPECT_EQ(doc.m_Reader2D.Word(11), 2);
    EXPECT_EQ(doc.m_Reader2D.Word(132), 6);
}

TEST(ProjectName, EightThreeNamesOnly)
{
    struct Case {
        const char* path;
        const char* message;
    };
    // Eight characters pass and nine fail. An empty name and a four-letter extension give the same
    // message as a long name. In "a.b.dvp" the last dot starts the extension, so the first one
    // counts as a bad character of the name.
    const Case cases[] = {
        {"/p/ABCDEFGH.dvp", nullptr},
        {"C:\\Work\\Stock_1.dvp", nullptr},
        {"/p/ABCDEFGHI.dvp", msg::kFileNameTooLong},
        {"/p/.dvp", msg::kFileNameTooLong},
        {"/p/abc.dvpx", msg::kFileNameTooLong},
        {"/p/my proj.dvp", msg::kFileNameNotEnglish},
        {"/p/caf\xE9.dvp", msg::kFileNameNotEnglish},
        {"/p/a.b.dvp", msg::kFileNameNotEnglish},
        {"/p/a+b.dvp", msg::kFileNameNotEnglish},
        {"/p/tab\t.dvp", msg::kFileNameNotEnglish},
    };
    for (const auto& c : cases) {
        const char* got = CheckProjectFileName(c.path);
        // A null result means the name is accepted. It is turned into an empty string because
        // std::string cannot be built from null, and so that texts are compared and not pointers.
        EXPECT_EQ(got ? std::string(got) : "", c.message ? std::string(c.message) : "") << c.path;
    }
    EXPECT_EQ(ProjectNameFromPath("C:\\Work\\Stock.dvp"), "Stock");
    // The dot in the folder "b.c" must not be taken for the start of the extension.
    EXPECT_EQ(ProjectNameFromPath("/home/a/b.c/Stock.dvp"), "Stock");
}

// Gives the tests a document whose dialogs are answered from a script and whose documents folder
// is a temporary one.
class DocumentFiles : public ::testing::Test {
protected:
    DocumentFiles() : folder("docs"), documents(folder.path().c_str()) { doc.SetPrompts(&prompts); }

    // The order of the members matters. documents is built from the folder's path, and doc is
    // given the address of prompts, so prompts is declared first and destroyed after doc.
    TempFolder folder;
    DocumentsFolderOverride documents;
    ScriptedPrompts prompts;
    CDravikDoc doc;
};

TEST_F(DocumentFiles, SaveAsProposesTitleInProjectFolderAndRetriesBadNames)
{
    // One name too long, one with a character outside the allowed set, then a good one: two
    // retries and three dialogs. The last two lack an extension, which the save adds.
    prompts.fileNames = {CString(folder / "ABCDEFGHI.dvp"), CString(folder / "caf\xE9"), CString(folder / "STOCK")};
    // The empty path makes the document ask for a name; 1 means saved.
    EXPECT_EQ(doc.SaveWithNameCheck(CString()), 1);
    ASSERT_EQ(prompts.dialogs.size(), 3u);
    EXPECT_EQ(prompts.dialogs[0].fileName, "Untitled.dvp");
    EXPECT_EQ(prompts.dialogs[0].initialFolder, CString(folder.path() + "/Bramblex/Project"));
    EXPECT_EQ(prompts.dialogs[0].defaultExtension, ".dvp");
    EXPECT_EQ(prompts.messages, (std::vector<std::string>{msg::kFileNameTooLong, msg::kFileNameNotEnglish}));
    // The rejected name is proposed again, with the extension already added.
    EXPECT_EQ(prompts.dialogs[2].fileName, "caf\xE9.dvp");
    EXPECT_EQ(doc.GetPathName(), CString(folder / "STOCK.dvp"));
    EXPECT_EQ(doc.m_strProjectName, "STOCK");
    EXPECT_EQ(doc.GetTitle(), "STOCK.dvp");
    EXPECT_TRUE(std::filesystem::exists(folder / "STOCK.dvp"));
}

TEST_F(DocumentFiles, CancelledSaveWritesNothing)
{
    // The nullopt is the user cancelling. It must end the retry loop that the bad name started.
    prompts.fileNames = {CString(folder / "my proj.dvp"), std::nullopt};
    doc.SetModifiedFlag();
    EXPECT_EQ(doc.SaveWithNameCheck(CString()), 0);
    EXPECT_TRUE(doc.GetPathName().IsEmpty());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(std::filesystem::exists(folder / "my proj.dvp"));
}

TEST_F(DocumentFiles, FailedSaveKeepsPathAndModifiedFlag)
{
    prompts.fileNames = {CString(folder / "FIRST.dvp")};
    // Gives the document a good path first, so the failing save has something to lose.
    ASSERT_EQ(doc.SaveWithNameCheck(CString()), 1);
    doc.SetModifiedFlag();
    // Drops what the first save may have recorded, so the count of 1 below belongs to the failing
    // save.
    prompts.messages.clear();
    // The folder "missing" does not exist, so the name is acceptable but the file cannot be
    // created. As a path is given, no dialog is queued.
    EXPECT_EQ(doc.SaveWithNameCheck(CString(folder / "missing/SECOND.dvp")), 0);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(doc.GetPathName(), CString(folder / "FIRST.dvp"));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(DocumentFiles, SaveThatFailsMidwayLeavesTheOldFileIntact)
{
    std::string path = folder / "KEEP.dvp";
    WriteFileBytes(path, {1, 2, 3, 4});
    std::string error;
    // The writer fails after 4 bytes. The old content survives only if the writer works on another
    // file, which takes the target's place once it has finished. The exception must not leave
    // ReplaceFile: it becomes a false result and the error text.
    bool saved = platform::ReplaceFile(
        path,
        [](CFile& file) {
            file.Write("half", 4);
            throw CFileException(CFileException::diskFull, "disk full");
        },
        &error);
    EXPECT_FALSE(saved);
    EXPECT_EQ(error, "disk full");
    EXPECT_EQ(ReadFileBytes(path), (std::vector<std::uint8_t>{1, 2, 3, 4}));
    // Only the target is left in the folder: the temporary file is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);

    // The error argument can be left out, and a shorter new content fully replaces the old 4
    // bytes.
    EXPECT_TRUE(platform::ReplaceFile(path, [](CFile& file) { file.Write("new", 3); }));
    EXPECT_EQ(ReadFileBytes(path), (std::vector<std::uint8_t>{'n', 'e', 'w'}));
}

TEST_F(DocumentFiles, SaveBeforeBuild)
{
    // Never saved: Save As; cancelled stops the build.
    EXPECT_EQ(doc.SaveBeforeBuild(), 0);
    prompts.fileNames = {CString(folder / "BUILD.dvp")};
    EXPECT_EQ(doc.SaveBeforeBuild(), 1);
    // Kept to tell later whether a build wrote the file again.
    auto saved = ReadFileBytes(folder / "BUILD.dvp");

    // Saved and unchanged: nothing asked.
    prompts.messages.clear();
    EXPECT_EQ(doc.SaveBeforeBuild(), 1);
    EXPECT_TRUE(prompts.messages.empty());

    // Changed: No builds the unsaved state, Yes saves first.
    doc.SetModifiedFlag();
    // The flag alone would leave the saved bytes the same; a changed start form makes a second
    // save visible in the file.
    doc.m_nStartForm = 3;
    prompts.answers = {DocumentPrompts::IDNO};
    EXPECT_EQ(doc.SaveBeforeBuild(), 1);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0], "Save changes to " + folder / "BUILD.dvp" + "?");
    // After No the build goes on, with result 1, but the file still holds the old start form.
    EXPECT_EQ(ReadFileBytes(folder / "BUILD.dvp"), saved);
    prompts.answers = {DocumentPrompts::IDYES};
    EXPECT_EQ(doc.SaveBeforeBuild(), 1);
    EXPECT_NE(ReadFileBytes(folder / "BUILD.dvp"), saved);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocumentFiles, OpenOfABadlyNamedProjectLeavesItWithoutAPath)
{
    prompts.fileNames = {CString(folder / "GOOD.dvp")};
    ASSERT_EQ(doc.SaveWithNameCheck(CString()), 1);
    // Copied on disk because the document itself would refuse to save under this name.
    std::filesystem::copy_file(folder / "GOOD.dvp", folder / "my proj.dvp");
    prompts.messages.clear();
    CDravikDoc other;
    other.SetPrompts(&prompts);
    prompts.fileNames = {CString(folder / "my proj.dvp")};
    other.OnFileOpen();
    EXPECT_EQ(prompts.messages, std::vector<std::string>{msg::kFileNameNotEnglish});
    // Without a path the document counts as never saved, so a later save has to ask for a name.
    // The title still keeps the old one for the proposal.
    EXPECT_TRUE(other.GetPathName().IsEmpty());
    EXPECT_EQ(other.GetTitle(), "my proj.dvp");
    // The next build asks for a name, proposing the old one.
    prompts.fileNames = {std::nullopt};
    EXPECT_EQ(other.SaveBeforeBuild(), 0);
    EXPECT_EQ(prompts.dialogs.back().fileName, "my proj.dvp");
}

TEST_F(DocumentFiles, OpenOfAMissingFileFails)
{
    // 0 is failure; the user gets one message and the document takes no path from the attempt.
    EXPECT_EQ(doc.OnOpenDocument(CString(folder / "NONE.dvp")), 0);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(doc.GetPathName().IsEmpty());
}

// A project with forms 1 to 6 that all point at form 5, data file 3 and variable 4.
class Deletes : public ::testing::Test {
protected:
    // Fills the fields that can hold a reference with the same target numbers, whatever the form's
    // kind. A delete that forgets one field, or clears one it should leave, then shows in the
    // tests.
    Deletes()
    {
        doc.m_nStartForm = 5;
        for (DWORD id = 1; id <= 6; ++id) {
            auto form = std::make_unique<CForm>(doc);
            form->m_nId = id;
            // Forms 1 to 5 take the kinds 0 to 4, one each. Form 6 is a second Action form, and
            // its different name keeps it apart from form 1.
            form->m_nKind = id == 6 ? ActionForm : (id - 1) % 5;
            form->m_strName = id == 6 ? "FormA" : "Form";
            form->m_nEscForm = 5;
            form->m_anItemTarget.fill(5);
            // Items 0 and 2 go to a form. Item 1 is a setting, so its target 5 is not a form
            // number and must survive the delete of form 5.
            form->m_anItemAction = {1, 2, 1, 0, 0, 0, 0, 0, 0, 0};
            form->m_nPassCorrectForm = form->m_nPassWrongForm = 5;
            form->m_nOptionRefFile = 3;
            form->m_nOptionReferField = 2;
            form->m_nOptionVariable = 4;
            // The 3 stands between two other numbers, so its removal must keep their order.
            form->m_DMFileList = {1, 3, 4};
            for (auto& a : form->m_Actions) {
                a.m_nInvalidLenForm = a.m_nThenForm = a.m_nElseForm = 5;
                a.m_nLookupFile = a.m_nRecordFile = a.m_nTagFile = a.m_nInputFile = 3;
                a.m_nInputField = a.m_nTagIdField = 2;
                a.m_abLookupKey.fill(TRUE);
                a.m_nInputVariable = a.m_nInitialVariable = a.m_nRecordVariable = a.m_nTagKeyVariable = 4;
                a.m_anFilterVariable.fill(4);
                a.m_anRecordVariable.fill(4);
                // The two items differ in their second value. With 1 the variable is in use and
                // gets cleared; with 0 the item holds the text "X" and its 4 stays.
                a.m_pTagList = std::vector<CRFTagItem>{{0, 1, "", 4}, {0, 0, "X", 4}};
                a.m_nDataMagic = 2;
                a.m_nDataMagicProfile = 3;
            }
            doc.m_FormList.push_back(std::move(form));
        }
        for (DWORD id : {1u, 3u}) {
            doc.m_DataFileList.push_back(std::make_unique<CDataFile>());
            doc.m_DataFileList.back()->m_nId = id;
        }
        doc.m_VariableList.push_back(std::make_unique<CVariableItem>());
        doc.m_VariableList.back()->m_nId = 4;
        doc.m_DataMagicList.push_back(std::make_unique<CDataMagic>());
        doc.m_DataMagicList.back()->m_nId = 2;
        // Entry "A" uses variable 4; entry "B" uses another one, which deleting variable 4 must
        // not touch.
        doc.m_ConvertTables[0].m_EntryList = {{"A", 4}, {"B", 1}};
    }
    CForm& form(DWORD id)
    {
        // Looks the form up by its id, because positions in the list shift after a delete.
        for (auto& f : doc.m_FormList)
            if (f->m_nId == id) return *f;
        // A missing form ends the test with an exception, since a reference cannot be null.
        throw std::out_of_range("no such form");
    }

    CDravikDoc doc;
};

TEST_F(Deletes, DeletingAFormClearsEveryTargetAndTheStartForm)
{
    // The result is the form's position among forms of the same kind and name, here 1 as no other
    // form matches both. A number that is no longer in the list gives 0, as the last line of the
    // test checks.
    EXPECT_EQ(doc.DeleteForm(5), 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.m_nStartForm, 0u);
    const CForm& action = form(1);
    EXPECT_EQ(action.m_anItemTarget[0], 0u);
    EXPECT_EQ(action.m_nEscForm, 0u);
    // Actions well inside the list and not just the first, so a loop that stops early fails.
    EXPECT_EQ(action.m_Actions[7].m_nInvalidLenForm, 0u);
    EXPECT_EQ(action.m_Actions[7].m_nThenForm, 0u);
    EXPECT_EQ(action.m_Actions[19].m_nElseForm, 0u);
    const CForm& menu = form(2);
    EXPECT_EQ(menu.m_anItemTarget[0], 0u);  // Goto
    EXPECT_EQ(menu.m_anItemTarget[1], 5u);  // Setting
    EXPECT_EQ(menu.m_anItemTarget[2], 0u);
    EXPECT_EQ(menu.m_nPassCorrectForm, 0u);
    EXPECT_EQ(menu.m_nPassWrongForm, 0u);
    EXPECT_EQ(form(3).m_nEscForm, 0u);  // Transmission
    EXPECT_EQ(form(4).m_nEscForm, 0u);  // Data Manager
    // Form 4 has the same item actions as the menu, yet its target stays: for a Data Manager form
    // the item targets are not form references.
    EXPECT_EQ(form(4).m_anItemTarget[0], 5u);
    EXPECT_EQ(doc.DeleteForm(5), 0);
}

TEST_F(Deletes, OptionMenuPasswordTargetsAreClearedToo)
{
    auto optionMenu = std::make_unique<CForm>(doc);
    optionMenu->m_nId = 7;
    optionMenu->m_nKind = OptionMenuForm;
    // Points at form 1. The fixture's own form of the last kind is form 5, the one the test above
    // deletes, so this kind needs a form of its own.
    optionMenu->m_anItemTarget[0] = optionMenu->m_nPassCorrectForm = optionMenu->m_nPassWrongForm = 1;
    doc.m_FormList.push_back(std::move(optionMenu));
    doc.DeleteForm(1);
    const CForm& kept = *doc.m_FormList.back();
    EXPECT_EQ(kept.m_anItemTarget[0], 0u);
    EXPECT_EQ(kept.m_nPassCorrectForm, 0u);
    EXPECT_EQ(kept.m_nPassWrongForm, 0u);
}

TEST_F(Deletes, SameKindAndNameGivesTheTreePosition)
{
    form(6).m_strName = "Form";  // forms 1 and 6: Action forms named "Form"
    // Form 6 comes second after form 1, so it gives 2. The order matters: with form 1 deleted
    // first, form 6 would have moved up to 1.
    EXPECT_EQ(doc.DeleteForm(6), 2);
    EXPECT_EQ(doc.DeleteForm(1), 1);
}

TEST_F(Deletes, DeletingADataFileClearsItsReferencesAndFields)
{
    doc.DeleteDataFile(3);
    ASSERT_EQ(doc.m_DataFileList.size(), 1u);
    for (const auto& f : doc.m_FormList) {
        // A list entry is removed, not set to 0, and the others close up.
        EXPECT_EQ(f->m_DMFileList, (std::vector<DWORD>{1, 4}));
        EXPECT_EQ(f->m_nOptionRefFile, 0u);
        // A field number has meaning only within its file, so it goes together with the file. The
        // same holds for the lookup keys and the input and tag id fields.
        EXPECT_EQ(f->m_nOptionReferField, 0u);
        const CFormAction& a = f->m_Actions[3];
        EXPECT_EQ(a.m_nLookupFile, 0u);
        EXPECT_EQ(a.m_abLookupKey, CFormAction::Flags{});
        EXPECT_EQ(a.m_nRecordFile, 0u);
        EXPECT_EQ(a.m_nInputFile, 0u);
        EXPECT_EQ(a.m_nInputField, 0u);
        EXPECT_EQ(a.m_nTagFile, 0u);
        EXPECT_EQ(a.m_nTagIdField, 0u);
    }
    doc.DeleteDataMagic(2);
    EXPECT_EQ(form(1).m_Actions[0].m_nDataMagic, 0u);
    // The profile number belongs to the deleted entry and is cleared with it.
    EXPECT_EQ(form(1).m_Actions[0].m_nDataMagicProfile, 0u);
}

TEST_F(Deletes, DeletingAVariableClearsEveryUse)
{
    doc.DeleteVariable(4);
    EXPECT_TRUE(doc.m_VariableList.empty());
    for (const auto& f : doc.m_FormList) {
        EXPECT_EQ(f->m_nOptionVariable, 0u);
        const CFormAction& a = f->m_Actions[0];
        EXPECT_EQ(a.m_nInputVariable, 0u);
        EXPECT_EQ(a.m_nInitialVariable, 0u);
        EXPECT_EQ(a.m_nRecordVariable, 0u);
        EXPECT_EQ(a.m_nTagKeyVariable, 0u);
        EXPECT_EQ(a.m_anFilterVariable, CFormAction::Numbers{});
        EXPECT_EQ(a.m_anRecordVariable, CFormAction::Numbers{});
        // Only the first item changes; the constant one keeps its unused 4.
        EXPECT_EQ(*a.m_pTagList, (std::vector<CRFTagItem>{{0, 1, "", 0}, {0, 0, "X", 4}}));
    }
    EXPECT_EQ(doc.m_ConvertTables[0].m_EntryList[0].m_nVariable, 0u);
    EXPECT_EQ(doc.m_ConvertTables[0].m_EntryList[1].m_nVariable, 1u);
}

}  // namespace
