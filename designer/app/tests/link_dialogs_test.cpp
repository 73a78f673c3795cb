// Communication > Setup and File Transmission from the main window, over a scripted link
// library: the port list and its choice, the baud list's enabling, the file rules, the rows
// and their order of transfer, and the folder picker.
#include "shell_fixture.h"

#include "designer/app/command_ids.h"
#include "designer/app/connect_setup_dlg.h"
#include "designer/app/file_transmission_dlg.h"
#include "designer/commands/link_messages.h"
#include "designer/commands/tests/fake_link_library.h"
#include "platform/os/serial_ports.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// Opens the two dialogs through the frame's own commands and plays the user inside them, while a
// fake link library records what would go to a terminal. The fixture hands the fake to the frame
// and keeps a plain pointer to it, so a test can change the devices or files and read the calls.
// run() installs a modal hook and then issues the command, so the lambda passed to it runs while
// the dialog is open. Refusals turn up as texts in boxes, in the order they were raised, and are
// mostly compared after the dialog has gone.
constexpr int kConnectSetup = 154, kFileTransmission = 155;

class ShellLinkDialogs : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        OpenFrame();
        // The frame takes ownership of the library, so the pointer has to be taken before the move
        // and holds no longer than the frame keeps the library.
        auto fake = std::make_unique<FakeLinkLibrary>();
        link = fake.get();
        frame->SetLinkLibrary(std::move(fake));
        // /dev/null stands for a serial device of the machine: a character device that is always there.
        ASSERT_EQ(platform::AddSerialDevice("/dev/null"), "COM1");
    }
    // Runs the command with the dialog driven by drive.
    void run(int command, int dialogId, std::function<void(CDialog&)> drive)
    {
        // The id check keeps drive, which may cast to a particular dialog class, away from other
        // dialogs. Whatever dialog is still open afterwards is cancelled, so the command returns
        // even when drive left early.
        CDialog::SetModalHook([&](CDialog& d) {
            if (d.Template().id == dialogId) drive(d);
            if (!d.HasEnded()) d.EndDialog(IDCANCEL);
        });
        frame->OnCommand(command);
    }
    std::string pcFile(const std::string& name, const std::string& content = "x")
    {
        const fs::path path = fs::path(folder()) / name;
        // The stream is a temporary that closes at the end of the statement, so the content is on
        // disk before the path is used.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    FakeLinkLibrary* link = nullptr;
};

std::vector<std::string> items(const CDlgItem& list)
{
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetCount(); ++i) texts.push_back(list.GetText(i).str());
    return texts;
}

