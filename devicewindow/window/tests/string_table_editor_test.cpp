// The string-table editor as the user reaches it, from the device window's Editor button: it
// loads, edits and saves its two files, refuses bad items, offers to save, writes the message
// array and runs the font generator for the font array, in the code page of each string file.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>

#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest/QTest>

#include "devicewindow/device/string_table_texts.h"
#include "devicewindow/window/sim_corvane_dlg.h"
#include "devicewindow/window/string_item_dlg.h"
#include "devicewindow/window/string_table_dlg.h"
#include "fontfile.h"
#include "fontgen/dialogs/font_ge_dlg.h"
#include "platform/ui/message_box_script.h"
#include "window_fixture.h"

namespace fs = std::filesystem;

namespace mimbrel::testing {
namespace {

// Binary mode keeps the \r\n pairs and the Big5 bytes as they are on disk, which the byte-for-byte
// comparisons need. A file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream is a temporary that closes at the end of the
// statement, so the bytes are written out before the editor opens the file.
void WriteAll(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Fixture(const std::string& name)
{
    return ReadAll(fs::path(STRING_TABLE_FIXTURES) / name);
}

// The bytes of a generated C array.
std::vector<std::uint8_t> ArrayBytes(const std::string& source)
{
    // Matches two lowercase hex digits after 0x, so "0x1f" gives 31. The array's size is written
    // in decimal and is therefore not taken for a byte.
    std::vector<std::uint8_t> bytes;
    const std::regex value("0x([0-9a-f]{2})");
    for (auto it = std::sregex_iterator(source.begin(), source.end(), value); it != std::sregex_iterator(); ++it)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi((*it)[1].str(), nullptr, 16)));
    return bytes;
}

// Drives the editor through nested modal dialogs. RunEditor clicks the Editor button, the modal
// hook hands the opened dialog to Dispatch, and Dispatch runs the test's steps; a command in those
// steps that opens an item dialog or the font generator comes back through the same hook before
// the command returns. Answers must therefore be in place before the command that needs them.
class StringTableEditorTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        UseRuntimeLibrary(FakeRuntime::PathOf("fake_tervane"));
        // Every later step writes into this folder, so the set-up stops if it could not be made.
        ASSERT_TRUE(folder_.isValid());
        dir_ = folder_.path().toStdString();
        // The tests save over these copies, so the fixtures themselves stay unchanged for the
        // comparisons.
        WriteAll(dir_ / "En.txt", Fixture("En.txt"));
        WriteAll(dir_ / "strDefine.h", Fixture("strDefine.h"));
        // The hook captures this test object, so it must not outlive it; TearDown takes it away.
        CDialog::SetModalHook([this](CDialog& dialog) { Dispatch(dialog); });
    }
    void TearDown() override
    {
        // The hook goes first because it points into this object. An item answer still queued
        // after that means a command did not open the dialog it should have, which no other check
        // would notice.
        CDialog::SetModalHook({});
        EXPECT_TRUE(items_.empty()) << "an item dialog the script expected did not open";
        WindowTest::TearDown();
    }

    // Runs the editor from a device window in mode 1, loading string and define file from
    // the test's folder; steps run while it is open.
    void RunEditor(const std::string& stringFile, const std::string& defineFile,
                   std::function<void(CStringTableDlg&)> steps)
    {
        // Stored before the click, because Dispatch calls the steps from inside it.
        table_ = std::move(steps);
        // The editor asks for its files as it opens, the string file first and the define file
        // second, so both names have to be queued before the click.
        boxes_.fileNames = {(dir_ / stringFile).string(), (dir_ / defineFile).string()};
        CSimCorvaneDlg window(1, "prog.bas");
        window.show();
        ASSERT_TRUE(window.EditorButton()->isVisible());
        SaveShot(window, "device_window_editor");
        QTest::mouseClick(window.EditorButton(), Qt::LeftButton);
        // The click returns only after the hook has run the steps, so the flag is already final
        // here.
        EXPECT_TRUE(ran_) << "the editor did not open";
    }

    // Chooses the script by the dialog's real type. The assertions leave only this function, so a
    // dialog without a script is reported and then simply gets no input.
    void Dispatch(CDialog& dialog)
    {
        if (auto* table = dynamic_cast<CStringTableDlg*>(&dialog)) {
            ran_ = true;
            table_(*table);
        } else if (auto* item = dynamic_cast<CStringItemDlg*>(&dialog)) {
            ASSERT_FALSE(items_.empty()) << "an item dialog the script did not expect";
            // Taken off the queue before it runs, so the next item dialog finds its own answer at
            // the front.
            auto answer = std::move(items_.front());
            items_.pop_front();
            answer(*item);
        } else if (auto* generator = dynamic_cast<CFontGeDlg*>(&dialog)) {
            // Calling an empty std::function would throw. Unlike the item answers, this one is not
            // used up, so one script serves several font builds in a test.
            ASSERT_TRUE(generator_) << "a font generator the script did not expect";
            generator_(*generator);
        } else {
            ADD_FAILURE() << "unexpected dialog " << dialog.Template().id;
        }
    }

    // An item dialog answer: type the ID and caption, then OK.
    static std::function<void(CStringItemDlg&)> Type(QString id, QString caption)
    {
        // The texts are captured by value because the answer runs later, when the dialog opens.
        // Its OK may be refused and leave the dialog open, so a test can call several answers on
        // one dialog.
        return [id, caption](CStringItemDlg& item) {
            item.GetDlgItem(IDC_ITEM_ID).SetWindowTextW(id);
            item.GetDlgItem(IDC_ITEM_CAPTION).SetWindowTextW(caption);
            item.GetDlgItem(IDOK).Click();
        };
    }

    // Removes the folder and all files in it when the test object is destroyed.
    QTemporaryDir folder_;
    fs::path dir_;
    // Works both ways: answers and fileNames are what the user will reply, while texts and
    // fileDialogs record what was shown. An empty optional among fileNames is a cancelled file
    // dialog.
    platform::ui::ScriptedMessageBoxes boxes_;
    std::function<void(CStringTableDlg&)> table_;
    // One answer for each item dialog, in the order they open; the queue must be empty by
    // TearDown.
    std::deque<std::function<void(CStringItemDlg&)>> items_;
    std::function<void(CFontGeDlg&)> generator_;
    bool ran_ = false;
};

