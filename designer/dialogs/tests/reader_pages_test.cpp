// The reader settings sheet, opened with the Startup dialog's "..." button: the pages of each
// reader, every control written back to its own bytes of the block (tables below, from the
// blocks' layout), values shown and stored as the terminal's codes, range checks, and only
// shown pages writing.
#include "designer/dialogs/reader/ccd_pages.h"
#include "designer/dialogs/reader/imager_pages.h"
#include "designer/dialogs/reader/startup_dlg.h"
#include "designer_window.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/ui_messages.h"

#include <gmock/gmock.h>

#include <QTabWidget>

#include <algorithm>
#include <set>

namespace {

using testing::ElementsAre;

// Where a control's value lives: bytes from the start of its page's record or slice.
struct Write {
    int id;
    size_t offset;
    // The usual field is one 4-byte word; the tables name a width only where it differs, such as
    // 12 for a text.
    size_t width = 4;
};
struct PageWrites {
    const char* caption;
    size_t start;  // block offset of the record or slice
    std::vector<Write> writes;
};

// The 1D symbology records: Read, checksum list, lengths, truncation and the Code ID, then
// the options after the head's 32 bytes and reserved word.
std::vector<Write> ccdHead(bool checksum, bool lengths)
{
    // The offsets are fixed, but the ids from 1202 on are handed out in turn to the controls that
    // are present. With lengths, 1202 to 1206 lie at 12, 16, 20, 24 and 28; without them, 1202 to
    // 1204 lie at 20, 24 and 28. So the same id can mean a different field on another page.
    std::vector<Write> writes{{1191, 0}};
    if (checksum) writes.push_back({1192, 4});
    int id = 1202;
    if (lengths) {
        writes.push_back({id++, 12});
        writes.push_back({id++, 16});
    }
    writes.push_back({id++, 20});
    writes.push_back({id++, 24});
    writes.push_back({id, 28, 2});
    return writes;
}
std::vector<Write> with(std::vector<Write> writes, std::initializer_list<Write> more)
{
    // The list was passed by value, so this extends a copy of the head that belongs to the
    // caller's page.
    writes.insert(writes.end(), more);
    return writes;
}

// The rows must be in the order of CcdReaderPages, because the two are matched by index. The
// starts are bytes: Setup ends at 96 + 12 = 108, where Code 11 begins, and its 32 bytes lead to
// Code 39 at 140.
const std::vector<PageWrites> k1DPages = {
    {"Setup", 0, {{1192, 0}, {1193, 4}, {1202, 8}, {1194, 12}, {1195, 16}, {1196, 20}, {1197, 24}, {1198, 28},
                  {1199, 32}, {1200, 36}, {1203, 44}, {1204, 48}, {1205, 52}, {1201, 56}, {1206, 60, 12},
                  {1207, 72, 12}, {1208, 84, 12}, {1209, 96, 12}}},
    {"Code 11", 108, ccdHead(true, true)},
    {"Code 39", 140, with(ccdHead(true, true), {{1193, 36}, {1194, 48}})},
    {"Code 93", 192, ccdHead(true, true)},
    {"Code 128", 224, with(ccdHead(true, true), {{1193, 36}, {1207, 44, 1}, {1208, 45, 1}})},
    {"Codabar", 272, with(ccdHead(true, true), {{1193, 36}, {1194, 40}})},
    {"EAN8", 316, with(ccdHead(true, false), {{1193, 36}, {1194, 40}, {1195, 44}})},
    {"EAN13", 364, with(ccdHead(true, false), {{1193, 36}, {1194, 44}})},
    {"Industrial 2 of 5", 412, ccdHead(false, true)},
    {"Interleaved 2 of 5", 444, ccdHead(true, true)},
    {"Standard 2 of 5", 476, ccdHead(true, true)},
    {"MSI Plessey", 508, ccdHead(true, true)},
    {"UK Plessey", 540, ccdHead(true, true)},
    {"Telepen", 572, with(ccdHead(true, true), {{1193, 36}})},
    {"UPCA", 612, with(ccdHead(true, false), {{1193, 36}, {1194, 40}})},
    {"UPCE", 656, with(ccdHead(true, false), {{1193, 36}, {1194, 40}, {1195, 44}, {1196, 48}})},
    {"Matrix 2 of 5", 708, ccdHead(true, true)},
    {"China post", 740, ccdHead(false, true)},
    {"RSS 14", 772, with(ccdHead(false, false), {{1192, 40}})},
    {"RSS Limited", 816, with(ccdHead(false, false), {{1192, 40}})},
    {"RSS Expanded", 860, with(ccdHead(false, true), {{1192, 40}})},
    {"Italian Pharmacode 39", 904, with(ccdHead(false, true), {{1192, 36}})},
};

// A 2D page: its first word and its controls in word order.
PageWrites slice(const char* caption, size_t firstWord, std::initializer_list<int> ids)
{
    // Turns the word number into a byte offset; each control then takes the next 4 bytes. Code 39
    // starts at word 18, byte 72, and its fourth control, 1202, lies at 72 + 12 = 84.
    PageWrites page{caption, firstWord * 4, {}};
    size_t offset = 0;
    for (int id : ids) {
        page.writes.push_back({id, offset});
        offset += 4;
    }
    return page;
}
// The order of the ids is the order of the words, not of the numbers, so they must not be sorted.
// The pages follow one another without gaps: Setup has 13 controls, so Code 11 starts at word 13,
// and its five lead to Code 39 at 18.
const std::vector<PageWrites> k2DPages = {
    slice("Setup", 0, {1192, 1193, 1194, 1195, 1202, 1196, 1197, 1203, 1198, 1204, 1199, 1200, 1201}),
    slice("Code 11", 13, {1191, 1192, 1193, 1202, 1203}),
    slice("Code 39", 18, {1191, 1192, 1193, 1202, 1203, 1194, 1195, 1196, 1197}),
    slice("Code 93", 27, {1191, 1202, 1203}),
    slice("Code 128", 30, {1191, 1202, 1203, 1192, 1193, 1194, 1195, 1204}),
    slice("Codabar", 38, {1191, 1202, 1203, 1192, 1193}),
    slice("EAN 8", 43, {1191, 1192}),
    slice("EAN 13", 45, {1191}),
    slice("Interleaved 2 of 5", 46, {1191, 1192, 1193, 1202, 1203, 1194}),
    slice("MSI Plessey", 52, {1191, 1192, 1193, 1202, 1203, 1194}),
    slice("UPC-A", 58, {1191, 1192, 1193}),
    slice("UPC-E", 61, {1191, 1192, 1195, 1193, 1196, 1197, 1194, 1198}),
    slice("Matrix 2 of 5", 69, {1191, 1192, 1193, 1202, 1203}),
    slice("PDF417", 74, {1191}),
    slice("MicroPDF", 75, {1191, 1192}),
    slice("UPC/EAN", 77, {1192, 1193, 1194, 1195, 1202, 1203, 1204, 1196, 1197, 1198}),
    slice("Australia Post", 87, {1191, 1192}),
    slice("Japan Postal", 89, {1191}),
    slice("KIX Code", 90, {1191}),
    slice("USPS", 91, {1191}),
    slice("UPU", 92, {1191}),
    slice("Aztec", 93, {1191, 1192}),
    slice("Data Matrix", 95, {1191, 1192}),
    slice("Maxicode", 97, {1191}),
    slice("OCR", 98, {1192, 1193, 1194, 1195, 1196, 1202, 1203, 1204, 1197}),
    slice("Discrete 2 of 5", 107, {1191, 1202, 1203}),
    slice("Chinese 2 of 5", 110, {1191}),
    slice("GS1 Data Bar", 111, {1192, 1193, 1194, 1195, 1196}),
    slice("Korean 3 of 5", 116, {1191}),
    slice("Postal Codes", 117, {1192, 1193, 1194, 1195, 1196}),
    slice("Composite", 122, {1192, 1193, 1194, 1195, 1196}),
    slice("QR Code", 127, {1191, 1192}),
    slice("Micro QR", 129, {1191}),
    slice("Symbology Security", 130, {1192, 1193, 1194}),
};

constexpr int kSheet = 0;  // the sheet's template id

// The helpers are public because the free function template below calls RunSheet from outside the
// class.
class ReaderSheet : public DesignerWindowTest {
public:
    // Opens Startup from the tree with the reader chosen, runs steps in it, and confirms it.
    void RunStartup(int readerType, const std::function<void(CStartupDlg&)>& steps)
    {
        // A test may call this several times; the window is opened once and used again.
        if (!frame) OpenWindow();
        // The handler refers to steps, which lives only as long as this call. That is enough
        // because the dialog runs within OpenStartupFromTree.
        onDialog[131] = [&, readerType](CDialog& d) {
            // The reader is chosen before the steps run, because it decides which sheet the "..."
            // button opens.
            d.GetDlgItem(IDC_READER).UserSelect(readerType);
            steps(static_cast<CStartupDlg&>(d));
            // Steps that pressed Cancel have already ended the dialog, and OK must not follow.
            if (!d.HasEnded()) d.GetDlgItem(IDOK).Click();
        };
        OpenStartupFromTree();
    }
    // Presses "..." and runs steps in the sheet.
    void RunSheet(CDialog& startup, const std::function<void(CPropertySheet&)>& steps)
    {
        // Set before the click, which opens the sheet and runs the steps before it returns.
        onDialog[kSheet] = [&](CDialog& d) { steps(static_cast<CPropertySheet&>(d)); };
        startup.GetDlgItem(IDC_READER_SETUP).Click();
    }
    static std::string range(int low, int high)
    {
        CString text;
        // Uses the program's own message format, so the tests check the limits and do not repeat
        // the wording.
        text.Format(platform::ui::msg::kEnterIntegerBetweenFormat, low, high);
        return text.str();
    }
};

// Gives a control another value, as the user would.
void change(CPropertyPage& page, const ReaderField& field)
{
    CDlgItem item = page.GetDlgItem(field.id);
    switch (field.kind) {
    case FieldKind::Check: item.Click(); break;
    // Moves to the next item and wraps from the last to the first. With no selection, -1 + 1 gives
    // item 0. The list needs at least two items for the value to change.
    case FieldKind::List: item.UserSelect((item.GetCurSel() + 1) % item.GetCount()); break;
    case FieldKind::Number: {
        const int now = std::atoi(item.GetWindowText().GetString());
        // Takes the maximum, or the minimum if the maximum is already there, so the value changes
        // but stays in range and the sheet's OK accepts it.
        item.UserType(CString(std::to_string(now == field.maxValue ? field.minValue : field.maxValue)));
        break;
    }
    case FieldKind::Text: item.SetWindowText("Q"); break;  // also into an edit its list disables
    }
}

// Changes each control of each page alone, confirms the sheet, and compares the working
// block with the page's table: exactly the bytes of that control's field changed.
template <typename Block>
void expectEachControlWritesItsOwnBytes(ReaderSheet& test, CStartupDlg& startup, std::span<const ReaderPageRow> rows,
                                        const std::vector<PageWrites>& tables, const Block& (CStartupDlg::*working)() const)
{
    // The page rows and the table are walked by the same index, so their lengths must agree before
    // the loop starts.
    ASSERT_EQ(rows.size(), tables.size());
    for (size_t page = 0; page < rows.size(); ++page) {
        const PageWrites& table = tables[page];
        SCOPED_TRACE(table.caption);
        EXPECT_STREQ(rows[page].caption, table.caption);
        ASSERT_EQ(rows[page].fields.size(), table.writes.size());
        for (const Write& write : table.writes) {
            // The table knows only the id; the kind and the limits that change() needs come from
            // the program's own page row.
            const auto field = std::find_if(rows[page].fields.begin(), rows[page].fields.end(),
                                            [&](const ReaderField& f) { return f.id == write.id; });
            ASSERT_NE(field, rows[page].fields.end()) << write.id;
            // A copy, because the sheet's OK alters the block it came from. It is taken afresh for
            // each control, since the edits pile up within one Startup dialog.
            const auto before = (startup.*working)().m_Bytes;
            test.RunSheet(startup, [&](CPropertySheet& sheet) {
                // A failed ASSERT leaves only this lambda, not the function around it.
                ASSERT_TRUE(sheet.SetActivePage(static_cast<int>(page)));
                change(*sheet.GetPage(static_cast<int>(page)), *field);
                sheet.GetDlgItem(IDOK).Click();
                // If the sheet had refused the new value it would still be open, and the
                // comparison below would say nothing about the control.
                EXPECT_TRUE(sheet.HasEnded());
            });
            const auto& after = (startup.*working)().m_Bytes;
            std::set<size_t> changed;
            for (size_t i = 0; i < before.size(); ++i)
                if (before[i] != after[i]) changed.insert(i);
            const size_t first = table.start + write.offset;
            EXPECT_FALSE(changed.empty()) << "control " << write.id << " wrote nothing";
            // Not every byte of the field has to differ, since a small number may alter just one
            // of its four. For control 1194 of Code 39 the bytes allowed are 140 + 48 = 188 to
            // 191.
            for (size_t at : changed)
                EXPECT_TRUE(at >= first && at < first + write.width) << "control " << write.id << " changed byte " << at;
        }
    }
}

// The sheet is opened once per control, all within a single Startup dialog, whose OK then hands
// the working block to the project.
TEST_F(ReaderSheet, EveryControlOfThe1DPagesWritesItsOwnBytes)
{
    RunStartup(1, [&](CStartupDlg& startup) {
        expectEachControlWritesItsOwnBytes(*this, startup, CcdReaderPages(), k1DPages, &CStartupDlg::Working1D);
    });
    EXPECT_EQ(doc->m_nReaderType, 1u);
    EXPECT_NE(doc->m_Reader1D, Reader1DSettings{}) << "the Startup dialog's OK takes the edited block";
}

// The tables built by slice() leave the width at 4, so here a control is held to a single word.
TEST_F(ReaderSheet, EveryControlOfThe2DPagesWritesItsOwnWord)
{
    RunStartup(2, [&](CStartupDlg& startup) {
        expectEachControlWritesItsOwnBytes(*this, startup, ImagerReaderPages(), k2DPages, &CStartupDlg::Working2D);
    });
    EXPECT_NE(doc->m_Reader2D, Reader2DSettings{});
}

TEST_F(ReaderSheet, EachReaderHasItsPagesAndShownPagesGiveBackWhatTheyShowed)
{
    for (int reader : {1, 2}) {
        RunStartup(reader, [&](CStartupDlg& startup) {
            RunSheet(startup, [&](CPropertySheet& sheet) {
                ASSERT_EQ(sheet.GetPageCount(), reader == 1 ? 22 : 34);
                EXPECT_EQ(sheet.GetWindow()->windowTitle(), "");
                // Visiting the pages makes them shown pages, which write their controls back on
                // OK. With nothing edited, the blocks must still equal the defaults, so loading
                // and storing have to be exact opposites.
                for (int page = 0; page < sheet.GetPageCount(); ++page) {
                    ASSERT_TRUE(sheet.SetActivePage(page));
                    const std::string name = std::string(reader == 1 ? "ccd_" : "imager_") + std::to_string(page);
                    EXPECT_THAT(ClippedTexts(sheet.GetWindow(), name), ElementsAre());
                }
                sheet.GetDlgItem(IDOK).Click();
            });
        });
    }
    EXPECT_EQ(doc->m_Reader1D, Reader1DSettings{});
    EXPECT_EQ(doc->m_Reader2D, Reader2DSettings{});
    EXPECT_TRUE(boxes->texts.empty());
}

// There are two levels to undo: the sheet works on Startup's working block, and Startup's OK is
// what passes that on to the project.
TEST_F(ReaderSheet, CancelOnTheSheetOrOnStartupKeepsTheBlocks)
{
    RunStartup(1, [&](CStartupDlg& startup) {
        RunSheet(startup, [&](CPropertySheet& sheet) {
            sheet.GetPage(0)->GetDlgItem(1192).UserSelect(0);  // LED
            sheet.GetDlgItem(IDCANCEL).Click();
        });
        EXPECT_EQ(startup.Working1D(), Reader1DSettings{});
        RunSheet(startup, [&](CPropertySheet& sheet) {
            sheet.GetPage(0)->GetDlgItem(1192).UserSelect(0);
            sheet.GetDlgItem(IDOK).Click();
        });
        // The sheet's OK changes the working block only. The Cancel that follows must drop it, and
        // the reader chosen in Startup with it.
        EXPECT_NE(startup.Working1D(), Reader1DSettings{});
        startup.GetDlgItem(IDCANCEL).Click();
    });
    EXPECT_EQ(doc->m_Reader1D, Reader1DSettings{});
    EXPECT_EQ(doc->m_nReaderType, 0u);
}

TEST_F(ReaderSheet, NumbersOutOfRangeKeepTheSheetOpenWithTheRangeMessage)
{
    struct Case {
        int reader;
        const char* page;
        int id;
        const char* value;
        std::string message;  // empty: taken
    };
    // The values sit at the edges of the ranges: for Code 39, 20 is taken and 21 refused, and for
    // UPC/EAN, -1 is taken and -2 refused. Control 1202 has other limits on other pages, so a case
    // names its page too.
    const Case cases[] = {
        {1, "Setup", 1202, "256", range(0, 255)},          {1, "Setup", 1203, "10", range(0, 9)},
        {1, "Setup", 1204, "100", range(0, 99)},           {1, "Code 11", 1202, "65", range(0, 64)},
        {1, "Code 39", 1204, "21", range(0, 20)},          {1, "Code 39", 1204, "20", ""},
        {1, "Code 93", 1204, "16", range(0, 15)},          {1, "EAN8", 1202, "16", range(0, 15)},
        {1, "RSS Expanded", 1202, "99", ""},               {1, "RSS Expanded", 1202, "100", range(0, 99)},
        {2, "Setup", 1202, "4", range(5, 99)},             {2, "Setup", 1202, "100", range(5, 99)},
        {2, "Setup", 1204, "0", range(1, 10)},             {2, "Setup", 1204, "11", range(1, 10)},
        {2, "Code 39", 1202, "56", range(0, 55)},          {2, "Code 128", 1204, "1", range(2, 20)},
        {2, "Code 128", 1204, "21", range(2, 20)},         {2, "UPC/EAN", 1202, "1", range(2, 30)},
        {2, "UPC/EAN", 1202, "31", range(2, 30)},          {2, "UPC/EAN", 1203, "-1", ""},
        {2, "UPC/EAN", 1204, "999", ""},                   {2, "UPC/EAN", 1203, "-2", range(-1, 999)},
        {2, "UPC/EAN", 1204, "1000", range(-1, 999)},      {2, "OCR", 1204, "19", range(20, 99)},
    };
    for (const Case& c : cases) {
        // The whole list of messages is compared below, so those of the case before must go.
        boxes->texts.clear();
        RunStartup(c.reader, [&](CStartupDlg& startup) {
            RunSheet(startup, [&](CPropertySheet& sheet) {
                // Pages are looked up by caption. If none matches, index ends at the page count,
                // which is not a page.
                int index = 0;
                while (index < sheet.GetPageCount() && sheet.GetPage(index)->Template().caption != std::string(c.page))
                    ++index;
                // The page must be shown before OK, because a page that was not shown does not
                // write its controls.
                ASSERT_TRUE(sheet.SetActivePage(index));
                sheet.GetPage(index)->GetDlgItem(c.id).UserType(c.value);
                sheet.GetDlgItem(IDOK).Click();
                // A refused value must do both: leave the sheet open and raise exactly one
                // message, with the range in it.
                EXPECT_EQ(sheet.HasEnded(), c.message.empty()) << c.page << " " << c.id << " " << c.value;
                EXPECT_EQ(boxes->texts, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message})
                    << c.page << " " << c.id << " " << c.value;
            });
            // Startup is cancelled even when the value was taken, so the next case begins with the
            // blocks unchanged.
            startup.GetDlgItem(IDCANCEL).Click();
        });
    }
}

}  // namespace
