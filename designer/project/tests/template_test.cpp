// Template files: write and read, recognising and listing them, and the import of their
// forms into a project.
#include "action_bytes.h"
#include "project_bytes.h"
#include "scripted_prompts.h"
#include "designer/project/document.h"
#include "designer/project/file_version.h"
#include "designer/project/messages.h"
#include "designer/project/template_file.h"

#include <gtest/gtest.h>

namespace {

// Checks template files from both ends: the bytes written to disk and the forms an import puts
// into a project. The fixture gives each test a fresh folder, scripted prompts and an empty
// document wired to those prompts, so refusals show up as recorded messages. Tests build forms
// full of references, write them with writeTemplate, then read the file back directly or through
// ImportTemplate. The file version is a global shared by the tests, so those that change it put
// the current version back.
class Templates : public ::testing::Test {
protected:
    Templates() : folder("templates") { doc.SetPrompts(&prompts); }

    // Gives every kind of reference a nonzero value (menu targets, Esc form, file list, lookup
    // file, a tag), so that a reference the import fails to clear shows up in the comparison.
    std::unique_ptr<CForm> menuPointingElsewhere(DWORD id)
    {
        auto form = std::make_unique<CForm>(doc);
        form->m_nId = id;
        form->m_nKind = MenuForm;
        form->m_strName = "Menu";
        form->m_anItemTarget.fill(7);
        form->m_nEscForm = 8;
        form->m_DMFileList = {2};
        form->m_Actions[0].m_nLookupFile = 3;
        form->m_Actions[0].m_abLookupKey[1] = TRUE;
        form->m_Actions[0].m_pTagList = std::vector<CRFTagItem>{{0, 0, "A", 0}, {0, 1, "", 2}};
        return form;
    }

    // The archive is declared after the file, so it is destroyed first; both are gone by the time
    // the caller opens the returned path.
    std::string writeTemplate(const std::string& name, const FormList& forms)
    {
        std::string path = TemplatePath(folder.path(), CString(name));
        CFile file;
        EXPECT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
        CArchive ar(file, CArchive::store);
        WriteTemplate(ar, forms);
        return path;
    }

    TempFolder folder;
    ScriptedPrompts prompts;
    CDravikDoc doc;
};

TEST_F(Templates, WrittenTemplateStartsWithTagAndVersionAndReadsBack)
{
    FormList forms;
    forms.push_back(menuPointingElsewhere(1));
    forms.push_back(menuPointingElsewhere(2));
    std::string path = writeTemplate("Template1", forms);
    auto bytes = ReadFileBytes(path);
    Bytes head;
    head.str("\x02TEMPLATE\x02").u32(1).u32(0).u32(3).u32(0).u32(2);
    EXPECT_TRUE(std::equal(head.v.begin(), head.v.end(), bytes.begin()));
    EXPECT_TRUE(IsTemplateFile(path));

    CMemFile memory(bytes);
    CArchive ar(memory, CArchive::load);
    FormList back;
    g_FileVersion = {1, 0, 1, 0};
    ASSERT_TRUE(ReadTemplate(ar, doc, back, prompts));
    EXPECT_EQ(g_FileVersion, (FileVersion{1, 0, 1, 0}));
    g_FileVersion = kCurrentFileVersion;
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1]->m_anItemTarget[0], 7u);  // a template holds what was recorded
}

TEST_F(Templates, RecognisingAndListingTemplateFiles)
{
    writeTemplate("Template1", {});
    writeTemplate("Template2", {});
    // Has a template's extension but not the tag at its start, so the listing must look at the
    // content too.
    WriteFileBytes(folder / "Notes.ate", {'x', 0x0A, 0x02, 'T', 'E', 'M'});
    // The reverse case: a valid template's bytes under another extension, which the listing must
    // leave out.
    WriteFileBytes(folder / "Other.txt", ReadFileBytes(TemplatePath(folder.path(), "Template1")));
    EXPECT_FALSE(IsTemplateFile(folder / "Notes.ate"));
    EXPECT_EQ(ListTemplateNames(folder.path()), (std::vector<CString>{"Template1", "Template2"}));
    EXPECT_EQ(ProposeTemplateName(folder.path()), "Template3");
}

