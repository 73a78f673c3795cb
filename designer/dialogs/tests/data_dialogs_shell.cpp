// The data object dialogs' shell fixture and the look check.
#include "data_dialogs_shell.h"

#include "designer/dialogs/register_editors.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QPushButton>
#include <QLabel>

#include <cstdlib>

void DataDialogsShell::SetUp()
{
    ShellTest::SetUp();
    RegisterDialogEditors();
    OpenFrame();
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
    auto fallback = CDialog::SetModalHook({});
    CDialog::SetModalHook([&](CDialog& dialog) {
        const auto driver = drivers.find(dialog.Template().id);
        if (driver != drivers.end()) driver->second(dialog);
        else fallback(dialog);
    });
    action();
    CDialog::SetModalHook(fallback);
}

void TypeInto(CDialog& dialog, int id, const char* text)
{
    QWidget* edit = dialog.GetDlgItem(id).widget();
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &in);
    dialog.GetDlgItem(id).UserType(text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &out);
}

void ExpectTextsFit(CDialog& dialog, const std::string& name)
{
    QWidget* window = dialog.GetWindow();
    ASSERT_NE(window, nullptr);
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (child->isHidden()) continue;
        const QRect box = child->geometry();
        if (auto* label = qobject_cast<QLabel*>(child); label && !label->text().isEmpty()) {
            EXPECT_LE(label->heightForWidth(box.width()), box.height()) << name << ": " << label->text().toStdString();
        } else if (auto* push = qobject_cast<QPushButton*>(child); push && !push->text().isEmpty()) {
            // A push button's size hint has a minimum width; its text needs only a small margin.
            EXPECT_LE(push->fontMetrics().horizontalAdvance(push->text()) + 6, box.width()) << name << ": " << push->text().toStdString();
        } else if (auto* button = qobject_cast<QAbstractButton*>(child); button && !button->text().isEmpty()) {
            EXPECT_LE(button->sizeHint().width(), box.width()) << name << ": " << button->text().toStdString();
        }
    }
    if (const char* folder = std::getenv("QV_DIALOG_SHOTS")) window->grab().save(QString(folder) + "/" + QString::fromStdString(name) + ".png");
}