TEST_F(StringTableEditorTest, EditorButtonOnlyInModeOne)
{
    CSimCorvaneDlg window(0, "prog.bas");
    window.show();
    // The window itself is shown, so the button is invisible because it was hidden and not because
    // its parent is.
    EXPECT_FALSE(window.EditorButton()->isVisible());
}

// The rows go from HELLO, HELLO_WORLD, TWO_LINES, VERSION to HELLO, BYE, HELLO_WORLD, TWO_LINES,
// VERSION after the insert, and to HELLO, BYE, HELLO_WORLD, VERSION after the delete. The row
// numbers used below follow from this.
TEST_F(StringTableEditorTest, LoadsEditsAndSavesItsFiles)
{
    RunEditor("En.txt", "strDefine.h", [&](CStringTableDlg& editor) {
        // Both load dialogs have been answered by the time the steps begin. The assertion leaves
        // only this lambda, so the checks after RunEditor still run.
        ASSERT_EQ(boxes_.fileDialogs.size(), 2u);
        EXPECT_EQ(boxes_.fileDialogs[0].title, texts::kLoadStringTitle);
        EXPECT_EQ(boxes_.fileDialogs[0].fileName, "En.txt");
        EXPECT_TRUE(boxes_.fileDialogs[0].initialFolder.ends_with("Tervane/Resource/MultiLang"));
        EXPECT_EQ(boxes_.fileDialogs[1].title, texts::kLoadDefineTitle);
        EXPECT_EQ(boxes_.fileDialogs[1].fileName, "strDefine.h");
        QTreeWidget* list = editor.List();
        ASSERT_EQ(list->topLevelItemCount(), 4);
        EXPECT_EQ(list->topLevelItem(1)->text(0), "IDS_HELLO_WORLD");
        EXPECT_EQ(list->topLevelItem(1)->text(2), "Hello world");
        EXPECT_EQ(editor.SelectedItem(), 0);

        // Insert after IDS_HELLO: the dialog proposes the next value; the rest is renumbered.
        SaveShot(*editor.GetWindow(), "string_table");
        items_.push_back([](CStringItemDlg& item) {
            SaveShot(*item.GetWindow(), "string_item");
            EXPECT_EQ(item.GetDlgItem(IDC_ITEM_ID).GetWindowTextW(), "IDS_HELLO");
            EXPECT_EQ(item.GetDlgItem(IDC_ITEM_VALUE).GetWindowTextW(), "1");
            // The value is shown but locked, since it follows from the item's position and typing
            // another would break the numbering.
            EXPECT_FALSE(item.GetDlgItem(IDC_ITEM_VALUE).IsWindowEnabled());
            // Type only builds the answer; the second pair of parentheses runs it on this open
            // dialog.
            Type("IDS_BYE", "Bye")(item);
        });
        editor.Command(ID_EDIT_INSERT_AFTER);
        ASSERT_EQ(list->topLevelItemCount(), 5);
        EXPECT_EQ(list->topLevelItem(1)->text(0), "IDS_BYE");
        // IDS_HELLO_WORLD had value 1 and moved to 2 to make room, while the selection stayed on
        // the row the insert started from.
        EXPECT_EQ(list->topLevelItem(2)->text(1), "2");
        EXPECT_EQ(editor.SelectedItem(), 0);

        // Delete IDS_TWO_LINES, after a Yes.
        editor.SelectItem(3);
        // The question is asked inside Command, so its answer is queued first.
        boxes_.answers = {IDYES};
        editor.Command(ID_EDIT_DELETE);
        EXPECT_EQ(boxes_.texts.back(), texts::kConfirmDelete);
        ASSERT_EQ(list->topLevelItemCount(), 4);

        // A double click modifies; the right click offers the Edit menu.
        editor.GetWindow()->show();
        items_.push_back(Type("IDS_HELLO_WORLD", "Hi world"));
        const QPoint third = list->visualItemRect(list->topLevelItem(2)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third);
        // The item dialog opens and is answered within the double click, so the new caption can be
        // read on the next line.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, third);
        EXPECT_EQ(list->topLevelItem(2)->text(2), "Hi world");
        const QPoint at = list->visualItemRect(list->topLevelItem(3)).center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &click);
        // The double click was on row 2, so the right click has moved the selection as well as
        // opened the menu.
        EXPECT_EQ(editor.SelectedItem(), 3);
        EXPECT_TRUE(editor.EditMenu()->isVisible());
        editor.EditMenu()->hide();

        boxes_.fileNames = {(dir_ / "En.txt").string(), (dir_ / "strDefine.h").string()};
        editor.Command(ID_FILE_SAVE);
        // Saving clears the changed mark, and that is why the Exit below ends the editor without
        // asking.
        EXPECT_FALSE(editor.Table().HasChanges());
        editor.Command(ID_FILE_EXIT);
        EXPECT_TRUE(editor.HasEnded());
    });
    EXPECT_EQ(ReadAll(dir_ / "En.txt"), "IDS_HELLO\tHello\r\nIDS_BYE\tBye\r\nIDS_HELLO_WORLD\tHi world\r\nIDS_VERSION\tV1.00\r\n");
    // Four items are saved but TOTAL_MSG is 3: IDS_VERSION keeps its value 10000 outside the
    // running numbers 0 to 2 and is not counted.
    EXPECT_EQ(ReadAll(dir_ / "strDefine.h"),
              "#define TOTAL_MSG\t\t3\r\n\r\n#define IDS_HELLO\t\t0\r\n#define IDS_BYE\t\t1\r\n"
              "#define IDS_HELLO_WORLD\t\t2\r\n#define IDS_VERSION\t\t10000\r\n");
    // Nothing but the texts the user gave: no prompt to save at Exit.
    EXPECT_EQ(std::count(boxes_.texts.begin(), boxes_.texts.end(), texts::kSaveChangedTable), 0);
}

