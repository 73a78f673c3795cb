// A form template recorded from one project through Tools > Template > Record and inserted
// into a new project through Tools > Template > Insert brings the forms back as they were.
#include "data_dialogs_shell.h"

#include "designer/app/command_ids.h"
#include "designer/app/template_dialogs.h"
#include "designer/project/work_folder.h"

#include <filesystem>

namespace {

// The stored record of the form, under the number and place the project gave it.
std::vector<std::uint8_t> storedForm(CForm& form, DWORD id, DWORD column, DWORD row)
{
    const DWORD kept[] = {form.m_nId, form.m_nColumn, form.m_nRow};
    form.m_nId = id;
    form.m_nColumn = column;
    form.m_nRow = row;
    CMemFile file;
    CArchive ar(file, CArchive::store);
    form.Serialize(ar);
    form.m_nId = kept[0];
    form.m_nColumn = kept[1];
    form.m_nRow = kept[2];
    return file.bytes();
}

class TemplateRoundTrip : public DataDialogsShell {};

TEST_F(TemplateRoundTrip, FormsRecordedFromOneProjectAreInsertedIntoAnotherUnchanged)
{
    // An Action form and a Menu with settings of their own and no references to other objects.
    auto count = std::make_unique<CForm>(*doc);
    count->m_nId = 8;
    count->m_nRow = 8;
    count->m_nColumn = 1;
    count->m_strName = "Count";
    count->m_strTitle = "Counting";
    count->m_nEndMode = 2;
    CFormAction& shown = count->m_Actions[0];
    shown.m_nKind = ActionDisplay;
    shown.m_strCaption = "Hello";
    shown.m_nDisplayMode = 1;
    CFormAction& typed = count->m_Actions[1];
    typed.m_nKind = ActionInput;
    typed.m_strCaption = "Qty?";
    typed.m_nInputSource = 1;
    typed.m_bBound = TRUE;
    typed.m_nMinLength = 2;
    typed.m_nMaxLength = 6;
    typed.m_strInvalidLenMessage = "Too short";
    typed.m_bPrefix = TRUE;
    typed.m_strPrefix = "Q";
    doc->m_FormList.push_back(std::move(count));
    CForm& menu = *doc->m_FormList[0];
    menu.m_strTitle = "Main Menu";
    menu.m_nMenuFormat = 1;
    menu.m_astrItemPrompt[0] = "Clock";
    menu.m_anItemAction[0] = 2;
    menu.m_anItemSetting[0] = 4;
    menu.m_bPassword = TRUE;
    menu.m_strPassword = "1234";
    const auto countBytes = storedForm(*doc->m_FormList.back(), 1, 1, 1);
    const auto menuBytes = storedForm(menu, 2, 2, 1);

    std::filesystem::create_directories(TemplateFolder());
    answerNameDialogs({"Stock"});
    Command(cmd::kTemplateRecord, {{160, [&](CDialog& d) {
        ExpectTextsFit(d, "record-template");
        d.GetDlgItem(IDC_TEMPLATE_NEW).Click();
        d.GetDlgItem(IDC_PROJECT_FORMS).UserSelect(5);  // Count
        d.GetDlgItem(IDC_TEMPLATE_ADD_FORM).Click();
        d.GetDlgItem(IDC_PROJECT_FORMS).UserSelect(0);  // Main
        d.GetDlgItem(IDC_TEMPLATE_ADD_FORM).Click();
        d.GetDlgItem(IDOK).Click();
    }}});

    frame->OnCommand(cmd::kFileNew);
    ASSERT_TRUE(doc->m_FormList.empty());
    Command(cmd::kTemplateInsert, {{162, [&](CDialog& d) {
        ExpectTextsFit(d, "insert-template");
        d.GetDlgItem(IDC_TEMPLATE_LIST).UserSelect(0);
        d.GetDlgItem(IDOK).Click();
    }}});
    ASSERT_EQ(doc->m_FormList.size(), 2u);
    EXPECT_EQ(storedForm(*doc->m_FormList[0], 1, 1, 1), countBytes);
    EXPECT_EQ(storedForm(*doc->m_FormList[1], 2, 2, 1), menuBytes);
    EXPECT_EQ(doc->m_FormList[1]->m_nId, 2u);
    EXPECT_EQ(doc->m_FormList[1]->m_nColumn, 2u);
}

}  // namespace
