// The message-box and file-dialog services as tests intercept them, the MFC-style filter
// conversion and the code page conversion at the UI edge.
#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box_script.h"
#include "platform/ui/text_codec.h"
#include "qt_app.h"

#include <gtest/gtest.h>

namespace {

// Checks the UI services without a user: while a ScriptedMessageBoxes object lives, message boxes
// and file name requests are answered from its lists, and the box texts are recorded in it. The
// filter conversion is compared as plain strings. The codec test switches the process-wide
// character set and puts it back to 0, so that later tests start from Western text.
TEST(MessageBoxService, ScriptAnswersInOrderAndBoxesCarryTheApplicationTitle)
{
    TestApplication();
    platform::ui::SetApplicationTitle("Bramblex");
    platform::ui::ScriptedMessageBoxes boxes;
    boxes.answers = {IDYES};
    EXPECT_EQ(AfxMessageBox("Save?", MB_YESNOCANCEL), IDYES);
    EXPECT_EQ(AfxMessageBox("Again?", MB_YESNO), IDNO);  // unscripted: No
    EXPECT_EQ(AfxMessageBox("Note"), IDOK);
    // The one scripted answer went to the first box; an OK/Cancel box without one answers Cancel,
    // while the plain note above answers OK.
    EXPECT_EQ(MessageBox("Own", "Caption", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{"Save?", "Again?", "Note", "Own"}));
    EXPECT_EQ(boxes.requests[0].caption, "Bramblex");
    EXPECT_EQ(boxes.requests[3].caption, "Caption");
}

TEST(MessageBoxService, ScriptsNestAndRestoreTheirPredecessor)
{
    platform::ui::ScriptedMessageBoxes outer;
    {
        platform::ui::ScriptedMessageBoxes inner;
        AfxMessageBox("inner");
        EXPECT_EQ(inner.texts.size(), 1u);
    }
    // With inner gone, outer receives the boxes again; it never saw the first one.
    AfxMessageBox("outer");
    EXPECT_EQ(outer.texts, std::vector<std::string>{"outer"});
}

TEST(FileDialogService, FiltersBecomeQtNameFilters)
{
    EXPECT_EQ(platform::ui::ToQtNameFilter("Bramblex Files(*.dvp) | *.dvp||"), "Bramblex Files (*.dvp)");
    // Semicolons between patterns become blanks, and the filters are joined by two semicolons, as
    // Qt expects.
    EXPECT_EQ(platform::ui::ToQtNameFilter("Texts|*.txt;*.csv|All|*.*||"), "Texts (*.txt *.csv);;All (*)");
    // "*.*" lists files without an extension too.
    EXPECT_EQ(platform::ui::ToQtNameFilter("All File (*.*)|*.*||"), "All File (*)");
    EXPECT_EQ(platform::ui::ToQtNameFilter(""), "All Files (*)");
    platform::ui::ScriptedMessageBoxes script;
    script.fileNames = {std::string("/p/A.dvp"), std::nullopt};
    EXPECT_EQ(platform::ui::GetFileName({}), "/p/A.dvp");
    EXPECT_EQ(platform::ui::GetFileName({}), std::nullopt);
}

TEST(TextCodec, CodePagesRoundTripAndUnmappableCharactersBecomeQuestionMarks)
{
    struct Case {
        int charSet;
        std::string bytes;
        QString text;
    };
    const Case cases[] = {
        {0, "Caf\xE9", QString::fromUtf8("Caf\xC3\xA9")},
        {136, "\xA4\xA4\xA4\xE5", QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87")},  // Big5
        {134, "\xD6\xD0\xCE\xC4", QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87")},  // GBK
    };
    for (const auto& c : cases) {
        platform::ui::SetTextCharSet(c.charSet);
        EXPECT_EQ(platform::ui::ToQString(c.bytes), c.text) << c.charSet;
        EXPECT_EQ(platform::ui::FromQString(c.text).str(), c.bytes) << c.charSet;
    }
    platform::ui::SetTextCharSet(0);
    // The middle character is three UTF-8 bytes yet gives one question mark, as the converter
    // skips a whole character after a failure.
    EXPECT_EQ(platform::ui::FromQString(QString::fromUtf8("a\xE4\xB8\xAD" "b")).str(), "a?b");
    platform::ui::SetTextCharSet(136);
    // A4 opens a two-byte Big5 character but nothing follows, so that one byte becomes U+FFFD.
    EXPECT_EQ(platform::ui::ToQString(std::string("A\xA4")), QString::fromUtf8("A\xEF\xBF\xBD"));  // cut-off pair
    platform::ui::SetTextCharSet(0);
}

}  // namespace
