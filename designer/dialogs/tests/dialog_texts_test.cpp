// Every dialog and reader page of the designer shows each text of its control table whole at
// the dialog font: the texts of hidden controls too, since some state of the dialog shows them.
// Their pictures are named "all-" and the dialog, beside those of the tests of each dialog.
#include "designer/app/about_dialog.h"
#include "designer/app/build_output_window.h"
#include "designer/app/connect_setup_dlg.h"
#include "designer/app/file_transmission_dlg.h"
#include "designer/app/new_object_dialogs.h"
#include "designer/app/template_dialogs.h"
#include "designer/commands/link_library.h"
#include "designer/dialogs/convert_data_dlg.h"
#include "designer/dialogs/convert_entry_dlg.h"
#include "designer/dialogs/convert_table_dlg.h"
#include "designer/dialogs/data_file_setup_dlg.h"
#include "designer/dialogs/data_magic_setup_dlg.h"
#include "designer/dialogs/data_manager_dlg.h"
#include "designer/dialogs/data_verify_dlg.h"
#include "designer/dialogs/error_indication_dlg.h"
#include "designer/dialogs/field_input_setup_dlg.h"
#include "designer/dialogs/import_dlg.h"
#include "designer/dialogs/initial_setting_dlg.h"
#include "designer/dialogs/input_data_magic_dlg.h"
#include "designer/dialogs/input_setup_dlg.h"
#include "designer/dialogs/key_define_dlg.h"
#include "designer/dialogs/lookup_advance_dlg.h"
#include "designer/dialogs/menu_setup_dlg.h"
#include "designer/dialogs/operand_setup_dlg.h"
#include "designer/dialogs/option_menu_setup_dlg.h"
#include "designer/dialogs/password_setting_dlg.h"
#include "designer/dialogs/reader/ccd_pages.h"
#include "designer/dialogs/reader/imager_pages.h"
#include "designer/dialogs/reader/startup_dlg.h"
#include "designer/dialogs/record_field_setup_dlg.h"
#include "designer/dialogs/record_setup_dlg.h"
#include "designer/dialogs/rf_tag_calling_dlg.h"
#include "designer/dialogs/transmission_form_dlg.h"
#include "designer/dialogs/value_compare_dlg.h"
#include "designer/dialogs/variable_setup_dlg.h"
#include "designer/dialogs/variable_table_dlg.h"
#include "designer/project/document_prompts.h"
#include "dialog_fixture.h"
#include "platform/ui/tests/clipped_texts.h"

#include <array>
#include <deque>

namespace {

using testing::IsEmpty;

// A link library with no terminal behind it: the link dialogs only list ports here.
class NoLinkLibrary : public LinkLibrary {
public:
    // Every answer is zero or empty, so the link dialogs see the same on a machine with a terminal
    // plugged in as on one without.
    int UsbDeviceCount() override { return 0; }
    int UsbDeviceNameLength() override { return 0; }
    std::string UsbDeviceName(int) override { return {}; }
    Handle LinkOpen(int, int, int) override { return 0; }
    int LinkLastError() override { return 0; }
    void AttachNotifyWindow(Handle) override {}
    int GetDeviceInfo(Handle, std::string&) override { return 0; }
    int MakeFolder(Handle, const std::string&) override { return 0; }
    int PutFile(Handle, const std::string&, const std::string&) override { return 0; }
    int SendFile(Handle, const std::string&, const std::string&, int, int) override { return 0; }
    int ReceiveFile(Handle, const std::string&, const std::string&) override { return 0; }
    void DetachNotifyWindow(Handle) override {}
    void LinkClose(Handle) override {}
};

// The fixture project grown by a form of every kind, whose Action form holds an action of
// every kind at the two-digit numbers the tree labels longest.
class EveryDialog : public FormSetupTest {
protected:
    EveryDialog()
    {
        // Kind k goes to action 10 + k, which is index 9 + k. Action does no range check, so a new
        // action kind needs 10 + kLastActionKind to stay within m_Actions.
        for (DWORD kind = ActionNone; kind <= kLastActionKind; ++kind) Action(static_cast<int>(10 + kind)).m_nKind = kind;
        for (DWORD kind = MenuForm; kind <= kLastFormKind; ++kind) {
            auto added = std::make_unique<CForm>(doc);
            // Starting above 10 keeps these ids clear of forms 1 and 2 of the base fixture.
            added->m_nId = 10 + kind;
            added->m_nKind = kind;
            added->m_strName.Format("Form%u", kind);
            doc.m_FormList.push_back(std::move(added));
        }
        // The base project has no entry in m_DataMagicList, and the test opens a setup dialog over
        // its first one.
        auto rules = std::make_unique<CDataMagic>();
        rules->m_nId = 1;
        rules->m_strCaption = "Rules";
        doc.m_DataMagicList.push_back(std::move(rules));
    }