TEST_F(ShellLinkDialogs, SetupListsLinkDevicesThenSerialPortsAndStoresTheChoice)
{
    link->usbDevices = {"QV-USB A"};
    doc->m_strLinkPort = "Com1";
    run(cmd::kCommSetup, kConnectSetup, [&](CDialog& d) {
        // The machine's own serial devices follow the one the test gave a name.
        const std::vector<std::string> listed = items(d.GetDlgItem(IDC_CONNECT_PORT));
        // An ASSERT in the lambda leaves just the lambda; run() then cancels the dialog and the
        // test goes on behind it. It guards the two indexed reads below, and the count is a
        // minimum because the machine may have more ports.
        ASSERT_GE(listed.size(), 2u);
        EXPECT_EQ(listed[0], "QV-USB A");
        EXPECT_EQ(listed[1], "COM1");
        EXPECT_EQ(d.GetDlgItem(IDC_CONNECT_PORT).GetCurSel(), 1) << "the stored name matches whatever its case";
        EXPECT_TRUE(d.GetDlgItem(IDC_CONNECT_BAUD).IsWindowEnabled());
        EXPECT_EQ(d.GetDlgItem(IDC_CONNECT_BAUD).GetCurSel(), 5);
        d.GetDlgItem(IDC_CONNECT_PORT).UserSelect(0);
        EXPECT_FALSE(d.GetDlgItem(IDC_CONNECT_BAUD).IsWindowEnabled()) << "a link device's speed is not chosen here";
        // A device arriving while the dialog is open: the list again, the stored port chosen again.
        link->usbDevices.insert(link->usbDevices.begin(), "QV-USB new");
        static_cast<CConnectSetupDlg&>(d).OnDeviceChange();
        EXPECT_EQ(d.GetDlgItem(IDC_CONNECT_PORT).GetText(0), "QV-USB new");
        EXPECT_EQ(d.GetDlgItem(IDC_CONNECT_PORT).GetWindowText(), "COM1");
        EXPECT_TRUE(d.GetDlgItem(IDC_CONNECT_BAUD).IsWindowEnabled());
        // Row 2 is COM1 now, behind "QV-USB new" and "QV-USB A".
        d.GetDlgItem(IDC_CONNECT_PORT).UserSelect(2);
        d.GetDlgItem(IDC_CONNECT_BAUD).UserSelect(3);
        d.GetDlgItem(IDOK).Click();
    });
    // The list's spelling replaces the stored "Com1".
    EXPECT_EQ(doc->m_strLinkPort, "COM1");
    // Row 3 is stored as 4: the project counts the speeds from one, the list from zero.
    EXPECT_EQ(doc->m_nLinkBaud, 4u);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(ShellLinkDialogs, SetupWithAGoneDeviceOrABadPathAsksForAPortAndCancelKeepsTheProject)
{
    doc->m_strLinkPort = "QV-USB gone";
    run(cmd::kCommSetup, kConnectSetup, [&](CDialog& d) {
        // A stored device that is not listed leaves nothing selected, so OK has no port to take
        // and the dialog stays open.
        EXPECT_EQ(d.GetDlgItem(IDC_CONNECT_PORT).GetCurSel(), -1);
        EXPECT_FALSE(d.GetDlgItem(IDC_CONNECT_BAUD).IsWindowEnabled());
        d.GetDlgItem(IDOK).Click();
        EXPECT_FALSE(d.HasEnded());
        d.GetDlgItem(IDC_CONNECT_PORT).UserType("/no/such/device");
        d.GetDlgItem(IDOK).Click();
        EXPECT_FALSE(d.HasEnded());
        // A device path typed in becomes a serial port of its own.
        d.GetDlgItem(IDC_CONNECT_PORT).UserType("/dev/zero");
        EXPECT_FALSE(d.GetDlgItem(IDC_CONNECT_BAUD).IsWindowEnabled());
        // Cancel after a usable path was typed: the path must not reach the project.
        d.GetDlgItem(IDCANCEL).Click();
    });
    // One message for each refused OK: the first with nothing chosen, the second with a path that
    // does not exist.
    EXPECT_EQ(boxes->texts, std::vector<std::string>(2, link_msg::kSelectPort));
    EXPECT_EQ(doc->m_strLinkPort, "QV-USB gone");
    EXPECT_FALSE(doc->IsModified());

    run(cmd::kCommSetup, kConnectSetup, [&](CDialog& d) {
        d.GetDlgItem(IDC_CONNECT_PORT).UserType("/dev/zero");
        d.GetDlgItem(IDOK).Click();
    });
    // The project holds a port name, not the typed path. Its number depends on the devices already
    // known, so the test maps it back to the device instead of expecting a fixed one.
    const std::optional<int> number = platform::SerialPortNumber(doc->m_strLinkPort.str());
    ASSERT_TRUE(number) << doc->m_strLinkPort.str();
    EXPECT_EQ(platform::SerialDeviceOf(*number), "/dev/zero");
}

TEST_F(ShellLinkDialogs, FileNameRules)
{
    // The length limit applies before the dot: ABCDEFGH with eight characters passes where
    // ABCDEFGHI with nine gets the name rule. MY FILE has seven, so it is the space that is
    // refused there.
    const std::pair<const char*, const char*> cases[] = {
        {"ABCDEFGHI.TXT", link_msg::kFileNameRule}, {"ABCDEFGH.TXT", ""},
        {"README", ""},                              {"ABCDEFGHIJKLM", link_msg::kFileNameRule},
        {"MY FILE.TXT", link_msg::kFileNameSpace},   {"A.B.C", ""},
    };
    for (const auto& [name, problem] : cases) EXPECT_EQ(TransmissionFileNameProblem(name), problem) << name;
}

TEST_F(ShellLinkDialogs, RowsAreAddedByTheirRulesAndDeletedBySelection)
{
    const std::string good = pcFile("ABCDEFGH.TXT");
    // The picks are handed out in order, one to each Browse click below.
    boxes->fileNames = {pcFile("ABCDEFGHI.TXT"), good};
    run(cmd::kFileTransmission, kFileTransmission, [&](CDialog& d) {
        EXPECT_FALSE(d.GetDlgItem(IDC_TRANS_UPLOAD_FOLDER).IsWindowVisible());
        EXPECT_EQ(d.GetDlgItem(IDC_TRANS_LOCATION).GetWindowText(), "C:\\");
        d.GetDlgItem(IDC_TRANS_FILE_BROWSE).Click();  // refused by its name
        EXPECT_EQ(d.GetDlgItem(IDC_TRANS_FILE).GetWindowText(), "");
        d.GetDlgItem(IDC_TRANS_FILE_BROWSE).Click();
        EXPECT_EQ(d.GetDlgItem(IDC_TRANS_FILE).GetWindowText(), good);
        d.GetDlgItem(IDC_TRANS_ADD).Click();
        // The same file is added a second time with another location and makes a row of its own.
        d.GetDlgItem(IDC_TRANS_LOCATION).UserSelect(3);  // D:\Lookup
        d.GetDlgItem(IDC_TRANS_ADD).Click();
        // pcFile creates missing.txt, but the typed name ends in .gone, so the folder exists and
        // the file does not; the Add gives kInvalidFile and no third row.
        d.GetDlgItem(IDC_TRANS_FILE).UserType(pcFile("missing.txt") + ".gone");
        d.GetDlgItem(IDC_TRANS_ADD).Click();
        CDlgItem downloads = d.GetDlgItem(IDC_TRANS_DOWNLOAD_LIST);
        ASSERT_EQ(downloads.GetCount(), 2);
        EXPECT_EQ(downloads.GetItemText(0, 1), "C:\\ABCDEFGH.TXT");
        EXPECT_EQ(downloads.GetItemText(1, 1), "D:\\Lookup\\ABCDEFGH.TXT");

        d.GetDlgItem(IDC_TRANS_UPLOAD).Click();
        EXPECT_FALSE(d.GetDlgItem(IDC_TRANS_FILE_BROWSE).IsWindowVisible());
        EXPECT_TRUE(d.GetDlgItem(IDC_TRANS_UPLOAD_FOLDER).IsWindowVisible());
        d.GetDlgItem(IDC_TRANS_LOCATION).UserSelect(5);  // D:\Program
        d.GetDlgItem(IDC_TRANS_FILE).UserType("a.bas");
        d.GetDlgItem(IDC_TRANS_ADD).Click();  // no folder to put it in yet
        EXPECT_EQ(d.GetDlgItem(IDC_TRANS_UPLOAD_LIST).GetCount(), 0);
        // A single click uses up both answers, because the refused folder makes the picker come
        // back at once.
        boxes->fileNames = {"/nonexistent/folder", folder()};
        d.GetDlgItem(IDC_TRANS_FOLDER_BROWSE).Click();  // the first folder cannot be entered: asked again
        EXPECT_EQ(d.GetDlgItem(IDC_TRANS_UPLOAD_FOLDER).GetWindowText(), folder());
        d.GetDlgItem(IDC_TRANS_ADD).Click();
        CDlgItem uploads = d.GetDlgItem(IDC_TRANS_UPLOAD_LIST);
        ASSERT_EQ(uploads.GetCount(), 1);
        // Column 1 is the destination in both lists: a terminal path for a download, a PC path for
        // an upload.
        EXPECT_EQ(uploads.GetItemText(0, 0), "D:\\Program\\a.bas");
        EXPECT_EQ(uploads.GetItemText(0, 1), folder() + "/a.bas");

        // Two adjacent rows selected go with one Delete.
        auto* tree = static_cast<QTreeWidget*>(downloads.widget());
        tree->topLevelItem(0)->setSelected(true);
        tree->topLevelItem(1)->setSelected(true);
        d.GetDlgItem(IDC_TRANS_DOWNLOAD_DELETE).Click();
        EXPECT_EQ(downloads.GetCount(), 0);
    });
    EXPECT_EQ(boxes->texts, (std::vector<std::string>{link_msg::kFileNameRule, link_msg::kInvalidFile,
                                                      link_msg::kNoUploadFolder, link_msg::kNoFolderAccess}));
}

// The file "..." in the Qt file dialog a user sees: a file without an extension is listed and
// typing its name chooses it (no extension is added).
TEST_F(ShellLinkDialogs, FilePickerListsAndTakesAFileWithoutAnExtension)
{
    const fs::path pcFolder = fs::path(folder()) / "pc";
    fs::create_directories(pcFolder);
    std::ofstream(pcFolder / "README") << "read me";
    std::ofstream(pcFolder / "ITEMS.TXT") << "items";
    const fs::path previousFolder = fs::current_path();
    // The current folder belongs to the whole process, so the previous one is kept and set again
    // after the dialog.
    fs::current_path(pcFolder);  // where the picker opens
    // An empty handler takes the scripted answers out of the way, so the real Qt dialog opens. The
    // call returns the handler it replaced, which is installed again below.
    const auto scripted = platform::ui::SetFileDialogHandler({});

    std::vector<std::string> listed;
    bool accepted = false;
    std::function<void()> drive = [&] {
        auto* picker = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!picker) {
            // The picker may not be up yet, so the function schedules itself again after 20 ms
            // until a file dialog is the active modal window.
            QTimer::singleShot(20, drive);
            return;
        }
        // These are the object names inside Qt's own widget dialog; without them the block is
        // skipped and the picker is rejected below.
        auto* view = picker->findChild<QListView*>("listView");
        auto* name = picker->findChild<QLineEdit*>("fileNameEdit");
        if (view && name) {
            // The folder is read in the background; a file the filter hides never comes.
            (void)QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) >= 2; }, 10000);
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                listed.push_back(view->model()->index(row, 0, view->rootIndex()).data().toString().toStdString());
            name->setText("README");
            QTest::keyClick(name, Qt::Key_Return);
        }
        // Read before the clean-up below, which hides the picker in any case and would make a
        // refusal look like a success.
        accepted = !picker->isVisible();
        // A refused name shows a message box over the picker: both go, the test fails below.
        if (auto* refusal = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) refusal->reject();
        if (picker->isVisible()) picker->reject();
    };
    run(cmd::kFileTransmission, kFileTransmission, [&](CDialog& d) {
        // Has to be queued before the click, because Click() does not return until the picker
        // closes; the timer fires inside the picker's event loop.
        QTimer::singleShot(0, drive);
        d.GetDlgItem(IDC_TRANS_FILE_BROWSE).Click();
        EXPECT_EQ(d.GetDlgItem(IDC_TRANS_FILE).GetWindowText(), (pcFolder / "README").string());
    });
    platform::ui::SetFileDialogHandler(scripted);
    fs::current_path(previousFolder);
    EXPECT_THAT(listed, ::testing::IsSupersetOf({"README", "ITEMS.TXT"}));
    EXPECT_TRUE(accepted);
    EXPECT_THAT(boxes->texts, ::testing::IsEmpty());
}

