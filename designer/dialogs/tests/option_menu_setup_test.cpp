// The Option Menu Setup dialog, opened by New... and from the project tree: the option rows
// the screen has room for, the preview, "With Data" and the option count, the reference
// file, the variable choice and what OK and Cancel keep.
#include "designer/app/command_ids.h"
#include "designer/app/screen_preview.h"
#include "designer/dialogs/option_menu_rules.h"
#include "designer/dialogs/option_menu_setup_dlg.h"
#include "designer/dialogs/variable_setup_dlg.h"
#include "designer_window.h"
#include "platform/ui/text_codec.h"
#include "form_editors_shell.h"

#include <QScrollBar>

#include <fstream>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The cast is unchecked, so use this only on the dialog handed to a kOptionMenuSetupDialogId
// handler.
COptionMenuSetupDlg& optionDialog(CDialog& d) { return static_cast<COptionMenuSetupDlg&>(d); }
// Goes through a slider action, so the dialog reacts as it does to a user's step, and Qt keeps the
// value within the bar's range at both ends.
void scroll(CDialog& d, QAbstractSlider::SliderAction step) { optionDialog(d).RowScrollBar()->triggerAction(step); }
// Converts each literal to a CString, so a form's whole list can be compared in one expectation.
std::vector<CString> texts(std::initializer_list<const char*> list) { return {list.begin(), list.end()}; }

// Calls the body function directly, with no dialog or form, so the layout rules are checked on
// plain strings.
TEST(OptionPreviewBody, ShowsKeyedOptionsInTheFormatsColumns)
{
    // Blueberries and Elderberry are longer than a column has room for. The empty prompts of slots
    // 7 to 9 have no key in these cases.
    const std::vector<CString> prompts = texts({"Apple", "Blueberries", "Cherry", "Date", "Elderberry", "Fig", "", "", "", "Lime"});
    const std::vector<CString> inputs = texts({"A1", "", "C3"});
    struct Case {
        const char* what;
        int format;
        std::array<int, kOptionSlots> keys;
        bool withData;
        const char* body;
    };
    // A key value of 0 leaves its slot out and 10 prints as 0, so Lime in the tenth slot gives
    // "0.Lime". In two columns an option has 10 cells, two for the number and stop and eight for
    // the prompt, so Blueberries becomes "2.Blueberr". Five options split into three on the left
    // and two on the right, which puts 4 beside 1. The alternating format runs across instead, and
    // has no line end after its odd last option.
    const Case cases[] = {
        {"one column: None hidden, Key 0 numbered 0", 0, {1, 0, 0, 0, 0, 0, 0, 0, 0, 10}, false, "1.Apple\r\n0.Lime\r\n"},
        {"two columns, two options: cut, not padded", 1, {1, 2}, false, "1.Apple\r\n2.Blueberr\r\n"},
        {"two columns, five options: three lines", 1, {1, 2, 3, 4, 5}, false,
         "1.Apple   4.Date    \r\n2.Blueberr5.Elderber\r\n3.Cherry  \r\n"},
        {"alternating", 2, {1, 2, 3}, false, "1.Apple   2.Blueberr\r\n3.Cherry  "},
        {"with data: the count's options, (Null) for no input", 0, {}, true, "A1.Apple\r\n(Null).Blueberries\r\nC3.Cherry\r\n"},
    };
    for (const Case& c : cases) {
        OptionPreviewInput input;
        input.withData = c.withData;
        input.menuFormat = c.format;
        // Set for the keyed cases too, where it has no effect: the five-option case expects five
        // options although the count is 3. The last case is cut by it, to Apple, Blueberries and
        // Cherry.
        input.dataOptions = 3;
        input.keys = c.keys;
        // The input keeps pointers, so both vectors must outlive the call below.
        input.inputs = &inputs;
        input.prompts = &prompts;
        EXPECT_EQ(OptionPreviewBody(input), c.body) << c.what;
    }
}