// The first item dialog gets three tries in a row: the proposed ID, which is already taken, then a
// caption of 24 bytes, then one of 23. Only the last closes it, so 23 bytes is the longest
// caption.
TEST_F(StringTableEditorTest, ItemDialogRefusesDuplicateIdsAndLongCaptions)
{
    RunEditor("En.txt", "strDefine.h", [&](CStringTableDlg& editor) {
        items_.push_back([](CStringItemDlg& item) {
            // The ID the dialog proposes is the chosen item's own.
            item.GetDlgItem(IDOK).Click();
            EXPECT_FALSE(item.HasEnded());
            Type("IDS_NEW", QString(24, 'x'))(item);
            EXPECT_FALSE(item.HasEnded());
            Type("IDS_NEW", QString(23, 'x'))(item);
            EXPECT_TRUE(item.HasEnded());
        });
        editor.Command(ID_EDIT_INSERT_BEFORE);
        // The whole list is compared, so loading the files and the accepted third try raised no
        // message.
        EXPECT_EQ(boxes_.texts, (std::vector<std::string>{texts::kDuplicateId, texts::kCaptionTooLong}));
        // Inserting before row 0 gives the new item value 0 and moves the old first item to 1.
        EXPECT_EQ(editor.Table().At(0).id, "IDS_NEW");
        EXPECT_EQ(editor.Table().At(0).value, "0");
        EXPECT_EQ(editor.Table().At(1).value, "1");

        // An empty ID is named after the value.
        editor.SelectItem(0);
        // A line feed and 22 more bytes fill the record.
        items_.push_back(Type("", QString("Line\\n") + QString(18, 'y')));
        // The typed caption has 24 characters, but its backslash and n are stored as one line
        // feed: 4 + 1 + 18 = 23 bytes, which just fits. Counting the characters as typed would
        // refuse it.
        editor.Command(ID_EDIT_MODIFY);
        EXPECT_EQ(editor.Table().At(0).id, "IDS_STRING_0");
        editor.Command(ID_FILE_EXIT);
    });
}

