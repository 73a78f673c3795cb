// Record Template and Insert Template through their dialogs: the proposed name, the
// missing-selection messages, recording copies, deleting a template, inserting its forms
// into the project, the tree and the modified flag.
#include "shell_fixture.h"

#include "designer/app/app_messages.h"
#include "designer/app/command_ids.h"
#include "designer/app/new_object_dialogs.h"
#include "designer/app/preview_button.h"
#include "designer/app/template_dialogs.h"
#include "designer/project/work_folder.h"

#include <fstream>

namespace {

// Drives the Record Template and Insert Template dialogs through the main window's commands and
// checks the result in the dialogs, the template files and the project. SetUp opens the fixture
// project in a shown frame. runWith then swaps in a script for one dialog, sends the command and
// puts the earlier hook back. Tests that need existing templates write them to disk first, and
// readBack loads recorded ones from there. Values seen inside a dialog are carried out in local
// variables and mostly checked after runWith returns.
class ShellTemplates : public ShellTest {
protected:
    void SetUp() override
    {
        // Must come first: it creates doc and the fixture project that the lines below use.
        ShellTest::SetUp();
        std::filesystem::create_directories(TemplateFolder());
        OpenFrame();
        ASSERT_EQ(doc->OnOpenDocument(CString(fixturePath())), 1);
    }
    // Runs a command whose dialog (by template id) the script drives; name dialogs are
    // answered from answerNameDialogs as usual.
    void runWith(int command, int dialogId, const std::function<void(CDialog&)>& drive)
    {
        // SetModalHook returns the hook it replaces; setting an empty one is the way to get hold
        // of the name dialog answers from the base fixture.
        auto names = CDialog::SetModalHook({});
        // A name dialog opened from inside the driven dialog comes through this same hook and is
        // passed on to names. The captures are by reference, so the hook must be replaced before
        // this function returns.
        CDialog::SetModalHook([&](CDialog& dialog) {
            if (dialog.Template().id == dialogId) drive(dialog);
            else names(dialog);
        });
        frame->OnCommand(command);
        CDialog::SetModalHook(names);
    }
    // The forms are read against doc but belong to the returned list. EXPECT is used because
    // ASSERT cannot return from a function with a result.
    FormList readBack(const std::string& name)
    {
        FormList forms;
        CFile file;
        EXPECT_TRUE(file.Open(TemplatePath(TemplateFolder(), CString(name)), CFile::modeRead));
        CArchive ar(file, CArchive::load);
        EXPECT_TRUE(ReadTemplate(ar, *doc, forms, *static_cast<DocumentPrompts*>(&silent)));
        return forms;
    }
    SilentDocumentPrompts silent;
};

TEST_F(ShellTemplates, RecordProposesTheNextNameAndStoresCopiesOfTheChosenForms)
{
    for (const char* name : {"Template1", "Template2"}) {
        // A template without forms is still a valid one and has to be listed.
        FormList none;
        std::ofstream(TemplatePath(TemplateFolder(), name)).close();
        CFile file;
        ASSERT_TRUE(file.Open(TemplatePath(TemplateFolder(), name), CFile::modeCreate | CFile::modeWrite));
        // Declared after file, so it is destroyed before it, while the file is still open.
        CArchive ar(file, CArchive::store);
        WriteTemplate(ar, none);
    }
    // Lies among the templates but was not written by WriteTemplate; the list checked below must
    // leave it out.
    std::ofstream(TemplateFolder() + "/NotOne.ate") << "plain text";

    answerNameDialogs({"Mine"});
    std::vector<std::string> listed;
    runWith(cmd::kTemplateRecord, 160, [&](CDialog& d) {
        for (int i = 0; i < d.GetDlgItem(IDC_TEMPLATE_LIST).GetCount(); ++i)
            listed.push_back(d.GetDlgItem(IDC_TEMPLATE_LIST).GetText(i).str());
        EXPECT_EQ(d.GetDlgItem(IDC_PROJECT_FORMS).GetItemText(1, 1), "Action Form");
        // With neither a form nor a template chosen, the missing form is reported; the missing
        // template is reported only at the next Add, once a form is selected.
        d.GetDlgItem(IDC_TEMPLATE_ADD_FORM).Click();       // nothing chosen
        d.GetDlgItem(IDC_PROJECT_FORMS).UserSelect(1);     // the first "Scan"
        d.GetDlgItem(IDC_TEMPLATE_ADD_FORM).Click();       // no template chosen
        d.GetDlgItem(IDC_TEMPLATE_NEW).Click();            // "Mine", selected at once
        d.GetDlgItem(IDC_TEMPLATE_ADD_FORM).Click();
        // The same form may be added twice. Two copies of "Scan", less the one removed, plus
        // "Main" give the count of 2 below.
        d.GetDlgItem(IDC_TEMPLATE_ADD_FORM).Click();
        d.GetDlgItem(IDC_TEMPLATE_REMOVE_FORM).Click();    // nothing chosen
        d.GetDlgItem(IDC_TEMPLATE_FORMS).UserSelect(0);
        d.GetDlgItem(IDC_TEMPLATE_REMOVE_FORM).Click();
        d.GetDlgItem(IDC_PROJECT_FORMS).UserSelect(0);     // "Main"
        d.GetDlgItem(IDC_TEMPLATE_ADD_FORM).Click();
        EXPECT_EQ(d.GetDlgItem(IDC_TEMPLATE_FORMS).GetCount(), 2);
        d.GetDlgItem(IDOK).Click();
    });
    // Collected before New was clicked, so "Mine" is not among them.
    EXPECT_EQ(listed, (std::vector<std::string>{"Template1", "Template2"}));
    // Template1 and Template2 are taken, which makes 3 the next number.
    EXPECT_EQ(proposedNames, std::vector<std::string>{"Template3"});
    EXPECT_EQ(boxes->texts, (std::vector<std::string>{app_msg::kNoFormToAdd, app_msg::kNoTemplateToAddIn,
                                                      app_msg::kNoFormToRemove}));
    FormList stored = readBack("Mine");
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0]->m_strName, "Scan");
    // Form 2 points to form 3 in the project, so a plain copy would hold 3 here.
    EXPECT_EQ(stored[0]->m_anItemTarget[0], 0u) << "no references into this project";
    EXPECT_EQ(stored[1]->m_strName, "Main");
    // Recording writes to the template file and leaves the project unchanged.
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(ShellTemplates, MinusDeletesTheTemplateFileAndBadNamesAreRefused)
{
    // One answer for each click on New, in order: the first is accepted, the other two are refused
    // with one message each.
    answerNameDialogs({"Gone", "../Escape", ""});
    runWith(cmd::kTemplateRecord, 160, [&](CDialog& d) {
        d.GetDlgItem(IDC_TEMPLATE_NEW).Click();
        EXPECT_TRUE(std::filesystem::exists(TemplatePath(TemplateFolder(), "Gone")));
        // Nothing is selected first: the new template is already the selected one.
        d.GetDlgItem(IDC_TEMPLATE_DELETE).Click();
        EXPECT_FALSE(std::filesystem::exists(TemplatePath(TemplateFolder(), "Gone")));
        EXPECT_EQ(d.GetDlgItem(IDC_TEMPLATE_LIST).GetCount(), 0);
        d.GetDlgItem(IDC_TEMPLATE_NEW).Click();
        d.GetDlgItem(IDC_TEMPLATE_NEW).Click();
        EXPECT_EQ(d.GetDlgItem(IDC_TEMPLATE_LIST).GetCount(), 0);
        d.GetDlgItem(IDOK).Click();
    });
    // Looks outside the template folder, where the "../" would lead if the name were joined to the
    // path unchecked.
    EXPECT_FALSE(std::filesystem::exists(WorkFolder() + "/Escape.ate"));
    EXPECT_EQ(boxes->texts, (std::vector<std::string>{app_msg::kBadTemplateName, app_msg::kBadTemplateName}));
}

