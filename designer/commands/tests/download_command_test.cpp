// Download project against a scripted link library: the port a name chooses, the model check,
// the folders, entries and manifest in their order, and each way the command ends early; the
// texts of the link's result codes.
#include "designer/commands/download_command.h"
#include "designer/commands/link_error_text.h"
#include "designer/commands/link_messages.h"
#include "designer/project/document.h"
#include "designer/project/tests/scripted_prompts.h"
#include "fake_link_library.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <filesystem>

namespace fs = std::filesystem;
using ::testing::ElementsAre;

namespace {

class RecordingHost : public BuildHost {
public:
    int SaveBeforeBuild() override { return 1; }
    void ShowMessage(const CString& text) override { messages.push_back(text.str()); }
    std::vector<std::string> messages;
};

// Stands in for the user at the link's message boxes. The preset answer is No, so a test that
// wants the download to go on after a question has to set answer.
class Prompts : public LinkPrompts {
public:
    void ShowMessage(const CString& text) override { messages.push_back(text.str()); }
    bool AskYesNo(const CString& text) override
    {
        questions.push_back(text.str());
        return answer;
    }
    bool answer = false;
    std::vector<std::string> messages;
    std::vector<std::string> questions;
};

class DownloadCommandTest : public ::testing::Test {
protected:
    // Builds a project of one form that compiles without errors, but does not save it: tests first
    // add their files and port settings, and download() saves.
    DownloadCommandTest()
    {
        setenv("QV_DOCUMENTS_DIR", documents().c_str(), 1);
        fs::create_directories(documents() / "Bramblex" / "Project");
        fs::create_directories(documents() / "Trellbin");
        m_doc.SetPrompts(&m_docPrompts);
        auto form = std::make_unique<CForm>(m_doc);
        form->m_nId = 1;
        form->m_strName = "Start";
        m_doc.m_FormList.push_back(std::move(form));
        m_doc.m_nStartForm = 1;
    }
    ~DownloadCommandTest() override { unsetenv("QV_DOCUMENTS_DIR"); }

    fs::path documents() const { return fs::path(m_temp.path()) / "docs"; }
    // Writes the PC file and lists it in the project in one step. The location decides the
    // terminal drive and so also which folders the download makes: 0 for C:, 1 for D:, 2 for E:.
    void addDataFile(DWORD id, const std::string& name, const std::string& content, DWORD location)
    {
        fs::create_directories(documents() / "Data");
        const fs::path path = documents() / "Data" / name;
        std::ofstream(path, std::ios::binary) << content;
        auto file = std::make_unique<CDataFile>();
        file->m_nId = id;
        file->m_strCaption.Format("File%u", id);
        file->m_strPath = path.string();
        file->m_nLocation = location;
        file->m_nFieldCount = 1;
        file->m_anFieldLength[0] = 4;
        m_doc.m_DataFileList.push_back(std::move(file));
    }
    // Saves under the fixed name DEMO, which is why the terminal paths below hold DEMO, then runs
    // the command. The ASSERT leaves only this helper, so the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void download()
    {
        ASSERT_EQ(m_doc.SaveWithNameCheck((documents() / "Bramblex" / "Project" / "DEMO.dvp").string()), 1);
        OnDownloadProject(m_build, m_link, m_prompts);
    }
    bool companionHolds(const char* name) const { return fs::exists(documents() / "Trellbin" / name); }

    TempFolder m_temp{"download"};
    ScriptedPrompts m_docPrompts;
    CDravikDoc m_doc;
    RecordingHost m_host;
    CBuildOutputLines m_output;
    // Made from the three members above it, so it has to stay below them.
    BuildCommands m_build{m_doc, m_host, m_output};
    FakeLinkLibrary m_link;
    Prompts m_prompts;
};

}  // namespace

TEST(LinkPortChoice, NamesChooseTheirPortByOneSerialRule)
{
    FakeLinkLibrary library;
    // A USB device's port number is its place in this list counted from 1, so "QV-USB B" becomes
    // kind 2, number 2.
    library.usbDevices = {"QV-USB A", "QV-USB B"};
    struct Case {
        const char* name;
        int downloadKind, downloadNumber;
        bool transmissionFound;
        int transmissionKind, transmissionNumber;
    };
    // A serial name is COM in either case followed by digits and nothing else. Other names that
    // are no USB device fall back to kind 4, number 1 for a download, while the transmission
    // choice reports them as not found.
    const Case cases[] = {
        {"Com3", 1, 3, true, 1, 3},
        {"COM12", 1, 12, true, 1, 12},
        {"QV-USB B", 2, 2, true, 2, 2},
        {"USBCOM", 4, 1, false, 2, 0},   // "COM" inside a name makes no serial port
        {"COM3 (old)", 4, 1, false, 2, 0},
        {"COM", 4, 1, false, 2, 0},
        {"/dev/ttyUSB0", 4, 1, false, 2, 0},
    };
    for (const Case& c : cases) {
        const LinkPortChoice download = ChooseDownloadPort(c.name, library);
        EXPECT_EQ(std::make_pair(download.kind, download.number), std::make_pair(c.downloadKind, c.downloadNumber)) << c.name;
        const LinkPortChoice transmission = ChooseTransmissionPort(c.name, library);
        EXPECT_EQ(transmission.found, c.transmissionFound) << c.name;
        // When nothing is found, the kind and number are not compared, so the 2, 0 in those rows
        // are only fillers.
        if (c.transmissionFound)
            EXPECT_EQ(std::make_pair(transmission.kind, transmission.number),
                      std::make_pair(c.transmissionKind, c.transmissionNumber)) << c.name;
    }
    // A name of the QV-USB form without a matching device does not take the fallback of kind 4;
    // the choice fails instead.
    EXPECT_FALSE(ChooseDownloadPort("QV-USB C", library).found);
}

