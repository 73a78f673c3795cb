// The designer's main window over a test project, with the dialog editors installed as the
// program installs them, so tests open dialogs where the user does: from the project tree
// and the buttons of other dialogs. Modal dialogs are driven by handlers per template id.
#pragma once

#include "designer/app/main_frame.h"
#include "dialog_fixture.h"  // ListTexts
#include "platform/ui/dialog.h"
#include "platform/ui/message_box_script.h"
#include "platform/ui/tests/clipped_texts.h"  // ClippedTexts

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QWidget;

class DesignerWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the main window over doc (fill doc first).
    void OpenWindow();
    // Double-clicks the tree's Startup entry, as the user opens the Startup dialog.
    void OpenStartupFromTree();

    // What runs while a dialog of that template id is open; a dialog without a handler is
    // cancelled and its id noted in unexpectedDialogs.
    std::map<int, std::function<void(CDialog&)>> onDialog;
    std::vector<int> unexpectedDialogs;

    CForm& AddForm(DWORD id, DWORD kind, const char* name);
    std::filesystem::path folder() const { return m_folder; }

    std::unique_ptr<platform::ui::ScriptedMessageBoxes> boxes;
    std::unique_ptr<CDravikDoc> doc;
    std::unique_ptr<CMainFrame> frame;

private:
    std::filesystem::path m_folder;
};

// Clicks a widget where the user would, through Qt's input.
void MouseClick(QWidget* widget);
// Focus leaving a control for another one of its dialog.
void FocusOut(const CDlgItem& item);
