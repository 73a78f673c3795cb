// The data object dialogs' shell fixture and the look check.
#include "data_dialogs_shell.h"

#include "designer/dialogs/register_editors.h"
#include "platform/ui/tests/clipped_texts.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QFocusEvent>

void DataDialogsShell::SetUp()
{
    ShellTest::SetUp();
    RegisterDialogEditors();
    OpenFrame();
    // Fatal on failure, since tests built on this fixture index straight into the lists that this
    // load fills.
    ASSERT_EQ(doc->OnOpenDocument(CString(fixturePath())), 1);
}

void DataDialogsShell::AddVariables()
{
    for (auto [id, name] : {std::pair<DWORD, const char*>{1, "qty"}, {2, "code"}}) {
        auto variable = std::make_unique<CVariableItem>();
        variable->m_nId = id;
        variable->m_strName = name;
        doc->m_VariableList.push_back(std::move(variable));
    }
}

void DataDialogsShell::Run(const Drivers& drivers, const std::function<void()>& action)
{
    // SetModalHook() hands back the hook it replaces, so setting an empty one fetches the present
    // hook before the lambda that needs it is installed.
    auto fallback = CDialog::SetModalHook({});
    CDialog::SetModalHook([&](CDialog& dialog) {
        const auto driver = drivers.find(dialog.Template().id);
        if (driver != drivers.end()) driver->second(dialog);
        else fallback(dialog);
    });
    action();
    // The hook refers to drivers and fallback, which end with this call, so it must not stay
    // installed.
    CDialog::SetModalHook(fallback);
}

void TypeInto(CDialog& dialog, int id, const char* text)
{
    QWidget* edit = dialog.GetDlgItem(id).widget();
    // The order matters: an edit that reacts to losing the focus, such as a shortened file path,
    // has to do so with the new text already in it.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &in);
    dialog.GetDlgItem(id).UserType(text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &out);
}

void ExpectTextsFit(CDialog& dialog, const std::string& name)
{
    // Fatal, because the search for clipped texts needs a window to look through.
    ASSERT_NE(dialog.GetWindow(), nullptr);
    EXPECT_THAT(ClippedTexts(dialog.GetWindow(), name), testing::IsEmpty());
}