TEST_F(StringTableEditorTest, ClosingWithChangesOffersToSave)
{
    RunEditor("En.txt", "strDefine.h", [&](CStringTableDlg& editor) {
        // An item may keep its own ID when it is modified; the same ID is refused as a duplicate
        // when inserting.
        items_.push_back(Type("IDS_HELLO", "Howdy"));
        editor.Command(ID_EDIT_MODIFY);
        boxes_.answers = {IDCANCEL};
        editor.Command(ID_FILE_EXIT);
        EXPECT_EQ(boxes_.texts.back(), texts::kSaveChangedTable);
        // Cancel gives up the exit and not the edit, so the changed table is still there for the
        // next question.
        EXPECT_FALSE(editor.HasEnded());

        // Yes, but the save dialog is cancelled: still open, nothing lost.
        boxes_.answers = {IDYES};
        boxes_.fileNames = {std::nullopt};
        editor.Command(ID_FILE_EXIT);
        EXPECT_FALSE(editor.HasEnded());

        // Loading again asks the same; No drops the change.
        boxes_.answers = {IDNO};
        boxes_.fileNames = {(dir_ / "En.txt").string(), (dir_ / "strDefine.h").string()};
        editor.Command(ID_FILE_LOAD);
        // The caption is the file's again, so "Howdy" was dropped. The freshly loaded table has no
        // changes, and the next Exit can end the editor.
        EXPECT_EQ(editor.Table().At(0).caption, "Hello");
        editor.Command(ID_FILE_EXIT);
        EXPECT_TRUE(editor.HasEnded());
    });
    // None of the three answers wrote anything: the file still equals the fixture.
    EXPECT_EQ(ReadAll(dir_ / "En.txt"), Fixture("En.txt"));
}