    // Gives the first form of that kind. If there is none it falls back to the edited form, so the
    // reference is valid in either case.
    CForm& FormOfKind(DWORD kind)
    {
        for (auto& each : doc.m_FormList)
            if (each->m_nKind == kind) return *each;
        return *form;
    }

    // Opens the dialog as its callers do, checks its texts (but those of the skipped controls,
    // which list what the system has), then cancels it; the dialogs it opens in turn are
    // cancelled unchecked.
    void ExpectWhole(CDialog& dialog, const std::string& name, std::vector<int> skipped = {})
    {
        // The hook also receives the dialogs this one opens; comparing addresses keeps the check
        // to the one asked for.
        auto previous = CDialog::SetModalHook([&](CDialog& running) {
            if (&running == &dialog) {
                // Noted from inside the hook, so a dialog that never came up is missing from the
                // count at the end of the test.
                checked.push_back(name);
                std::vector<QWidget*> skip;
                // The ids become widgets here, while the dialog is open.
                for (int id : skipped) skip.push_back(dialog.GetDlgItem(id).widget());
                EXPECT_THAT(ClippedTexts(dialog.GetWindow(), "all-" + name, skip, ControlsChecked::All), IsEmpty());
            }
            running.EndDialog(IDCANCEL);
        });
        dialog.DoModal();
        // The hook refers to this call's dialog, name and skip list, so it must be replaced before
        // returning.
        CDialog::SetModalHook(std::move(previous));
    }

