// The Form Setup dialog with an Input action 1 into variable v2, and the dialogs its
// Advance button opens driven by template id.
#pragma once

#include "dialog_fixture.h"

#include <QWidget>

#include <functional>
#include <map>

using DialogDrivers = std::map<int, std::function<void(CDialog&)>>;

// Drives the dialogs the Form Setup dialog opens by template id; others are cancelled.
inline std::function<void(CDialog&)> ById(DialogDrivers drivers)
{
    return [drivers = std::move(drivers)](CDialog& dialog) {
        const auto driver = drivers.find(dialog.Template().id);
        if (driver != drivers.end()) driver->second(dialog);
        if (!dialog.HasEnded()) dialog.EndDialog(IDCANCEL);
    };
}

class InputSetupTest : public FormSetupTest {
protected:
    InputSetupTest()
    {
        Action(1).m_nKind = ActionInput;
        Action(1).m_nInputVariable = 2;
    }
    // Opens the dialog of template id on action 1 through Advance (222 Input Setup, 229
    // Field Input Setup); OK in the Form Setup dialog afterwards.
    void RunAdvance(int id, const std::function<void(CDialog&)>& steps, DialogDrivers more = {})
    {
        more[id] = steps;
        nested = ById(std::move(more));
        RunDialog([&](CFormSetupDlg& dialog) {
            SelectTreeItem(dialog, 1);
            dialog.GetDlgItem(IDC_ADVANCE).Click();
            dialog.GetDlgItem(IDOK).Click();
        });
    }
    void RunInputSetup(const std::function<void(CDialog&)>& steps, DialogDrivers more = {})
    {
        RunAdvance(222, steps, std::move(more));
    }
    static bool enabled(CDialog& d, int id) { return d.GetDlgItem(id).IsWindowEnabled(); }
    static bool shown(CDialog& d, int id) { return d.GetDlgItem(id).IsWindowVisible(); }
};
