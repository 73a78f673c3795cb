// The main window over a fixture project, with message boxes, file dialogs, modal dialogs
// and the tree's popup menu answered by the test.
#pragma once

#include "designer/app/main_frame.h"
#include "fake_simulator_link.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_box_script.h"

#include <gtest/gtest.h>

#include <QTreeWidgetItem>

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Writes the fixture project: Menu "Main" (id 1, row 1), Action forms "Scan" (2, row 2)
// and "Scan" (3, row 3), Transmission "Send" (4, row 5), Data Manager "Browse" (6, row 6)
// listing data file 2; data files 1 "Items", 2 "Stock", 4 "Items"; Rodu Duvor 2 "Rules";
// reader type 1. Form 2 goes next to form 3 and reads data file 2; form 3 uses Rodu Duvor 2.
void WriteFixtureProject(const std::string& path);

// The texts of the tree: "Group" for top-level items, "Group/Child" for their children.
std::vector<std::string> TreeTexts(QTreeWidget& tree);

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A main window over doc; shown, so clicks hit real items. Its simulator is simulator.
    void OpenFrame();
    std::string fixturePath() const { return (m_folder / "Project" / "FIXTURE.dvp").string(); }
    std::string folder() const { return m_folder.string(); }

    // Answers the next name dialogs (New Object, New Template) in order: a name to type
    // and OK, or nullopt to cancel; other dialogs are cancelled. Records the proposed names.
    void answerNameDialogs(std::deque<std::optional<std::string>> answers);
    std::vector<std::string> proposedNames;

    QTreeWidgetItem* child(CBracketFrame::Group group, int index);
    void rightClick(QTreeWidgetItem* item);
    void doubleClick(QTreeWidgetItem* item);
    // Right-clicks the item and picks the command from the popup; the enabling seen is kept.
    void popupCommand(QTreeWidgetItem* item, int commandId);
    struct Enabling {
        bool newEnabled = false, editEnabled = false, deleteEnabled = false;
    };
    std::optional<Enabling> lastPopup;

    std::shared_ptr<SimulatorDesktop> simulator = std::make_shared<SimulatorDesktop>();
    std::unique_ptr<platform::ui::ScriptedMessageBoxes> boxes;
    std::unique_ptr<CDravikDoc> doc;
    std::unique_ptr<CMainFrame> frame;

private:
    std::filesystem::path m_folder;
    // Window look-ups of frames with the real link (the application's) stay in a folder of
    // their own: a simulator running on this desktop is never seen or closed.
    std::string m_runtimeFolder;
    std::optional<std::string> m_previousRuntimeFolder;
    std::deque<std::optional<std::string>> m_nameAnswers;
};
