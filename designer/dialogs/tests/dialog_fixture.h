// A small project for the form editor tests, and the steps that drive a running dialog
// by control id.
#pragma once

#include "designer/dialogs/form_setup_dlg.h"
#include "platform/ui/message_box_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Forms "Main" (id 1, the one edited) and "Second" (id 2); data files "Lookup1" (id 1,
// Lookup Only, fields Code, -, Qty), "Rec" (id 2, Record Only) and "Both" (id 3, Lookup &
// Record); variables 1 v1, 2 v2, 4 v4.
class FormSetupTest : public testing::Test {
protected:
    FormSetupTest();

    // Runs the dialog over the edited form; steps drive it while it is open. The dialogs it
    // opens in turn are driven by nested (by default they are confirmed as they are).
    int RunDialog(const std::function<void(CFormSetupDlg&)>& steps);
    std::function<void(CDialog&)> nested = [](CDialog& dialog) { dialog.GetDlgItem(IDOK).Click(); };

    CFormAction& Action(int number) { return form->m_Actions[static_cast<size_t>(number - 1)]; }
    std::vector<DWORD> VariableIds() const;

    CDravikDoc doc;
    CForm* form = nullptr;
    platform::ui::ScriptedMessageBoxes boxes;
};

// Selects the tree item: 0 "Setting", n action n.
void SelectTreeItem(CFormSetupDlg& dialog, int item);
CString TreeLabel(CFormSetupDlg& dialog, int item);
CString RowLabel(CFormSetupDlg& dialog, int row);
CDlgItem RowList(CFormSetupDlg& dialog, int row);
std::vector<std::string> ListTexts(const CDlgItem& list);
// Focus leaving or entering an edit, as when the user tabs away or clicks into it.
void SendFocusOut(CFormSetupDlg& dialog, int id);
void SendFocusIn(CFormSetupDlg& dialog, int id);
