// The Form Setup dialog over the form editor tests' project with action 1 of one kind, and
// the setup dialog its Advance button opens, driven by template id.
#pragma once

#include "input_dialogs_fixture.h"

class ActionDialogTest : public FormSetupTest {
protected:
    // Action 1 becomes a fresh action of the kind.
    CFormAction& Prepare(DWORD kind)
    {
        Action(1) = CFormAction();
        Action(1).m_nKind = kind;
        return Action(1);
    }
    // Opens the dialog of template id on action 1 through Advance, then confirms the Form
    // Setup dialog (or cancels it).
    void RunAdvance(int id, const std::function<void(CDialog&)>& steps, DialogDrivers more = {}, bool confirm = true)
    {
        more[id] = steps;
        nested = ById(std::move(more));
        RunDialog([&](CFormSetupDlg& dialog) {
            SelectTreeItem(dialog, 1);
            dialog.GetDlgItem(IDC_ADVANCE).Click();
            dialog.GetDlgItem(confirm ? IDOK : IDCANCEL).Click();
        });
    }
    static bool enabled(CDialog& d, int id) { return d.GetDlgItem(id).IsWindowEnabled(); }
    static bool shown(CDialog& d, int id) { return d.GetDlgItem(id).IsWindowVisible(); }
    static std::string text(CDialog& d, int id) { return d.GetDlgItem(id).GetWindowText().str(); }
    static std::vector<std::string> items(CDialog& d, int id) { return ListTexts(d.GetDlgItem(id)); }
};

// The Variable Setup dialog confirmed with the name typed over the proposed one, or as it is.
inline std::function<void(CDialog&)> NameVariable(const char* name = nullptr)
{
    return [name](CDialog& d) {
        if (name) d.GetDlgItem(1028).UserType(name);
        d.GetDlgItem(IDOK).Click();
    };
}
