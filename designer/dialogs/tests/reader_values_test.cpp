// Values on the reader pages as the user meets them: byte fields shown as escape text and
// cut to their width, affix edits enabled by their lists, the 2D imager's own codes behind
// some lists, and pages never shown writing nothing.
#include "designer/dialogs/reader/startup_dlg.h"
#include "designer_window.h"
#include "platform/ui/property_sheet.h"

#include <gmock/gmock.h>

namespace {

// Drives the reader property sheet through the Startup dialog, edits its controls by id, confirms
// both dialogs, and then compares the raw settings held in the document. OnPage files its handlers
// in onDialog before it opens Startup: the Startup handler opens the sheet, and the sheet handler,
// filed under kSheet, runs the caller's steps. bytesAt reads the settings behind reader type 1 and
// word those behind reader type 2, so a test has to pair the right type with the right accessor.
constexpr int kSheet = 0;

class ReaderValues : public DesignerWindowTest {
protected:
    // Opens Startup from the tree with the reader, the sheet with its "...", shows the page of
    // that caption, runs steps on it, and confirms the sheet and Startup.
    void OnPage(int readerType, const char* caption, const std::function<void(CPropertyPage&)>& steps)
    {
        // Opened on the first call only. Later calls in the same test reuse the window and
        // document, so reopening a page shows what the previous confirmation stored.
        if (!frame) OpenWindow();
        onDialog[kSheet] = [&](CDialog& d) {
            auto& sheet = static_cast<CPropertySheet&>(d);
            int index = 0;
            // If no caption matches, index ends equal to the page count, and the ASSERT below
            // names the caption that was asked for. The caption is wrapped in std::string so that
            // text is compared, not pointers.
            while (index < sheet.GetPageCount() && sheet.GetPage(index)->Template().caption != std::string(caption))
                ++index;
            ASSERT_TRUE(sheet.SetActivePage(index)) << caption;
            steps(*sheet.GetPage(index));
            sheet.GetDlgItem(IDOK).Click();
        };
        // Clicking the setup button runs the sheet handler above before IDOK is clicked here, so
        // the sheet is confirmed first and Startup second.
        onDialog[131] = [&, readerType](CDialog& d) {
            d.GetDlgItem(IDC_READER).UserSelect(readerType);
            d.GetDlgItem(IDC_READER_SETUP).Click();
            d.GetDlgItem(IDOK).Click();
        };
        OpenStartupFromTree();
    }
    std::string bytesAt(size_t offset, size_t count) const
    {
        // The copy keeps zero bytes, so expected values with zeros need std::string with an
        // explicit length; a plain literal would end at its first zero.
        return {doc->m_Reader1D.m_Bytes.begin() + offset, doc->m_Reader1D.m_Bytes.begin() + offset + count};
    }
    LONG word(size_t index) const { return doc->m_Reader2D.Word(index); }
};

TEST_F(ReaderValues, TheCode128CharactersAndCodeIdsShowAsEscapeTextAndKeepTheirWidth)
{
    OnPage(1, "Code 128", [](CPropertyPage& page) {
        EXPECT_EQ(page.GetDlgItem(1206).GetWindowText(), "#");
        EXPECT_EQ(page.GetDlgItem(1207).GetWindowText(), "#");
        EXPECT_EQ(page.GetDlgItem(1208).GetWindowText(), "\\x1d");
        page.GetDlgItem(1206).UserType("ABC");
        page.GetDlgItem(1208).UserType("");
    });
    // "ABC" is cut to two characters: the C is dropped rather than spilling into the two bytes
    // behind, which are zero.
    EXPECT_EQ(bytesAt(224 + 28, 4), std::string("AB\0\0", 4));
    EXPECT_EQ(bytesAt(224 + 44, 2), std::string("#\0", 2));
    // Escapes are turned back into bytes on the way in: \x52 is 'R' and \x34 is '4'.
    OnPage(1, "RSS Limited", [](CPropertyPage& page) { page.GetDlgItem(1204).UserType("\\x52\\x34"); });
    EXPECT_EQ(bytesAt(816 + 28, 2), "R4");
    OnPage(1, "EAN8", [](CPropertyPage& page) {
        EXPECT_EQ(page.GetDlgItem(1204).GetWindowText(), "FF");
        page.GetDlgItem(1204).UserType("");
    });
    // Emptying the edit overwrites the former "FF" with zeros instead of leaving old bytes behind.
    EXPECT_EQ(bytesAt(316 + 28, 2), std::string("\0\0", 2));
}

TEST_F(ReaderValues, AffixesAreEscapeTextAndTheAmbleEditsFollowTheirLists)
{
    OnPage(1, "Setup", [](CPropertyPage& page) {
        EXPECT_FALSE(page.GetDlgItem(1208).IsWindowEnabled());
        EXPECT_FALSE(page.GetDlgItem(1209).IsWindowEnabled());
        EXPECT_TRUE(page.GetDlgItem(1206).IsWindowEnabled());
        page.GetDlgItem(1194).UserSelect(1);  // Preamble: Enable
        EXPECT_TRUE(page.GetDlgItem(1208).IsWindowEnabled());
        page.GetDlgItem(1208).UserType("\\x02");
        page.GetDlgItem(1194).UserSelect(0);
        EXPECT_FALSE(page.GetDlgItem(1208).IsWindowEnabled());
        page.GetDlgItem(1206).UserType("\\r\\n");
        page.GetDlgItem(1207).UserType("1234567890abcdef");
    });
    // The three affix fields lie side by side, 12 bytes each, at 60, 72 and 84. A short text is
    // filled up with zeros, and the 16 characters typed into 1207 are cut to 12 so they cannot run
    // into the field at 84.
    EXPECT_EQ(bytesAt(60, 12), std::string("\r\n\0\0\0\0\0\0\0\0\0\0", 12));
    EXPECT_EQ(bytesAt(72, 12), "1234567890ab") << "a full field has no terminator";
    EXPECT_EQ(bytesAt(84, 12), std::string("\x02\0\0\0\0\0\0\0\0\0\0\0", 12)) << "a greyed edit is still written";
    OnPage(1, "Setup", [](CPropertyPage& page) {
        // The typed \r\n comes back as \x0d\x0a: the text is rebuilt from the stored bytes, so the
        // spelling the user chose is lost.
        EXPECT_EQ(page.GetDlgItem(1206).GetWindowText(), "\\x0d\\x0a");
        EXPECT_EQ(page.GetDlgItem(1207).GetWindowText(), "1234567890ab");
    });
}

TEST_F(ReaderValues, TheImagerSetupListsStoreTheImagersCodes)
{
    doc->m_Reader2D.SetWord(5, 5);  // a trigger mode no item stands for
    doc->m_Reader2D.SetWord(6, 1);  // a picklist value other than 0 or 2
    OnPage(2, "Setup", [](CPropertyPage& page) {
        EXPECT_EQ(page.GetDlgItem(1196).GetCurSel(), -1);
        EXPECT_EQ(page.GetDlgItem(1197).GetWindowText(), "Enable");
        EXPECT_EQ(page.GetDlgItem(1200).GetWindowText(), "Enable");
    });
    // Confirming without a change keeps a code that selected no item, but rewrites one that did:
    // word 6 held 1, was shown as "Enable", and is stored as that item's code 2.
    EXPECT_EQ(word(5), 5);
    EXPECT_EQ(word(6), 2);
    EXPECT_EQ(word(11), 2);
    struct Case {
        int id;
        int item;
        size_t word;
        LONG stored;
    };
    // Item numbers are not the codes: items 0, 1 and 2 of list 1196 store 0, 7 and 9. The order
    // matters for 1200, since word 11 already holds 2; storing 0 first proves that the last case
    // really writes the 2.
    const Case cases[] = {{1196, 2, 5, 9}, {1196, 1, 5, 7}, {1196, 0, 5, 0}, {1197, 0, 6, 0},
                          {1198, 1, 8, 3}, {1200, 0, 11, 0}, {1200, 1, 11, 2}};
    for (const Case& c : cases) {
        OnPage(2, "Setup", [&](CPropertyPage& page) { page.GetDlgItem(c.id).UserSelect(c.item); });
        EXPECT_EQ(word(c.word), c.stored) << c.id << " item " << c.item;
    }
}

TEST_F(ReaderValues, OcrAndSecurityListsTranslateTheirCodes)
{
    OnPage(2, "OCR", [](CPropertyPage& page) {
        EXPECT_EQ(page.GetDlgItem(1192).GetWindowText(), "Disable");
        EXPECT_EQ(page.GetDlgItem(1196).GetWindowText(), "1 Line");
        EXPECT_EQ(page.GetDlgItem(1202).GetWindowText(), "3");
        EXPECT_EQ(page.GetDlgItem(1203).GetWindowText(), "100");
        EXPECT_EQ(page.GetDlgItem(1204).GetWindowText(), "50");
        page.GetDlgItem(1194).UserSelect(10);
    });
    // Item 10 stores 14 and, further down, item 5 stores 6, so neither the index nor a fixed
    // offset gives the code. The line count in word 102 is simply the item number plus one.
    EXPECT_EQ(word(100), 14);
    EXPECT_EQ(word(102), 1);
    OnPage(2, "OCR", [](CPropertyPage& page) {
        EXPECT_EQ(page.GetDlgItem(1194).GetWindowText(), "Auto Detect TD 1/2");
        page.GetDlgItem(1194).UserSelect(5);
        page.GetDlgItem(1196).UserSelect(2);
    });
    EXPECT_EQ(word(100), 6);
    EXPECT_EQ(word(102), 3);
    // Unlike the trigger mode, an unknown code here falls back to the first meaning, "Full ASCII",
    // and confirming the page replaces the 5 with 0.
    doc->m_Reader2D.SetWord(100, 5);
    OnPage(2, "OCR", [](CPropertyPage& page) { EXPECT_EQ(page.GetDlgItem(1194).GetWindowText(), "Full ASCII"); });
    EXPECT_EQ(word(100), 0);

    // The code 8 matches no item of list 1194, so nothing is selected and the word survives the
    // confirmation; choosing item 1 then replaces it with 10.
    doc->m_Reader2D.SetWord(132, 8);
    OnPage(2, "Symbology Security", [](CPropertyPage& page) {
        EXPECT_EQ(page.GetDlgItem(1192).GetWindowText(), "Level 1");
        EXPECT_EQ(page.GetDlgItem(1193).GetWindowText(), "Level 1");
        EXPECT_EQ(page.GetDlgItem(1194).GetCurSel(), -1);
    });
    EXPECT_EQ(word(130), 1);
    EXPECT_EQ(word(131), 1);
    EXPECT_EQ(word(132), 8);
    OnPage(2, "Symbology Security", [](CPropertyPage& page) { page.GetDlgItem(1194).UserSelect(1); });
    EXPECT_EQ(word(132), 10);
    OnPage(2, "GS1 Data Bar", [](CPropertyPage& page) {
        EXPECT_EQ(page.GetDlgItem(1196).GetWindowText(), "Level 3");
        page.GetDlgItem(1196).UserSelect(3);
    });
    EXPECT_EQ(word(115), 4);
}

TEST_F(ReaderValues, APageNeverShownWritesNothing)
{
    doc->m_Reader2D.SetWord(100, 5);  // the OCR page would store it as 0
    doc->m_Reader2D.SetWord(6, 1);    // the Setup page, always shown first, stores it as 2
    OnPage(2, "Code 39", [](CPropertyPage& page) { page.GetDlgItem(1191).Click(); });
    EXPECT_EQ(word(100), 5);
    EXPECT_EQ(word(6), 2);
    // The page that was visited does write: word 18 is 0 after the click on 1191, while word 100
    // keeps its odd value.
    EXPECT_EQ(word(18), 0);
}

}  // namespace