// Scrolls to the last five of the ten options and looks at which key lists are enabled, once for
// each mix of status bar and format.
TEST_F(FormEditorsShell, OptionRowsNineAndTenFollowTheScreenRows)
{
    struct Case {
        BOOL statusBar;
        int format;
        bool nineOn, tenOn;
    };
    // One column has room for eight options with the status bar and nine without it, so hiding the
    // bar frees Option 9 alone. Two columns need five lines for ten options, so both stay enabled
    // even with the bar shown.
    for (const Case& c : {Case{TRUE, 0, false, false}, Case{FALSE, 0, true, false}, Case{TRUE, 1, true, true}}) {
        SCOPED_TRACE(testing::Message() << "status bar " << c.statusBar << " format " << c.format);
        doc->m_bStatusBar = c.statusBar;
        // The handler runs inside this call, while the dialog is open, so it can capture c by
        // reference. The status bar has to be set before it, because the dialog opens here.
        newForm(cmd::kNewOptionMenu, "Pick", {{kOptionMenuSetupDialogId, [&](CDialog& d) {
            EXPECT_EQ(d.GetWindow()->windowTitle().toStdString(), "Option Menu Setup");
            d.GetDlgItem(IDC_OPT_FORMAT).UserSelect(c.format);
            EXPECT_EQ(d.GetDlgItem(IDC_OPT_ROW_LABEL).GetWindowText(), "Option 1");
            scroll(d, QAbstractSlider::SliderToMaximum);
            // One step past the maximum must change nothing: with ten options and five visible
            // rows the first row stops at 10 - 5 = 5.
            scroll(d, QAbstractSlider::SliderSingleStepAdd);
            EXPECT_EQ(optionDialog(d).FirstRow(), 5);
            // FirstRow counts from zero, so 5 puts Option 6 in the top row, and the control
            // offsets 2, 3 and 4 stand for Options 8, 9 and 10.
            EXPECT_EQ(d.GetDlgItem(IDC_OPT_ROW_LABEL + 4).GetWindowText(), "Option 10");
            EXPECT_TRUE(d.GetDlgItem(IDC_OPT_KEY + 2).IsWindowEnabled());
            EXPECT_EQ(d.GetDlgItem(IDC_OPT_KEY + 3).IsWindowEnabled(), c.nineOn);
            EXPECT_EQ(d.GetDlgItem(IDC_OPT_KEY + 4).IsWindowEnabled(), c.tenOn);
            // A prompt takes text once its option has a key.
            EXPECT_FALSE(d.GetDlgItem(IDC_OPT_PROMPT + 2).IsWindowEnabled());
            d.GetDlgItem(IDC_OPT_KEY + 2).UserSelect(8);
            EXPECT_TRUE(d.GetDlgItem(IDC_OPT_PROMPT + 2).IsWindowEnabled());
            d.GetDlgItem(IDCANCEL).Click();
        }}});
    }
    EXPECT_THAT(boxes->texts, IsEmpty());
}