TEST_F(ShellTemplates, PlusAsksBeforeReplacingATemplateOfTheSameName)
{
    answerNameDialogs({"Mine", "Mine", "Mine"});
    // Three names need only two answers, because the first "Mine" replaces nothing and asks no
    // question.
    boxes->answers = {IDNO, IDYES};
    runWith(cmd::kTemplateRecord, 160, [&](CDialog& d) {
        d.GetDlgItem(IDC_TEMPLATE_NEW).Click();
        d.GetDlgItem(IDC_PROJECT_FORMS).UserSelect(0);
        d.GetDlgItem(IDC_TEMPLATE_ADD_FORM).Click();
        d.GetDlgItem(IDC_TEMPLATE_NEW).Click();  // No: the recorded form stays
        EXPECT_EQ(d.GetDlgItem(IDC_TEMPLATE_FORMS).GetCount(), 1);
        // Read while the dialog is still open: an added form is on disk before OK is clicked.
        EXPECT_EQ(readBack("Mine").size(), 1u);
        d.GetDlgItem(IDC_TEMPLATE_NEW).Click();  // Yes: emptied
        EXPECT_EQ(d.GetDlgItem(IDC_TEMPLATE_FORMS).GetCount(), 0);
        // Replacing keeps the one entry and does not list the name twice.
        EXPECT_EQ(d.GetDlgItem(IDC_TEMPLATE_LIST).GetCount(), 1);
        d.GetDlgItem(IDOK).Click();
    });
    CString question;
    question.Format(app_msg::kReplaceTemplateFormat, "Mine");
    EXPECT_EQ(boxes->texts, (std::vector<std::string>{question.str(), question.str()}));
    // The mask leaves only the button set, so an icon or default button in the type does not
    // matter.
    EXPECT_EQ(boxes->requests.at(0).type & MB_TYPEMASK, MB_YESNO);
    // Shows that Yes emptied the file too, not just the list in the dialog.
    EXPECT_TRUE(readBack("Mine").empty());
}