TEST(LinkPortChoice, ModelsThatSuitEachProject)
{
    struct Case {
        BOOL rf;
        DWORD reader;
        const char* model;
        bool suits;
    };
    // With rf 0, reader 0 takes any model name, reader 1 takes the QV-4060 and QV-4030, and reader
    // 2 the QV-4230. With rf 1 the QV-4060 passes for reader 0, but neither model tried passes for
    // reader 2.
    const Case cases[] = {
        {0, 0, "anything", true},     {0, 1, "QV-4060", true},  {0, 1, "QV-4030", true},
        {0, 1, "QV-4230", false},     {0, 2, "QV-4230", true},  {0, 2, "QV-4060", false},
        {0, 3, "QV-4230", false},     {1, 0, "QV-4060", true},  {1, 1, "QV-4030", false},
        {1, 2, "QV-4230", false},     {1, 2, "QV-4060", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModelSuitsProject(c.model, c.rf, c.reader), c.suits) << c.rf << " " << c.reader << " " << c.model;
}

TEST(LinkErrorTexts, CodesReadTheirTextsAndOthersTheirNumber)
{
    // Texts are compared letter for letter, spelling included. Two codes may share a text, as 2625
    // and 2627 do, and a code without one, 0 among them, is shown with its number.
    EXPECT_EQ(LinkErrorText(2509), "Transmission timeout!");
    EXPECT_EQ(LinkErrorText(2625), "The file is already existed.");
    EXPECT_EQ(LinkErrorText(2627), "The file is already existed.");
    EXPECT_EQ(LinkErrorText(2811), "Invalid IP address!");
    EXPECT_EQ(LinkErrorText(0), "Unknow error code:0");
    EXPECT_EQ(LinkErrorText(2601), "Unknow error code:2601");
}

TEST_F(DownloadCommandTest, FoldersThenEntriesInPlainTextThenTheManifest)
{
    addDataFile(1, "items.txt", "A1\r\n", 0);
    addDataFile(2, "stock.bas", "not a program", 2);  // a data file named like a program
    m_doc.m_strLinkPort = "COM2";
    m_doc.m_nLinkBaud = 4;
    // A folder that exists already is no failure: the download goes on, as the calls below show.
    // Any second download of a project meets this result.
    m_link.folderResults["E:\\DEMO"] = 2630;  // there already
    ASSERT_NO_FATAL_FAILURE(download());
    EXPECT_TRUE(m_prompts.messages.empty());
    EXPECT_TRUE(m_prompts.questions.empty());
    // The open call lists kind, number and baud setting, here COM2 with 4. Folders come before the
    // files that go into them, and the manifest goes last, so it reaches the terminal only after
    // every entry it lists.
    EXPECT_THAT(m_link.calls,
                ElementsAre("open 1 2 4", "attach", "info", "folder C:\\DEMO", "folder E:\\DEMO", "folder D:\\DEMO",
                            "put D:\\Program\\DEMO.bas", "put D:\\DEMO\\Font16.lft", "put C:\\DEMO\\items.txt",
                            "put E:\\DEMO\\stock.bas", "put D:\\DEMO.inf", "detach", "close"));
    // The program must arrive readable, although the package on disk stores it scrambled.
    EXPECT_EQ(m_link.sent["D:\\Program\\DEMO.bas"].rfind("Temp1% = MKDIR \"D:\\DEMO\"\r\n", 0), 0u);
    EXPECT_EQ(m_link.sent["E:\\DEMO\\stock.bas"], "not a program");
    EXPECT_EQ(m_link.sent["D:\\DEMO.inf"].substr(0, 14), "[Ver.]000002\r\n");
    // The manifest ends with the last entry's path and size: "not a program" is 13 bytes.
    EXPECT_TRUE(m_link.sent["D:\\DEMO.inf"].ends_with("\r\n[Info]E:\\DEMO\\stock.bas,13\r\n"));
    EXPECT_FALSE(companionHolds("DEMO.inf"));
    EXPECT_FALSE(companionHolds("DEMO.tmp"));
    EXPECT_EQ(m_output.ShowCount(), 2);  // the build's own, then the end of the download
}

TEST_F(DownloadCommandTest, AFailedEntryStopsTheRestAndTheManifest)
{
    addDataFile(1, "items.txt", "A1\r\n", 1);
    // The font is the second entry, so the program has already been sent when this fails. Neither
    // items.txt nor the manifest follows, but the link is still detached and closed.
    m_link.putResults["D:\\DEMO\\Font16.lft"] = 2619;
    ASSERT_NO_FATAL_FAILURE(download());
    EXPECT_THAT(m_prompts.messages, ElementsAre("The disk have not enough space!"));
    EXPECT_THAT(m_link.calls, ElementsAre("open 1 1 6", "attach", "info", "folder D:\\DEMO", "put D:\\Program\\DEMO.bas",
                                          "put D:\\DEMO\\Font16.lft", "detach", "close"));
    EXPECT_FALSE(companionHolds("DEMO.inf"));
    EXPECT_FALSE(companionHolds("DEMO.tmp"));
}

TEST_F(DownloadCommandTest, EachEarlyEndWithItsMessage)
{
    struct Case {
        const char* port;
        std::function<void(CDravikDoc&, FakeLinkLibrary&, Prompts&)> arrange;
        std::vector<std::string> messages;
        std::vector<std::string> calls;
    };
    // The calls show how much is undone at each stage. A port that was not found or did not open
    // needs no close; a failed info call or a refused model closes without a detach; a failure
    // after that detaches and then closes.
    const Case cases[] = {
        {"QV-USB", [](CDravikDoc&, FakeLinkLibrary&, Prompts&) {}, {"Can't not find the USB port:QV-USB!"}, {}},
        {"COM1", [](CDravikDoc&, FakeLinkLibrary& l, Prompts&) { l.openFails = true; }, {link_msg::kPortOpenFail},
         {"open 1 1 6"}},
        {"COM1", [](CDravikDoc&, FakeLinkLibrary& l, Prompts&) { l.infoResult = 2509; }, {link_msg::kConnectDeviceFail},
         {"open 1 1 6", "attach", "info", "close"}},
        // Reader type 1 on a terminal without the 1D reader: the question, answered No.
        {"COM1", [](CDravikDoc& d, FakeLinkLibrary& l, Prompts&) { d.m_nReaderType = 1; l.model = "QV-4230"; }, {},
         {"open 1 1 6", "attach", "info", "close"}},
        // A USB link device and a folder that cannot be made.
        {"QV-USB", [](CDravikDoc&, FakeLinkLibrary& l, Prompts&) {
             l.usbDevices = {"QV-USB"};
             l.folderResults["D:\\DEMO"] = 2617;
         }, {"The disk is un-format."},
         {"open 2 1 6", "attach", "info", "folder D:\\DEMO", "detach", "close"}},
    };
    for (const Case& c : cases) {
        // A fresh link and fresh prompts for each case, so scripted failures, recorded calls and
        // messages do not carry over. The document is kept, so its reader type and port are set
        // again.
        m_link = FakeLinkLibrary();
        m_prompts = Prompts();
        m_doc.m_nReaderType = 0;
        m_doc.m_strLinkPort = c.port;
        c.arrange(m_doc, m_link, m_prompts);
        ASSERT_NO_FATAL_FAILURE(download());
        EXPECT_EQ(m_prompts.messages, c.messages) << c.port;
        EXPECT_EQ(m_link.calls, c.calls) << c.port;
        EXPECT_FALSE(companionHolds("DEMO.inf"));
    }
    EXPECT_THAT(m_prompts.questions, ElementsAre());

    // Answered Yes, the question lets the download go on.
    m_link = FakeLinkLibrary();
    // The same mismatch as in the table: reader type 1 does not suit a QV-4230, so the question
    // must come up.
    m_link.model = "QV-4230";
    m_doc.m_nReaderType = 1;
    m_doc.m_strLinkPort = "COM1";
    m_prompts = Prompts();
    m_prompts.answer = true;
    ASSERT_NO_FATAL_FAILURE(download());
    EXPECT_THAT(m_prompts.questions, ElementsAre(link_msg::kModelQuestion));
    EXPECT_EQ(m_link.calls.back(), "close");
    // The manifest is the last thing sent, so finding it proves that the download ran to its end.
    EXPECT_TRUE(m_link.sent.count("D:\\DEMO.inf"));
}

TEST_F(DownloadCommandTest, ABuildWithErrorsDownloadsNothing)
{
    // The only form has id 1. No call is recorded at all, so the port is not even opened until the
    // build has succeeded, and the link's prompts stay silent about the error.
    m_doc.m_nStartForm = 9;  // a start form that does not exist is an error of the build
    ASSERT_NO_FATAL_FAILURE(download());
    EXPECT_TRUE(m_link.calls.empty());
    EXPECT_TRUE(m_prompts.messages.empty());
}