// Fills the five visible rows, compares the preview with its golden picture while the dialog is
// open, then checks that OK has copied the settings to the form.
TEST_F(FormEditorsShell, OptionPreviewFollowsKeysAndPrompts)
{
    newForm(cmd::kNewOptionMenu, "Fruit", {{kOptionMenuSetupDialogId, [&](CDialog& d) {
        d.GetDlgItem(IDC_OPT_TITLE).UserType("Pick");
        d.GetDlgItem(IDC_OPT_FORMAT).UserSelect(1);
        const char* prompts[] = {"Apple", "Pear", "Plum", "Kiwi", "Lime"};
        for (int row = 0; row < kOptionRows; ++row) {
            // The key comes before the prompt, because the prompt's edit is disabled until its
            // option has a key. Rows 0 to 3 take the items 1 to 4, and the last row takes item 10,
            // the key that prints as 0.
            d.GetDlgItem(IDC_OPT_KEY + row).UserSelect(row == 4 ? 10 : row + 1);
            d.GetDlgItem(IDC_OPT_PROMPT + row).UserType(prompts[row]);
        }
        d.GetDlgItem(IDC_OPT_REFER).Click();
        // Typed into the second row, so it must come out at index 1 of the form's refer list.
        d.GetDlgItem(IDC_OPT_REFER_TEXT + 1).UserType("P-1");
        CScreenPreview& preview = *optionDialog(d).Preview();
        EXPECT_EQ(preview.TitleLine().m_strText, "Pick:?");
        ExpectGoldenPreview(preview.Picture(), "option_menu_two_columns");
        EXPECT_THAT(ClippedTexts(d.GetWindow(), "option-menu-keypad",
                                 {d.GetDlgItem(IDC_OPT_HEAD).widget(), d.GetDlgItem(IDC_OPT_NEXT).widget(),
                                  d.GetDlgItem(IDC_OPT_ESC).widget(), d.GetDlgItem(IDC_OPT_DATA_FILE).widget()}),
                    IsEmpty());
        // Both lists are stored by the number of the item chosen: 1 goes to m_anItemTarget[0] and
        // 4 to m_nEscForm.
        d.GetDlgItem(IDC_OPT_NEXT).UserSelect(1);
        d.GetDlgItem(IDC_OPT_ESC).UserSelect(4);
        d.GetDlgItem(IDOK).Click();
    }}});
    CForm& fruit = formNamed("Fruit");
    // The five slots below the visible rows were left alone and must still be 0. The fifth holds
    // the item number 10, not the digit shown for it.
    EXPECT_EQ(fruit.m_anOptionKey, (std::array<DWORD, kMenuItems>{1, 2, 3, 4, 10, 0, 0, 0, 0, 0}));
    EXPECT_EQ(fruit.m_OptionPromptList[4], "Lime");
    EXPECT_EQ(fruit.m_OptionReferList[1], "P-1");
    EXPECT_TRUE(fruit.m_bOptionRefer);
    EXPECT_EQ(fruit.m_nMenuFormat, 1u);
    EXPECT_EQ(fruit.m_anItemTarget[0], 1u);
    EXPECT_EQ(fruit.m_nEscForm, 4u);
}

// The prompt's row holds it, its colon and the key typed; an option's row its number, a full
// stop and its prompt: the edits take no more, in cells of the project's font, whole
// two-byte characters.
TEST_F(FormEditorsShell, OptionPromptsKeepToTheirScreenRows)
{
    newForm(cmd::kNewOptionMenu, "Long", {{kOptionMenuSetupDialogId, [&](CDialog& d) {
        // A row is 20 cells here. The title gives up two of them to the colon and the key, which
        // leaves 18 characters, up to "Choose the shop to".
        d.GetDlgItem(IDC_OPT_TITLE).UserType("Choose the shop to visit");
        EXPECT_EQ(d.GetDlgItem(IDC_OPT_TITLE).GetWindowText(), "Choose the shop to");
        EXPECT_EQ(optionDialog(d).Preview()->TitleLine().m_strText, "Choose the shop to:?");
        d.GetDlgItem(IDC_OPT_KEY).UserSelect(1);
        // The option's number and stop also take two of the 20 cells, so the prompt keeps 18
        // characters and "warehouse A" ends at "warehou".
        d.GetDlgItem(IDC_OPT_PROMPT).UserType("North side warehouse A");
        EXPECT_EQ(d.GetDlgItem(IDC_OPT_PROMPT).GetWindowText(), "North side warehou");
        d.GetDlgItem(IDOK).Click();
    }}});
    EXPECT_EQ(formNamed("Long").m_strTitle, "Choose the shop to");
    EXPECT_EQ(formNamed("Long").m_OptionPromptList[0], "North side warehou");

    // The big font's rows are 16 cells; a Big5 character takes two.
    doc->m_nFontSize = 1;
    doc->m_nCharWidth = 1;
    doc->m_nFontCharSet = 136;
    // The codec's character set is kept apart from the document's, and the two have to agree
    // before the dialog opens.
    platform::ui::SetTextCharSet(136);
    // Written straight into the form, past the edit's limit, like a text that was entered while a
    // smaller font was in use. On opening, the dialog must cut it to 16 - 2 = 14 cells.
    formNamed("Long").m_strTitle = "An older prompt of many words";
    editFromTree("Long", {{kOptionMenuSetupDialogId, [&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItem(IDC_OPT_TITLE).GetWindowText(), "An older promp");
        // Of the 14 cells the A takes one and six two-byte characters take twelve, 13 together.
        // The last cell could hold only half a character, so the seventh is left out whole.
        d.GetDlgItem(IDC_OPT_PROMPT).UserType("A\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4");
        EXPECT_EQ(d.GetDlgItem(IDC_OPT_PROMPT).GetWindowText(), "A\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4");
        d.GetDlgItem(IDOK).Click();
    }}});
    // Put back because this setting does not go away with the document, and later tests would run
    // with it.
    platform::ui::SetTextCharSet(0);
    // OK stores the text as the edit showed it, so opening and confirming the dialog is enough to
    // shorten an old title.
    EXPECT_EQ(formNamed("Long").m_strTitle, "An older promp");
    EXPECT_EQ(formNamed("Long").m_OptionPromptList[0], "A\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4");
}

