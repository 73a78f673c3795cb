// The designer window fixture: a private folder, the editors installed, dialogs driven by
// template id, and the checks of a dialog's look.
#include "designer_window.h"

#include "designer/app/object_editors.h"
#include "designer/dialogs/register_editors.h"
#include "platform/ui/tests/qt_app.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cstdlib>

void DesignerWindowTest::SetUp()
{
    TestApplication();
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_folder = std::filesystem::path(QV_BINARY_DIR) / "test-tmp" /
               (std::string("dialogs.") + info->test_suite_name() + "." + info->name());
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    ::setenv("QV_DOCUMENTS_DIR", (m_folder / "Documents").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (m_folder / "config").c_str(), 1);
    boxes = std::make_unique<platform::ui::ScriptedMessageBoxes>();
    doc = std::make_unique<CDravikDoc>();
    RegisterDialogEditors();
    CDialog::SetModalHook([this](CDialog& dialog) {
        const auto handler = onDialog.find(dialog.Template().id);
        if (handler == onDialog.end()) {
            unexpectedDialogs.push_back(dialog.Template().id);
            dialog.EndDialog(IDCANCEL);
            return;
        }
        handler->second(dialog);
        // A handler that left the dialog open cancels it, as a test that forgot would.
        if (!dialog.HasEnded()) dialog.EndDialog(IDCANCEL);
    });
}

void DesignerWindowTest::TearDown()
{
    frame.reset();
    doc.reset();
    boxes.reset();
    CDialog::SetModalHook({});
    Editors() = ObjectEditors{};
    EXPECT_TRUE(unexpectedDialogs.empty()) << "a dialog opened that the test did not expect: "
                                           << (unexpectedDialogs.empty() ? 0 : unexpectedDialogs.front());
    std::filesystem::remove_all(m_folder);
}

CForm& DesignerWindowTest::AddForm(DWORD id, DWORD kind, const char* name)
{
    auto form = std::make_unique<CForm>(*doc);
    form->m_nId = id;
    form->m_nKind = kind;
    form->m_strName = name;
    form->m_nColumn = 1;
    form->m_nRow = id;
    form->m_nAltColumn = 2;
    form->m_nAltRow = id;
    doc->m_FormList.push_back(std::move(form));
    return *doc->m_FormList.back();
}

void DesignerWindowTest::OpenWindow()
{
    frame = std::make_unique<CMainFrame>(
        *doc, MainFrameOptions{(m_folder / "config" / "Bramblex.ini").string(), (m_folder / "program").string()});
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
}

void DesignerWindowTest::OpenStartupFromTree()
{
    auto& tree = frame->TreePane().Tree();
    QTreeWidgetItem* startup = tree.topLevelItem(0);
    tree.scrollToItem(startup);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(startup).center());
}

void MouseClick(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

void FocusOut(const CDlgItem& item)
{
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(item.widget(), &event);
}

namespace {

// The width a check box's or radio button's mark and spacing take beside the text.
int indicatorWidth(QAbstractButton* button)
{
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    QStyle* style = button->style();
    return style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, button) +
           style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr,
                              button);
}

}  // namespace

std::vector<std::string> ClippedTexts(QWidget* window, const std::string& name, const std::vector<QWidget*>& skip)
{
    if (const char* folder = std::getenv("QV_DIALOG_SHOTS")) window->grab().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
    std::vector<std::string> clipped;
    auto note = [&](const QString& text) { clipped.push_back(name + ": " + text.toStdString()); };
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->isHidden() || std::find(skip.begin(), skip.end(), widget) != skip.end()) continue;
        const QFontMetrics metrics(widget->font());
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (label->text().isEmpty()) continue;
            const int frame = 2 * label->frameWidth();
            const QRect needed = metrics.boundingRect(QRect(0, 0, label->width() - frame, 10000),
                                                      Qt::TextWordWrap, label->text());
            if (needed.width() > label->width() - frame || needed.height() > label->height() - frame) note(label->text());
        } else if (auto* box = qobject_cast<QCheckBox*>(widget); box || qobject_cast<QRadioButton*>(widget)) {
            auto* button = static_cast<QAbstractButton*>(widget);
            if (metrics.horizontalAdvance(button->text()) + indicatorWidth(button) > button->width()) note(button->text());
        } else if (auto* push = qobject_cast<QPushButton*>(widget)) {
            if (metrics.horizontalAdvance(push->text()) + 6 > push->width()) note(push->text());
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            if (metrics.horizontalAdvance(group->title()) + 16 > group->width()) note(group->title());
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            const int arrow = combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, combo) + 8;
            for (int i = 0; i < combo->count(); ++i)
                if (metrics.horizontalAdvance(combo->itemText(i)) + arrow > combo->width()) note(combo->itemText(i));
        }
    }
    return clipped;
}