    std::vector<std::string> checked;
};

// Opens the dialogs one after another, each in its own block so that it is destroyed before the
// next is built. Since each is cancelled, they can share one project, one working copy and one
// action. A dialog added here also needs the count at the end raised.
TEST_F(EveryDialog, ShowsEveryTextOfItsControlsWhole)
{
    NoLinkLibrary link;
    SilentDocumentPrompts prompts;
    // This dialog is never run. It only supplies the working copy that the action dialogs and the
    // convert table take, and it has to outlive them because working is a reference into it.
    CFormSetupDlg owner(*form, doc);
    CFormWorkingCopy& working = owner.WorkingCopy();
    CFormAction action;
    // File 1 is "Lookup1", so the dialogs that look up the action's file find one in the project.
    action.m_nInputFile = 1;
    action.m_nLookupFile = 1;
    CVariableItem variable;
    variable.m_strName = "m_Var3";
    CConvertEntry entry;
    CIndication indication = DefaultIndication();
    // Position 2 is file 3, "Both", which serves lookup and record alike.
    const CDataFile& dataFile = *doc.m_DataFileList[2];

    // The designer's windows and the data object dialogs.
    { CAboutDlg d; ExpectWhole(d, "about"); }
    { CConnectSetupDlg d("COM1", 1, link); ExpectWhole(d, "connect-setup"); }
    { CFileTransmissionDlg d(doc, link); ExpectWhole(d, "file-transmission"); }
    { CNewFormDlg d; ExpectWhole(d, "new-form"); }
    { CNewObjectDlg d("Form1"); ExpectWhole(d, "new-object"); }
    { CNewTemplateDlg d("Template1"); ExpectWhole(d, "new-template"); }
    { CRecordTemplateDlg d(doc, prompts); ExpectWhole(d, "record-template"); }
    { CInsertTemplateDlg d(doc, prompts); ExpectWhole(d, "insert-template"); }
    { CConvertTableDlg d(working); ExpectWhole(d, "convert-table"); }
    { CConvertEntryDlg d(entry, doc.m_VariableList); ExpectWhole(d, "convert-entry"); }
    { CDataFileSetupDlg d(*doc.m_DataFileList[0], doc); ExpectWhole(d, "data-file-setup"); }
    { CDataMagicSetupDlg d(*doc.m_DataMagicList[0], doc); ExpectWhole(d, "rodu-duvor-setup"); }
    { CVariableTableDlg d(doc); ExpectWhole(d, "variable-table"); }
    { CVariableSetupDlg d(variable, doc.m_VariableList); ExpectWhole(d, "variable-setup"); }
    { CErrorIndicationDlg d(indication); ExpectWhole(d, "error-indication"); }
    { CKeyDefineDlg d(0); ExpectWhole(d, "key-define"); }

    // The form editors.
    { CFormSetupDlg d(*form, doc); ExpectWhole(d, "form-setup"); }
    { CMenuSetupDlg d(FormOfKind(MenuForm), doc); ExpectWhole(d, "menu-setup"); }
    { CTransmissionFormDlg d(FormOfKind(TransForm), doc); ExpectWhole(d, "transmission-form"); }
    { CDataManagerDlg d(FormOfKind(DMForm), doc); ExpectWhole(d, "data-manager"); }
    { COptionMenuSetupDlg d(FormOfKind(OptionMenuForm), doc); ExpectWhole(d, "option-menu-setup"); }
    { CPasswordSettingDlg d("", 0, 0, 0, 0, doc); ExpectWhole(d, "password-setting"); }

    // The action setup dialogs, over the Form Setup dialog's working copy.
    { CInputSetupDlg d(action, variable, working); ExpectWhole(d, "input-setup"); }
    { CFieldInputSetupDlg d(action, working); ExpectWhole(d, "field-input-setup"); }
    { CInitialSettingDlg d(action, working); ExpectWhole(d, "initial-setting"); }
    { CInputDataMagicDlg d(action, doc); ExpectWhole(d, "input-rodu-duvor-setup"); }
    { CLookupAdvanceDlg d(action, working); ExpectWhole(d, "lookup-advance-setup"); }
    { COperandSetupDlg d(action, working); ExpectWhole(d, "operand-setup"); }
    { CDataVerifyDlg d(action, working); ExpectWhole(d, "data-verify"); }
    { CRecordSetupDlg d(dataFile, action, working); ExpectWhole(d, "record-setup"); }
    { CRecordFieldSetupDlg d(dataFile, action, working); ExpectWhole(d, "record-field-setup"); }
    { CValueCompareDlg d(action, working); ExpectWhole(d, "value-compare"); }
    { CRFTagCallingSetupDlg d(action, working); ExpectWhole(d, "rf-tag-calling-setup"); }
    { CImportDlg d(action, working); ExpectWhole(d, "import"); }
    { CConvertDataDlg d(action, working); ExpectWhole(d, "convert-data"); }

    // Startup and every page of both reader sheets.
    { CStartupDlg d(doc); ExpectWhole(d, "startup", {IDC_FONT_FACE}); }
    // Copied out of the temporary settings, which are gone after this line. The pages work on
    // these bytes through a span, so both blocks have to last as long as the pages.
    auto block1D = Reader1DSettings{}.m_Bytes;
    auto block2D = Reader2DSettings{}.m_Bytes;
    // Both reader sheets go through the same steps; the prefix keeps their names apart, as in
    // "ccd-0" and "imager-0".
    for (auto [rows, block, prefix] : {std::tuple{CcdReaderPages(), std::span<BYTE>(block1D), "ccd-"},
                                       std::tuple{ImagerReaderPages(), std::span<BYTE>(block2D), "imager-"}}) {
        // The sheet is given the address of each page. A deque doesn't move its elements when it
        // grows at the end, whereas a vector could and would leave the sheet with dead pointers.
        // Declared before the sheet, the pages are also destroyed after it.
        std::deque<CReaderPage> pages;
        CPropertySheet sheet;
        // Pages go in by table order, so page number n on the sheet is row n of the table.
        for (const ReaderPageRow& row : rows) sheet.AddPage(&pages.emplace_back(row, block));
        // One modal run serves all pages: the hook steps through them and closes the sheet after
        // the last. It doesn't compare addresses, as the sheet is the dialog run here.
        auto previous = CDialog::SetModalHook([&](CDialog&) {
            for (int page = 0; page < sheet.GetPageCount(); ++page) {
                // Each page is brought to the front before it is measured, so its window is asked
                // for only once it is the active one.
                ASSERT_TRUE(sheet.SetActivePage(page));
                const std::string name = prefix + std::to_string(page);
                checked.push_back(name);
                EXPECT_THAT(ClippedTexts(sheet.GetPage(page)->GetWindow(), "all-" + name, {}, ControlsChecked::All),
                            IsEmpty());
            }
            sheet.EndDialog(IDCANCEL);
        });
        sheet.DoModal();
        // The hook refers to this turn's sheet and prefix, so it is put back before the next turn
        // builds its own.
        CDialog::SetModalHook(std::move(previous));
    }

    // The modeless Build output window.
    CBuildOutputWnd build;
    // Create returns at once instead of running a modal loop, so the window is checked right here
    // without a hook.
    ASSERT_TRUE(build.Create());
    checked.push_back("build-output");
    EXPECT_THAT(ClippedTexts(build.GetWindow(), "all-build-output", {}, ControlsChecked::All), IsEmpty());
    // No EndDialog closes this window, so it is destroyed by hand.
    build.DestroyWindow();

    // 36 dialogs went through ExpectWhole: 16 windows and data object dialogs, 6 form editors, 13
    // action dialogs and Startup. The reader pages add one each and the Build output window the
    // last 1. A dialog that failed to open would make the total fall short.
    EXPECT_EQ(checked.size(), 36u + CcdReaderPages().size() + ImagerReaderPages().size() + 1);
    // The text after << is evaluated only when the check fails, so front() isn't called on an
    // empty list.
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
}

}  // namespace