// Runs in one dialog session, so each step starts from the state the step before it left.
TEST_F(FormEditorsShell, OptionWithDataTakesOneColumnAndTheCountSizesTheLists)
{
    newForm(cmd::kNewOptionMenu, "Codes", {{kOptionMenuSetupDialogId, [&](CDialog& d) {
        // Format item 1 is chosen first, so that Type1 after the switch to With Data is a real
        // change and not just the starting value.
        d.GetDlgItem(IDC_OPT_FORMAT).UserSelect(1);
        d.GetDlgItem(IDC_OPT_SELECTION).UserSelect(1);
        EXPECT_EQ(d.GetDlgItem(IDC_OPT_FORMAT).GetWindowText(), "Type1");
        EXPECT_FALSE(d.GetDlgItem(IDC_OPT_FORMAT).IsWindowEnabled());
        EXPECT_EQ(d.GetDlgItem(IDC_OPT_INPUT_TYPE).GetWindowText(), "Both");
        // Inputs and keys take turns in the same rows: the switch shows one set of controls, hides
        // the other and changes the heading.
        EXPECT_TRUE(d.GetDlgItem(IDC_OPT_INPUT + 0).IsWindowVisible());
        EXPECT_FALSE(d.GetDlgItem(IDC_OPT_KEY + 0).IsWindowVisible());
        EXPECT_EQ(d.GetDlgItem(IDC_OPT_KEY_HEAD).GetWindowText(), "Option Input");
        EXPECT_EQ(d.GetDlgItem(IDC_OPT_COUNT_LABEL).GetWindowText(), "Option NO:");
        EXPECT_FALSE(d.GetDlgItem(IDC_OPT_INPUT + 0).IsWindowEnabled());  // count 0

        // Twelve is more than a keyed menu's ten slots and the five rows on show, so the lists
        // must grow and filling them takes scrolling.
        d.GetDlgItem(IDC_OPT_COUNT).UserType("12");
        for (int option = 0; option < 12; ++option) {
            // Starting from the top makes each pass independent of where the last one stopped.
            // Options 0 to 4 need no step. Option 11 runs the steps 4 to 10, seven in all, so the
            // first row becomes 7 and the row to type in is 11 - 7 = 4.
            scroll(d, QAbstractSlider::SliderToMinimum);
            for (int step = 4; step < option; ++step) scroll(d, QAbstractSlider::SliderSingleStepAdd);
            const int row = option - optionDialog(d).FirstRow();
            d.GetDlgItem(IDC_OPT_INPUT + row).UserType(CString(std::to_string(option + 1)));
            d.GetDlgItem(IDC_OPT_PROMPT + row).UserType(CString("P" + std::to_string(option + 1)));
        }
        EXPECT_EQ(optionDialog(d).FirstRow(), 7);
        // The preview begins with the first option although the rows are scrolled to 7, and shows
        // ten of the twelve. The number before the stop is the typed input, not a key.
        EXPECT_EQ(optionDialog(d).Preview()->ItemLine(0).m_strText,
                  "1.P1\r\n2.P2\r\n3.P3\r\n4.P4\r\n5.P5\r\n6.P6\r\n7.P7\r\n8.P8\r\n9.P9\r\n10.P10\r\n");
        // With the first row at 7, a count of 3 would leave the rows past the end of the list, so
        // the dialog must go back to the top. The fourth row then has no option and is disabled.
        d.GetDlgItem(IDC_OPT_COUNT).UserType("3");
        EXPECT_EQ(optionDialog(d).FirstRow(), 0);
        EXPECT_FALSE(d.GetDlgItem(IDC_OPT_INPUT + 3).IsWindowEnabled());
        d.GetDlgItem(IDC_OPT_INPUT_TYPE).UserSelect(1);
        ExpectTextsFit(d, "option-menu-with-data");

        // Back with keyed options the format stays Type1 but can be chosen again. The second
        // switch to With Data must find the typed texts still there, as the lists checked after OK
        // show.
        d.GetDlgItem(IDC_OPT_SELECTION).UserSelect(0);
        EXPECT_EQ(d.GetDlgItem(IDC_OPT_FORMAT).GetWindowText(), "Type1");
        EXPECT_TRUE(d.GetDlgItem(IDC_OPT_FORMAT).IsWindowEnabled());
        d.GetDlgItem(IDC_OPT_SELECTION).UserSelect(1);
        d.GetDlgItem(IDOK).Click();
    }}});
    CForm& codes = formNamed("Codes");
    EXPECT_EQ(codes.m_nOptionCount, 3u);
    EXPECT_EQ(codes.m_nOptionSelect, 1u);
    EXPECT_EQ(codes.m_nOptionInputSource, 1u);
    // Options 4 to 12 were filled in before the count fell to 3. Their texts must be gone, yet the
    // lists keep ten entries, padded with empty strings.
    EXPECT_EQ(codes.m_OptionInputList, texts({"1", "2", "3", "", "", "", "", "", "", ""}));
    EXPECT_EQ(codes.m_OptionPromptList, texts({"P1", "P2", "P3", "", "", "", "", "", "", ""}));
    // No refer text was typed, but this list must be as long as the other two.
    EXPECT_EQ(codes.m_OptionReferList.size(), 10u);
}