TEST_F(StringTableEditorTest, BadFilesAreReported)
{
    boxes_.fileNames = {(dir_ / "missing.txt").string()};
    RunEditor("missing.txt", "strDefine.h", [&](CStringTableDlg& editor) {
        // A single message although a define file was named too: the string file's failure is the
        // only one reported, and the table is left empty.
        ASSERT_EQ(boxes_.texts.size(), 1u);
        EXPECT_TRUE(boxes_.texts[0].starts_with("Couldn't open string file: ")) << boxes_.texts[0];
        EXPECT_NE(boxes_.texts[0].find("missing.txt"), std::string::npos);
        EXPECT_EQ(editor.Table().Size(), 0u);

        // Here the string file exists, so the load gets as far as the define file and the message
        // names that one instead.
        boxes_.fileNames = {(dir_ / "En.txt").string(), (dir_ / "nodefine.h").string()};
        editor.Command(ID_FILE_LOAD);
        EXPECT_TRUE(boxes_.texts.back().starts_with("Couldn't open define file: ")) << boxes_.texts.back();

        // The struct file into a folder that is not there.
        boxes_.fileNames = {(dir_ / "no" / "En.c").string()};
        editor.Command(ID_FILE_BUILD_TABLE);
        EXPECT_TRUE(boxes_.texts.back().starts_with("Couldn't open file: ")) << boxes_.texts.back();
        editor.Command(ID_FILE_EXIT);
    });
}

TEST_F(StringTableEditorTest, BuildsTheMessageArray)
{
    RunEditor("En.txt", "strDefine.h", [&](CStringTableDlg& editor) {
        boxes_.fileNames = {(dir_ / "En.c").string()};
        editor.Command(ID_FILE_BUILD_TABLE);
        EXPECT_EQ(boxes_.fileDialogs.back().title, texts::kBuildStructTitle);
        // The proposed name is the string file's with its ending changed, En.txt to En.c.
        EXPECT_EQ(boxes_.fileDialogs.back().fileName, "En.c");
        editor.Command(ID_FILE_EXIT);
    });
    EXPECT_EQ(ReadAll(dir_ / "En.c"), Fixture("En.c"));
}

TEST_F(StringTableEditorTest, FontArrayFromTheFontGenerator)
{
    RunEditor("En.txt", "strDefine.h", [&](CStringTableDlg& editor) {
        // The generator opens inside the build command, so its script is set before that. Make,
        // Save and Exit must come in this order, since the editor picks up the saved font after
        // the dialog has closed.
        generator_ = [&](CFontGeDlg& generator) {
            EXPECT_EQ(generator.fontInfo.kind, 0);
            EXPECT_EQ(generator.fontInfo.sizeIndex, 0);
            generator.GetDlgItem(IDC_GE_MAKE).Click();
            generator.GetDlgItem(IDC_GE_SAVE).Click();
            generator.GetDlgItem(IDC_GE_EXIT).Click();
        };
        editor.Command(ID_FILE_BUILD_FONT);
        editor.Command(ID_FILE_EXIT);
    });
    // The generator's font file is only a step on the way: it is removed once its bytes are in the
    // C source, which is named after the string file with an F in front.
    EXPECT_FALSE(fs::exists(dir_ / texts::kGeneratedFontFile));
    const std::string source = ReadAll(dir_ / "FEn.c");
    ASSERT_TRUE(source.starts_with("const unsigned char gausImage_FEn[")) << source.substr(0, 80);
    const std::vector<std::uint8_t> font = ArrayBytes(source);
    // More than a bare header, so the two bytes read below exist and something follows the head.
    ASSERT_GT(font.size(), std::size_t{QV_FONT_HEAD_SIZE});
    // The size in the brackets must equal the number of bytes listed: 500 bytes would need "[500]
    // ", with the space that stands before the equals sign.
    EXPECT_EQ(source.substr(0, source.find('=')), "const unsigned char gausImage_FEn[" + std::to_string(font.size()) + "] ");
    EXPECT_EQ(font[0], QV_FONT_SIGNATURE);
    EXPECT_EQ(font[1], QV_FONT_VERSION);
    EXPECT_TRUE(source.ends_with("};"));
}

