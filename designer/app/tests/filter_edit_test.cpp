// The filtered edit: what each mode lets through from the keyboard, the caret rule of the
// free-then-hexadecimal mode, clipboard keys, and the key picker's Key define dialog.
#include "designer/app/app_messages.h"
#include "designer/app/filter_edit.h"
#include "designer/app/object_editors.h"
#include "platform/ui/message_box_script.h"
#include "../../../platform/ui/tests/qt_app.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QTest>

namespace {

// Sends simulated keys and clicks to CFilterEdit and compares the text that remains, and for the
// key picker the key code too. The mode table goes through typed(), which builds a fresh edit per
// case so that neither text nor caret carries over; the other tests take one edit through several
// steps, because its state matters there. The destructor puts back an empty Editors() table, since
// one test installs a dialog function that captures its own locals by reference and must not be
// left for a later test.
class FilterEdit : public ::testing::Test {
protected:
    FilterEdit() { TestApplication(); }
    ~FilterEdit() override { Editors() = ObjectEditors{}; }
    // Types the keys into a fresh edit in that mode; Backspace is "\b".
    QString typed(int mode, const QString& keys, const QString& start = {})
    {
        CFilterEdit edit;
        edit.SetMode(mode);
        edit.setText(start);
        for (QChar key : keys) {
            if (key == '\b') QTest::keyClick(&edit, Qt::Key_Backspace);
            else QTest::keyClicks(&edit, QString(key));
        }
        return edit.text();
    }
};

TEST_F(FilterEdit, EachModeLetsItsCharactersThrough)
{
    struct Case {
        int mode;
        const char* keys;
        const char* result;
    };
    const Case cases[] = {
        {CFilterEdit::KeyPicker, "12ab\b", "9"},
        {CFilterEdit::Decimal, "1.5-x.", "1.5."},
        {CFilterEdit::Decimal, "12\b3", "13"},
        {CFilterEdit::Identifier, "Ab_9 -$z", "Ab_9z"},
        {CFilterEdit::Hexadecimal, "0aFgG9\b", "0aF"},
        {CFilterEdit::SignedInteger, "-12.5-", "-125-"},
        {CFilterEdit::SignedInteger, "-1\b\b7", "7"},
        {7, "abc1\b", "9"},  // an unknown mode takes nothing
    };
    for (const Case& c : cases) {
        // These two modes start from "9" so that a swallowed Backspace shows; on an empty edit it
        // would change nothing either way.
        const QString start = (c.mode == CFilterEdit::KeyPicker || c.mode == 7) ? "9" : "";
        EXPECT_EQ(typed(c.mode, c.keys, start).toStdString(), c.result) << "mode " << c.mode << " keys " << c.keys;
    }
}

TEST_F(FilterEdit, FreeThenHexadecimalFollowsTheCaret)
{
    CFilterEdit edit;
    edit.SetMode(CFilterEdit::FreeThenHex);
    QTest::keyClicks(&edit, "%$TW-RF");  // seven free characters
    // The caret stands at 7, behind the free characters, so G is refused and F, a hexadecimal
    // digit, is taken.
    QTest::keyClicks(&edit, "G");
    EXPECT_EQ(edit.text(), "%$TW-RF");
    QTest::keyClicks(&edit, "F");
    EXPECT_EQ(edit.text(), "%$TW-RFF");
    // At caret 3 the same G is taken, which makes the text nine long; Backspace at 9 then still
    // deletes, although that position is not free.
    edit.setCursorPosition(3);
    QTest::keyClicks(&edit, "G");
    EXPECT_EQ(edit.text(), "%$TGW-RFF");
    edit.setCursorPosition(9);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "%$TGW-RF");
}

TEST_F(FilterEdit, ClipboardKeysAreControlCharactersAndDroppedOutsideTheFreePositions)
{
    // "77" would pass the Decimal filter, so an empty edit after Ctrl+V shows that the key was
    // dropped, not the content.
    QGuiApplication::clipboard()->setText("77");
    CFilterEdit decimal;
    decimal.SetMode(CFilterEdit::Decimal);
    QTest::keyClick(&decimal, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(decimal.text(), "");
    decimal.paste();  // pasting by other means is not filtered
    EXPECT_EQ(decimal.text(), "77");

    CFilterEdit free;
    free.SetMode(CFilterEdit::FreeThenHex);
    QTest::keyClick(&free, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(free.text(), "77");
}

TEST_F(FilterEdit, KeyPickerTakesTheKeyFromTheKeyDefineDialog)
{
    platform::ui::ScriptedMessageBoxes boxes;
    CFilterEdit edit;
    edit.m_nKeyCode = 21;
    edit.setText("21");
    QTest::mouseClick(&edit, Qt::LeftButton);
    CString expected;
    expected.Format(app_msg::kEditorNotAvailableFormat, kKeyDefineEditorName);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{expected.str()});

    std::vector<DWORD> offered;
    int answer = IDCANCEL;
    // Writes 13 even when the answer is Cancel, so the edit may take the key over on IDOK alone.
    // Being captured by reference, answer can change between clicks.
    Editors().keyDefine = [&](DWORD& key, DWORD) {
        offered.push_back(key);
        key = 13;
        return answer;
    };
    QTest::mouseClick(&edit, Qt::LeftButton);
    EXPECT_EQ(edit.m_nKeyCode, 21u);
    EXPECT_EQ(edit.text(), "21");
    answer = IDOK;
    QTest::mouseClick(&edit, Qt::LeftButton);
    EXPECT_EQ(edit.m_nKeyCode, 13u);
    EXPECT_EQ(edit.text(), "13");
    // The second click offers 21 again because the cancelled one left m_nKeyCode as it was.
    EXPECT_EQ(offered, (std::vector<DWORD>{21, 21}));
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), "13");

    edit.SetMode(CFilterEdit::Decimal);  // other modes open nothing
    QTest::mouseClick(&edit, Qt::LeftButton);
    EXPECT_EQ(offered.size(), 2u);
}

}  // namespace