// Five records of 12 characters and a line end, and three bytes of a broken last record.
TEST_F(FormEditorsShell, OptionTextsComeFromTheReferenceFilesFields)
{
    const std::string path = folder() + "/fruit.txt";
    // Binary mode keeps each line end as the two bytes given. The stream is a temporary that
    // closes at the end of the statement, so the file is complete before the dialog reads it.
    std::ofstream(path, std::ios::binary) << "A001  Apple\r\nB002   Pear\r\nC003   Plum\r\nD004   Kiwi\r\nE005   Lime\r\nF00";
    CDataFile& stock = *doc->m_DataFileList[1];
    stock.m_strPath = CString(path);
    stock.m_nFieldCount = 2;
    // "B002   Pear" splits into "B002" and "   Pear"; the right alignment set below is why the
    // leading blanks are dropped from the prompt.
    stock.m_anFieldLength = {4, 7};
    // A field without a title is offered by its number alone, "Field 2", while the titled one
    // becomes "Field 1-Code".
    stock.m_astrFieldTitle = {"Code", ""};
    stock.m_nFieldAlign = 1;  // right: blanks on the left
    newForm(cmd::kNewOptionMenu, "Fruit", {{kOptionMenuSetupDialogId, [&](CDialog& d) {
        d.GetDlgItem(IDC_OPT_SELECTION).UserSelect(1);
        // Item 1 swaps the count's edit for the list of data files, under a new label. Until a
        // file is chosen, the prompt's field list has only "Define" to offer.
        d.GetDlgItem(IDC_OPT_TEXT_SOURCE).UserSelect(1);
        EXPECT_EQ(d.GetDlgItem(IDC_OPT_COUNT_LABEL).GetWindowText(), "Data File:");
        EXPECT_TRUE(d.GetDlgItem(IDC_OPT_DATA_FILE).IsWindowVisible());
        EXPECT_FALSE(d.GetDlgItem(IDC_OPT_COUNT).IsWindowVisible());
        EXPECT_THAT(ListTexts(d.GetDlgItem(IDC_OPT_FIELD + 1)), ElementsAre("Define"));
        d.GetDlgItem(IDC_OPT_DATA_FILE).UserSelect(1);
        // The trailing "F00" is too short for a record and must not be counted.
        EXPECT_EQ(optionDialog(d).RecordCount(), 5u);
        EXPECT_THAT(ListTexts(d.GetDlgItem(IDC_OPT_FIELD + 1)), ElementsAre("Define", "Field 1-Code", "Field 2"));
        // Item 0 is "Define", so the item numbers equal the field numbers. Offset 0 is the input's
        // field list, 1 the prompt's and 2 the refer text's.
        d.GetDlgItem(IDC_OPT_FIELD + 0).UserSelect(1);
        d.GetDlgItem(IDC_OPT_FIELD + 1).UserSelect(2);
        EXPECT_EQ(d.GetDlgItem(IDC_OPT_PROMPT + 1).GetWindowText(), "Pear");
        // Texts taken from the file cannot be typed over, so both edits of the row are disabled.
        EXPECT_FALSE(d.GetDlgItem(IDC_OPT_PROMPT + 1).IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(IDC_OPT_INPUT + 1).IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(IDC_OPT_FIELD + 2).IsWindowEnabled());
        // Ticking this enables the third field list. No field is chosen there, so the refer texts
        // stay open for typing, unlike the inputs and prompts.
        d.GetDlgItem(IDC_OPT_REFER).Click();
        EXPECT_TRUE(d.GetDlgItem(IDC_OPT_FIELD + 2).IsWindowEnabled());
        EXPECT_TRUE(d.GetDlgItem(IDC_OPT_REFER_TEXT + 4).IsWindowEnabled());
        ExpectGoldenPreview(optionDialog(d).Preview()->Picture(), "option_menu_reference_file");
        EXPECT_THAT(ClippedTexts(d.GetWindow(), "option-menu-reference-file",
                                 {d.GetDlgItem(IDC_OPT_HEAD).widget(), d.GetDlgItem(IDC_OPT_NEXT).widget(),
                                  d.GetDlgItem(IDC_OPT_ESC).widget(), d.GetDlgItem(IDC_OPT_DATA_FILE).widget()}),
                    IsEmpty());
        d.GetDlgItem(IDOK).Click();
    }}});
    CForm& fruit = formNamed("Fruit");
    // The file chosen as list item 1 is stored as 2, while the fields are stored under their item
    // numbers, 1 and 2.
    EXPECT_EQ(fruit.m_nOptionRefFile, 2u);
    EXPECT_EQ(fruit.m_nOptionInputField, 1u);
    EXPECT_EQ(fruit.m_nOptionPromptField, 2u);
    // OK copies the texts read from the file into the form, which is how they outlive the file
    // removed below.
    EXPECT_EQ(fruit.m_OptionPromptList, texts({"Apple", "Pear", "Plum", "Kiwi", "Lime", "", "", "", "", ""}));
    EXPECT_EQ(fruit.m_OptionInputList[4], "E005");

    // Without its file the fields are still offered and the texts stay as they were.
    std::filesystem::remove(path);
    editFromTree("Fruit", {{kOptionMenuSetupDialogId, [&](CDialog& d) {
        EXPECT_EQ(optionDialog(d).RecordCount(), 0u);
        // The selected field is still named because its name comes from the project's data file
        // entry and not from the file on disk.
        EXPECT_EQ(d.GetDlgItem(IDC_OPT_FIELD + 1).GetWindowText(), "Field 2");
        EXPECT_EQ(optionDialog(d).OptionPrompts()[0], "Apple");
        d.GetDlgItem(IDOK).Click();
    }}});
    EXPECT_EQ(fruit.m_OptionPromptList[0], "Apple");
    EXPECT_THAT(boxes->texts, IsEmpty());
}

