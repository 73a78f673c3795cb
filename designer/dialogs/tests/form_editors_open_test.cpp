// Every form kind's editor opens where the user asks for it: New..., the project tree, its
// popup menu and the canvas, with no "not available" message left.
#include "designer/app/command_ids.h"
#include "designer/dialogs/data_manager_dlg.h"
#include "designer/dialogs/menu_setup_dlg.h"
#include "designer/dialogs/option_menu_setup_dlg.h"
#include "designer/dialogs/transmission_form_dlg.h"
#include "form_editors_shell.h"

#include <QScrollBar>
#include <QTest>

namespace {

// Runs one table row per form kind through every way to open its editor. New... creates a form
// with the given name, and the test then opens that same form from its project tree item, from the
// item's popup command and by a double click on the canvas. One driver serves all four openings:
// it records the template id of the dialog that appears and presses OK. A row passes when its list
// holds the expected id four times.
struct EditorPlace {
    int newCommand;
    const char* name;
    int dialogId;
};
constexpr EditorPlace kPlaces[] = {
    {cmd::kNewMenuForm, "Menu2", kMenuSetupDialogId},
    {cmd::kNewTransForm, "Send2", kTransmissionFormDialogId},
    {cmd::kNewDataManager, "Manage", kDataManagerDialogId},
    {cmd::kNewOptionMenu, "Pick", kOptionMenuSetupDialogId},
};

TEST_F(FormEditorsShell, EachFormKindOpensItsEditorFromNewTheTreeItsPopupAndTheCanvas)
{
    frame->resize(900, 700);
    for (const EditorPlace& place : kPlaces) {
        SCOPED_TRACE(place.name);
        std::vector<int> opened;
        // The driver captures the list by reference, so the ids of all four openings gather in the
        // same vector.
        const Drivers drivers{{place.dialogId, [&](CDialog& d) {
                                   opened.push_back(d.Template().id);
                                   d.GetDlgItem(IDOK).Click();
                               }}};
        newForm(place.newCommand, place.name, drivers);
        // New... must have opened exactly one editor before the form is looked up and opened in
        // the other ways.
        ASSERT_EQ(opened.size(), 1u);
        CForm& form = formNamed(place.name);

        editFromTree(place.name, drivers);
        QTreeWidgetItem* group = frame->TreePane().GroupItem(CBracketFrame::GroupOfFormKind(form.m_nKind));
        // The popup is asked for on the group's last child, which relies on a new form being added
        // at the end of its group.
        Run(drivers, [&] { popupCommand(group->child(group->childCount() - 1), cmd::kTreeEdit); });

        CDravikView& view = frame->CanvasView();
        view.verticalScrollBar()->setValue(static_cast<int>(form.m_nRow - 1) * kCellPixels);
        view.horizontalScrollBar()->setValue(0);
        // The offsets are read back because a scroll bar clamps setValue to its range. When the
        // vertical value is not clamped, y comes to kCellPixels - 65 whatever the row.
        const QPoint cell(static_cast<int>(form.m_nColumn) * kCellPixels - 65 - view.horizontalScrollBar()->value(),
                          static_cast<int>(form.m_nRow) * kCellPixels - 65 - view.verticalScrollBar()->value());
        Run(drivers, [&] { QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, cell); });

        EXPECT_EQ(opened, std::vector<int>(4, place.dialogId));
    }
    // The streamed front() is evaluated only when the expectation fails, so it is not called on an
    // empty list.
    EXPECT_TRUE(boxes->texts.empty()) << boxes->texts.front();
}

}  // namespace