TEST_F(ShellLinkDialogs, StartFetchesBeforeItSendsAndStopsAtTheFirstFailure)
{
    // The lower-case name still gives port 3, seen with speed 2 in "open 1 3 2" below.
    doc->m_strLinkPort = "com3";
    doc->m_nLinkBaud = 2;
    link->terminalFiles["C:\\Data\\A.TXT"] = "from the terminal";
    const std::string one = pcFile("ONE.TXT"), two = pcFile("TWO.TXT");
    run(cmd::kFileTransmission, kFileTransmission, [&](CDialog& d) {
        d.GetDlgItem(IDC_TRANS_START).Click();  // nothing listed: no link
        EXPECT_TRUE(link->calls.empty());
        for (const std::string& file : {one, two}) {
            d.GetDlgItem(IDC_TRANS_FILE).UserType(file);
            d.GetDlgItem(IDC_TRANS_ADD).Click();
        }
        d.GetDlgItem(IDC_TRANS_UPLOAD).Click();
        boxes->fileNames = {folder()};
        d.GetDlgItem(IDC_TRANS_FOLDER_BROWSE).Click();
        d.GetDlgItem(IDC_TRANS_LOCATION).UserSelect(1);
        d.GetDlgItem(IDC_TRANS_FILE).UserType("A.TXT");
        d.GetDlgItem(IDC_TRANS_ADD).Click();
        d.GetDlgItem(IDC_TRANS_START).Click();
        // Uploads from the terminal go first although the downloads were listed first. The
        // counters 1/2 and 2/2 cover the files sent and leave out the one received.
        EXPECT_THAT(link->calls, ElementsAre("open 1 3 2", "receive C:\\Data\\A.TXT " + folder() + "/A.TXT",
                                             "send C:\\ONE.TXT 1/2", "send C:\\TWO.TXT 2/2", "close"));
        EXPECT_TRUE(boxes->texts.empty());

        // A failed fetch stops the whole start; the lists stay for another.
        link->calls.clear();
        // With the file gone from the fake terminal the receive fails: neither send follows, but
        // the link is still closed.
        link->terminalFiles.clear();
        d.GetDlgItem(IDC_TRANS_START).Click();
        EXPECT_THAT(link->calls, ElementsAre("open 1 3 2", "receive C:\\Data\\A.TXT " + folder() + "/A.TXT", "close"));
        EXPECT_EQ(d.GetDlgItem(IDC_TRANS_DOWNLOAD_LIST).GetCount(), 2);

        // A name that is no serial port is looked for among the link devices.
        doc->m_strLinkPort = "USBCOM";
        // The fake has no link devices here, so USBCOM is not found and the link is not opened at
        // all.
        link->calls.clear();
        d.GetDlgItem(IDC_TRANS_START).Click();
        EXPECT_TRUE(link->calls.empty());
    });
    // Read after the failed second start, so it also shows that the failure left the copy fetched
    // first in place.
    std::ifstream fetched(fs::path(folder()) / "A.TXT");
    std::string text;
    std::getline(fetched, text);
    EXPECT_EQ(text, "from the terminal");
    EXPECT_EQ(boxes->texts, (std::vector<std::string>{"The file is not exist.", "Can't not find the USB port:USBCOM!"}));
}

}  // namespace