// The project holds ids 1 and 3 on rows 1 and 3, so row 2 is the first free one. The three
// imported forms take the unused ids 2, 4 and 5 in turn, whatever ids they had in the template,
// and fill columns 1 to 3 of that row.
TEST_F(Templates, ImportFillsTheFirstFreeRowWithFreshIdsAndNoReferences)
{
    for (DWORD id : {1u, 3u}) {
        auto form = std::make_unique<CForm>(doc);
        form->m_nId = id;
        form->m_nRow = id;  // rows 1 and 3
        doc.m_FormList.push_back(std::move(form));
    }
    FormList forms;
    for (DWORD id : {1u, 2u, 3u}) forms.push_back(menuPointingElsewhere(id));
    std::string path = writeTemplate("Three", forms);
    doc.ImportTemplate(CString(path));
    ASSERT_EQ(doc.m_FormList.size(), 5u);
    EXPECT_FALSE(doc.IsModified());
    const DWORD expectedIds[] = {2, 4, 5};
    for (int i = 0; i < 3; ++i) {
        // Imported forms are appended, so they start at index 2, after the two the project had.
        const CForm& form = *doc.m_FormList[2 + i];
        EXPECT_EQ(form.m_nId, expectedIds[i]);
        EXPECT_EQ(form.m_nRow, 2u);
        EXPECT_EQ(form.m_nColumn, static_cast<DWORD>(i + 1));
        EXPECT_EQ(form.m_anItemTarget, (std::array<DWORD, 10>{}));
        EXPECT_EQ(form.m_nEscForm, 0u);
        EXPECT_TRUE(form.m_DMFileList.empty());
        EXPECT_EQ(form.m_Actions[0].m_nLookupFile, 0u);
        EXPECT_EQ(form.m_Actions[0].m_abLookupKey[1], TRUE);  // flags keep their template values
        // Of the two tags set up by the helper, only the first survives the import.
        EXPECT_EQ(*form.m_Actions[0].m_pTagList, (std::vector<CRFTagItem>{{0, 0, "A", 0}}));
    }
}

TEST_F(Templates, RefusedTemplatesAddNothing)
{
    Bytes newer;
    newer.str("\x02TEMPLATE\x02").u32(1).u32(0).u32(4).u32(0).u32(0);
    Bytes wrongTag;
    // Only the last letter of the tag is wrong; version and count are valid, so the tag alone must
    // cause the refusal.
    wrongTag.str("\x02TEMPLATF\x02").u32(1).u32(0).u32(3).u32(0).u32(0);
    Bytes truncated;
    // The count promises one form, but the data ends after a single number of it.
    truncated.str("\x02TEMPLATE\x02").u32(1).u32(0).u32(3).u32(0).u32(1).u32(5);
    struct Case {
        Bytes bytes;
        std::string message;
    };
    const Case cases[] = {
        {newer, NewerVersionMessage({1, 0, 4, 0}).str()},
        {wrongTag, msg::kUnknownTemplate},
        {truncated, msg::kUnknownTemplate},
    };
    for (const auto& c : cases) {
        prompts.messages.clear();
        WriteFileBytes(folder / "Bad.ate", c.bytes.v);
        // A value that neither the files nor the other tests use: a refused import must put it
        // back as well.
        g_FileVersion = {1, 0, 2, 0};
        doc.ImportTemplate(CString(folder / "Bad.ate"));
        EXPECT_TRUE(doc.m_FormList.empty());
        EXPECT_EQ(prompts.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(g_FileVersion, (FileVersion{1, 0, 2, 0}));
    }
    g_FileVersion = kCurrentFileVersion;
    prompts.messages.clear();
    // Unlike a damaged file, one that does not exist is passed over without a message.
    doc.ImportTemplate(CString(folder / "Missing.ate"));
    EXPECT_TRUE(prompts.messages.empty());
}

}  // namespace