TEST_F(ShellTemplates, InsertAddsTheFormsToProjectAndTreeAndMarksTheProjectModified)
{
    FormList three;
    for (DWORD kind : {MenuForm, ActionForm, DMForm}) {
        // No id or row is set here; inserting has to assign them.
        three.push_back(std::make_unique<CForm>(*doc));
        three.back()->m_nKind = kind;
        three.back()->m_strName = "T";
    }
    {
        // The enclosing block closes the archive and the file before Insert reads them.
        CFile file;
        ASSERT_TRUE(file.Open(TemplatePath(TemplateFolder(), "Three"), CFile::modeCreate | CFile::modeWrite));
        CArchive ar(file, CArchive::store);
        WriteTemplate(ar, three);
    }
    bool stayedOpen = false;
    std::vector<std::string> formsListed;
    runWith(cmd::kTemplateInsert, 162, [&](CDialog& d) {
        d.GetDlgItem(IDOK).Click();  // nothing chosen
        // Noted inside the script, because the dialog has ended by the time runWith returns.
        stayedOpen = d.IsRunning();
        d.GetDlgItem(IDC_TEMPLATE_LIST).UserSelect(0);
        for (int i = 0; i < d.GetDlgItem(IDC_TEMPLATE_FORMS).GetCount(); ++i)
            formsListed.push_back(d.GetDlgItem(IDC_TEMPLATE_FORMS).GetText(i).str());
        d.GetDlgItem(IDOK).Click();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(boxes->texts, std::vector<std::string>{app_msg::kNoTemplateToInsert});
    EXPECT_EQ(formsListed, (std::vector<std::string>{"T", "T", "T"}));
    // Five fixture forms and three inserted ones; the check also guards the indexes 5 to 7 used
    // below.
    ASSERT_EQ(doc->m_FormList.size(), 8u);
    // Fixture rows 1, 2, 3, 5, 6: the template goes into row 4 with ids 5, 7, 8.
    EXPECT_EQ(doc->m_FormList[5]->m_nRow, 4u);
    EXPECT_EQ(doc->m_FormList[5]->m_nId, 5u);
    EXPECT_EQ(doc->m_FormList[7]->m_nId, 8u);
    // The index skips the fixture's own forms of the group: "Main" here, the two "Scan" forms in
    // the next line, then "Browse".
    EXPECT_EQ(child(CBracketFrame::MenuFormGroup, 1)->text(0).toStdString(), "T");
    EXPECT_EQ(child(CBracketFrame::ActionFormGroup, 2)->text(0).toStdString(), "T");
    EXPECT_EQ(child(CBracketFrame::DMFormGroup, 1)->text(0).toStdString(), "T");
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(ShellTemplates, PreviewButtonsShowThePictureAndTheChosenForm)
{
    {
        FormList one;
        one.push_back(std::make_unique<CForm>(*doc));
        one.back()->m_nKind = DMForm;
        CFile file;
        ASSERT_TRUE(file.Open(TemplatePath(TemplateFolder(), "One"), CFile::modeCreate | CFile::modeWrite));
        CArchive ar(file, CArchive::store);
        WriteTemplate(ar, one);
    }
    int pictureMode = -1;
    // Null until the script sets it, so the comparison below fails if the dialog never came up.
    const CForm* recordShows = nullptr;
    runWith(cmd::kTemplateRecord, 160, [&](CDialog& d) {
        // The cast is unchecked, so the control must really have been created as a CPreviewButton.
        pictureMode = static_cast<CPreviewButton*>(d.GetDlgItem(IDC_TEMPLATE_PICTURE).widget())->Mode();
        d.GetDlgItem(IDC_PROJECT_FORMS).UserSelect(3);
        recordShows = static_cast<CPreviewButton*>(d.GetDlgItem(IDC_FORM_PREVIEW).widget())->Form();
        d.EndDialog(IDOK);
    });
    EXPECT_EQ(pictureMode, CPreviewButton::ShowBitmap);
    // Compared by address: the button shows the project's own form, not a copy.
    EXPECT_EQ(recordShows, doc->m_FormList[3].get());

    // The title is copied out as text, so the check does not depend on the shown form outliving
    // the dialog.
    CString insertShows;
    runWith(cmd::kTemplateInsert, 162, [&](CDialog& d) {
        // The template has to be chosen first, since that fills the list of forms.
        d.GetDlgItem(IDC_TEMPLATE_LIST).UserSelect(0);
        d.GetDlgItem(IDC_TEMPLATE_FORMS).UserSelect(0);
        // The template's forms arrive rendered for the button.
        if (const CForm* shown = static_cast<CPreviewButton*>(d.GetDlgItem(IDC_FORM_PREVIEW).widget())->Form())
            insertShows = shown->m_TitleLine.m_strText;
        d.EndDialog(IDCANCEL);
    });
    // The template's form was given only a kind, so this title comes from rendering it; an empty
    // text would mean that no form was shown.
    EXPECT_EQ(insertShows, "    Data Manager");
}

}  // namespace