// Three rounds through the same two dialogs: the new variable is cancelled, then confirmed but
// dropped with the option dialog's Cancel, then confirmed in both.
TEST_F(FormEditorsShell, OptionVariablesReachTheProjectOnlyWithOk)
{
    AddVariables();  // 1 qty, 2 code
    auto four = std::make_unique<CVariableItem>();
    // Skipping 3 leaves a gap, so the test can tell whether a new variable takes the free number
    // and its place between 2 and 4.
    four->m_nId = 4;
    four->m_strName = "v4";
    doc->m_VariableList.push_back(std::move(four));
    // Lists the ids in the order the project holds them, so a variable added in the wrong place
    // shows up as well as a missing one.
    auto ids = [&] {
        std::vector<DWORD> result;
        for (const auto& variable : doc->m_VariableList) result.push_back(variable->m_nId);
        return result;
    };
    std::vector<std::string> proposed;
    auto variableSetup = [&](bool confirm) {
        // confirm is copied because the returned handler runs after this function's parameter is
        // gone. The proposed list is captured by reference, so the three rounds add to the same
        // one.
        return [&, confirm](CDialog& d) {
            proposed.push_back(d.GetDlgItem(IDC_VARIABLE_NAME).GetWindowText().str());
            d.GetDlgItem(confirm ? IDOK : IDCANCEL).Click();
        };
    };
    newForm(cmd::kNewOptionMenu, "Pick", {{kOptionMenuSetupDialogId, [&](CDialog& d) {
                                               d.GetDlgItem(IDC_OPT_CAPTION).UserType("Pick one!");
                                               // Item 0 is "New...", which opens the variable
                                               // dialog on top of this one. The 241 handler runs
                                               // and ends it before this call returns, so the next
                                               // lines see the result.
                                               d.GetDlgItem(IDC_OPT_VARIABLE).UserSelect(0);
                                               EXPECT_EQ(d.GetDlgItem(IDC_OPT_VARIABLE).GetCurSel(), -1);
                                               EXPECT_FALSE(d.GetDlgItem(IDC_OPT_VARIABLE_EDIT).IsWindowEnabled());
                                               d.GetDlgItem(IDOK).Click();
                                           }},
                                           {241, variableSetup(false)}});
    // The caption typed above is the form's name from here on, and 0 means that no variable is
    // chosen.
    EXPECT_EQ(formNamed("Pick one!").m_nOptionVariable, 0u);

    editFromTree("Pick one!", {{kOptionMenuSetupDialogId, [&](CDialog& d) {
                                    d.GetDlgItem(IDC_OPT_VARIABLE).UserSelect(0);
                                    // The confirmed variable is listed at its place by id, between
                                    // code and v4, and selected, though so far only this dialog
                                    // has it.
                                    EXPECT_THAT(ListTexts(d.GetDlgItem(IDC_OPT_VARIABLE)),
                                                ElementsAre("New...", "qty", "code", "m_Var3", "v4"));
                                    EXPECT_EQ(d.GetDlgItem(IDC_OPT_VARIABLE).GetWindowText(), "m_Var3");
                                    EXPECT_TRUE(d.GetDlgItem(IDC_OPT_VARIABLE_EDIT).IsWindowEnabled());
                                    d.GetDlgItem(IDCANCEL).Click();
                                }},
                                {241, variableSetup(true)}});
    // Cancel on the option dialog discards the variable too, even though its own dialog was
    // confirmed.
    EXPECT_EQ(ids(), (std::vector<DWORD>{1, 2, 4}));
    EXPECT_EQ(formNamed("Pick one!").m_nOptionVariable, 0u);

    editFromTree("Pick one!", {{kOptionMenuSetupDialogId, [&](CDialog& d) {
                                    d.GetDlgItem(IDC_OPT_VARIABLE).UserSelect(0);
                                    d.GetDlgItem(IDOK).Click();
                                }},
                                {241, variableSetup(true)}});
    EXPECT_EQ(ids(), (std::vector<DWORD>{1, 2, 3, 4}));
    // Index 2 shows that the variable was inserted in id order and not added at the end.
    EXPECT_EQ(doc->m_VariableList[2]->m_strName, "m_Var3");
    EXPECT_EQ(formNamed("Pick one!").m_nOptionVariable, 3u);
    // The same name is proposed in each round because neither of the first two left a variable
    // behind that would use up the number 3.
    EXPECT_THAT(proposed, ElementsAre("m_Var3", "m_Var3", "m_Var3"));
    EXPECT_THAT(boxes->texts, IsEmpty());
}

}  // namespace