TEST_F(StringTableEditorTest, TraditionalChineseTextsStayBig5AndMakeABig5Font)
{
    // "中文" in Big5, and the define file for it.
    WriteAll(dir_ / "CT.txt", "IDS_TITLE\t\xA4\xA4\xA4\xE5\r\n");
    WriteAll(dir_ / "ctDefine.h", "#define TOTAL_MSG\t\t1\r\n\r\n#define IDS_TITLE\t\t0\r\n");
    RunEditor("CT.txt", "ctDefine.h", [&](CStringTableDlg& editor) {
        // The list shows the decoded text, so comparing it with the Unicode string proves the file
        // was read as Big5 and not byte by byte.
        EXPECT_EQ(editor.List()->topLevelItem(0)->text(2), QString::fromUtf8("中文"));
        SaveShot(*editor.GetWindow(), "string_table_ct");
        // Adds a third character, so that both the saved file and the font must turn text typed as
        // Unicode back into Big5.
        items_.push_back(Type("IDS_TITLE", QString::fromUtf8("中文字")));
        editor.Command(ID_EDIT_MODIFY);
        boxes_.fileNames = {(dir_ / "CT.txt").string(), (dir_ / "ctDefine.h").string()};
        editor.Command(ID_FILE_SAVE);

        generator_ = [&](CFontGeDlg& generator) {
            // The English table asks the generator for kind 0, this one for kind 2.
            EXPECT_EQ(generator.fontInfo.kind, 2);
            generator.GetDlgItem(IDC_GE_MAKE).Click();
            generator.GetDlgItem(IDC_GE_SAVE).Click();
            generator.GetDlgItem(IDC_GE_EXIT).Click();
        };
        editor.Command(ID_FILE_BUILD_FONT);
        editor.Command(ID_FILE_EXIT);
    });
    // 字 is A6 72 in Big5.
    EXPECT_EQ(ReadAll(dir_ / "CT.txt"), "IDS_TITLE\t\xA4\xA4\xA4\xE5\xA6\x72\r\n");
    const std::vector<std::uint8_t> font = ArrayBytes(ReadAll(dir_ / "FCT.c"));
    // The six bytes are the index, two for each of the three characters; the check keeps the copy
    // below within the array.
    ASSERT_GT(font.size(), std::size_t{QV_FONT_HEAD_SIZE + 6});
    EXPECT_EQ(font[2], 2);    // one- and two-byte glyphs
    EXPECT_EQ(font[43], 136);  // drawn from Big5
    EXPECT_EQ(font[4], 3);    // three two-byte characters, indexed in Big5 order
    EXPECT_EQ(font[10], 1);
    const std::vector<std::uint8_t> index(font.begin() + QV_FONT_HEAD_SIZE, font.begin() + QV_FONT_HEAD_SIZE + 6);
    // The entries rise as A4A4, A4E5, A672, each with its high byte first.
    EXPECT_EQ(index, (std::vector<std::uint8_t>{0xA4, 0xA4, 0xA4, 0xE5, 0xA6, 0x72}));
    // The glyph of 中 has ink.
    const auto glyph = font.begin() + QV_FONT_HEAD_SIZE + 6;
    // The glyphs come straight after the index and in its order, so the first 32 bytes belong to
    // A4A4. One byte that is not zero is enough, as the exact shape depends on the font installed.
    EXPECT_TRUE(std::any_of(glyph, glyph + 32, [](std::uint8_t b) { return b != 0; }));
}

TEST_F(StringTableEditorTest, FontGeneratorLeavingNoFontOrAForeignOne)
{
    RunEditor("En.txt", "strDefine.h", [&](CStringTableDlg& editor) {
        // Leaves without making or saving, so no font file appears. The second build uses the same
        // script, which therefore leaves the file written below untouched.
        generator_ = [](CFontGeDlg& generator) { generator.GetDlgItem(IDC_GE_EXIT).Click(); };
        editor.Command(ID_FILE_BUILD_FONT);
        EXPECT_TRUE(boxes_.texts.back().starts_with("Couldn't open file: ")) << boxes_.texts.back();
        EXPECT_NE(boxes_.texts.back().find(texts::kGeneratedFontFile), std::string::npos);

        // The space after \x0B also ends the hex escape, which would otherwise take in any hex
        // digit that followed.
        WriteAll(dir_ / texts::kGeneratedFontFile, "F\x0B not ours");
        editor.Command(ID_FILE_BUILD_FONT);
        EXPECT_EQ(boxes_.texts.back(), texts::kNotOurFont);
        editor.Command(ID_FILE_EXIT);
    });
    // Neither failed build left a C file behind.
    EXPECT_FALSE(fs::exists(dir_ / "FEn.c"));
}

}  // namespace
}  // namespace mimbrel::testing
