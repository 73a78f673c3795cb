// Menu form routines: layouts, key dispatch, setting routines and the password block.
#include "designer/generator/form_messages.h"
#include "designer/generator/key_test.h"
#include "form_writer.h"

#include <gtest/gtest.h>

using namespace gentest;

namespace {

// A fragment that joins several lines with \r\n also checks that those lines follow one another
// with nothing between them.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Items count from 1 and the arrays from 0, so item 10 lands at index 9. Action 1 stores the value
// as a form id in m_anItemTarget; another action stores it in m_anItemSetting, where the tests use
// action 2 with the index of a setting routine.
void item(CForm& menu, int k, DWORD action, DWORD value, const char* prompt = "Item")
{
    menu.m_anItemAction[k - 1] = action;
    (action == 1 ? menu.m_anItemTarget : menu.m_anItemSetting)[k - 1] = value;
    menu.m_astrItemPrompt[k - 1] = prompt;
}

// Form 9 gives ESC and the Goto items an existing target, so a missing-form report appears only
// where a test sets one up. Formats count from 0: 0, 1 and 2 are the layouts that the tests call
// type 1, 2 and 3.
CForm& menu(FormWriter& writer, DWORD format)
{
    AddForm(writer.doc, 9);  // a Goto target
    CForm& form = AddForm(writer.doc, 1, MenuForm);
    form.m_nMenuFormat = format;
    form.m_nEscForm = 9;
    return form;
}

}  // namespace

TEST(KeyTest, EachDigitWithTheCharactersOfItsKey)
{
    EXPECT_EQ(KeyTestCondition(1), "Temp1$ = \"1\" OR Temp1$ = \"+\" OR Temp1$ = \"-\" OR Temp1$ = \"*\" OR Temp1$ = \"/\"");
    EXPECT_EQ(KeyTestCondition(0), "Temp1$ = \"0\" OR Temp1$ = \" \" OR Temp1$ = \"@\" OR Temp1$ = \",\" OR Temp1$ = \";\"");
    // Key 2 stands for seven characters: its digit, then A, B and C in both cases.
    EXPECT_EQ(KeyTestCondition(2), "Temp1$ = \"2\" OR Temp1$ = \"A\" OR Temp1$ = \"a\" OR Temp1$ = \"B\" OR Temp1$ = "
                                   "\"b\" OR Temp1$ = \"C\" OR Temp1$ = \"c\"");
    EXPECT_TRUE(KeyTestCondition(7).ends_with("Temp1$ = \"S\" OR Temp1$ = \"s\""));
    EXPECT_TRUE(KeyTestCondition(9).ends_with("Temp1$ = \"Z\" OR Temp1$ = \"z\""));
}

TEST(MenuForm, Type1WithBigFontStatusBarAndTitleAnswersSixItems)
{
    FormWriter writer;
    writer.bigFont = 1;
    CForm& form = menu(writer, 0);
    form.m_strTitle = "A title longer than sixteen";
    // The prompt has 19 characters. A row of the big font holds 16 and "1." takes two of them,
    // which leaves 14: "Prompt of twen".
    for (int k = 1; k <= 10; ++k) item(form, k, 1, 9, "Prompt of twenty ch");
    const std::string routine = writer.Routine(form);
    EXPECT_TRUE(contains(routine, "PRINTTEXTBLOCK(1, 0, 0, \"A title longer t\", 0)\r\n"));
    EXPECT_TRUE(contains(routine, "PRINTTEXTBLOCK(1, 0, 1, \"1.Prompt of twen\", 0)\r\n"));
    EXPECT_TRUE(contains(routine, "PRINTTEXTBLOCK(1, 0, 6, \"6.Prompt of twen\", 0)\r\n"));
    // The title fills row 0 and items 1 to 6 fill rows 1 to 6. Items 7 to 10 have no row left, so
    // they must be neither printed nor answered.
    EXPECT_FALSE(contains(routine, "\"7."));
    EXPECT_EQ(CountLine(routine, "nFunction% = 9"), 7);  // six items and ESC
    EXPECT_FALSE(contains(routine, "Temp1$ = \"7\""));
    EXPECT_EQ(CheckBlocks(routine), "");
}

TEST(MenuForm, Type1WithTenRowsAnswersItemTenWithTheZeroKey)
{
    FormWriter writer;
    writer.doc.m_bStatusBar = FALSE;
    CForm& form = menu(writer, 0);
    // Item 10 is printed at row 9 although items 1 to 9 are unset: the row comes from the item's
    // number. Without a title the rows start at 0. Being the first answered item, it opens the key
    // test with IF, not ELSE IF.
    item(form, 10, 1, 9, "Last");
    const std::string routine = writer.Routine(form);
    EXPECT_TRUE(contains(routine, "PRINTTEXTBLOCK(1, 0, 9, \"0.Last\", 0)\r\nTemp1$ = INKEY$\r\nIF Temp1$ = \"0\" OR"));
}

TEST(MenuForm, TwoColumnLayouts)
{
    FormWriter writer;
    // Format 1 goes down the left column first: item 6 starts the right one at column 10, row 0,
    // and item 10 ends it at row 4. A cell has ten characters, so a prompt keeps eight: "Right
    // si".
    CForm& type2 = menu(writer, 1);
    item(type2, 1, 1, 9, "Left one");
    item(type2, 6, 1, 9, "Right six and more");
    item(type2, 10, 1, 9, "Ten");
    const std::string two = writer.Routine(type2);
    EXPECT_TRUE(contains(two, "PRINTTEXTBLOCK(1, 0, 0, \"1.Left one\", 0)\r\nPRINTTEXTBLOCK(1, 10, 0, \"6.Right si\", 0)"));
    EXPECT_TRUE(contains(two, "PRINTTEXTBLOCK(1, 10, 4, \"0.Ten\", 0)"));

    FormWriter big;
    big.bigFont = 1;
    // Format 2 sets items side by side. Item 4 is the right one of the second pair: row (4 - 1) /
    // 2 = 1, plus 1 for the title, gives 2. Half of the 16 columns gives column 8 and a cell of
    // eight characters.
    CForm& type3 = menu(big, 2);
    type3.m_strTitle = "T";
    item(type3, 4, 1, 9, "Fourth item");
    const std::string three = big.Routine(type3);
    EXPECT_TRUE(contains(three, "PRINTTEXTBLOCK(1, 8, 2, \"4.Fourth\", 0)"));
}

TEST(MenuForm, WithoutItemsOnlyEscIsAnswered)
{
    FormWriter writer;
    CForm& form = menu(writer, 0);
    // The loop runs while nFunction% holds the form's own id, 1, so storing the ESC target 9 ends
    // it. With no item before it, the ESC test opens the block with IF.
    EXPECT_TRUE(contains(writer.Routine(form), "WHILE nFunction% = 1\r\nTemp1$ = INKEY$\r\nIF ASC(Temp1$) = 27 THEN\r\n"
                                               "nFunction% = 9\r\nEND IF\r\n"));
}

TEST(MenuForm, SettingItemsCallTheirRoutinesAndMarkThemOnce)
{
    FormWriter writer;
    CForm& form = menu(writer, 1);
    // The setting value is an index into m_abSystemSubUsed. Items 1 and 2 share routine 4, so each
    // writes its own GOSUB while both set the same flag.
    item(form, 1, 2, 4);
    item(form, 2, 2, 4);
    item(form, 3, 2, 8);
    const std::string routine = writer.Routine(form);
    EXPECT_EQ(CountLine(routine, "GOSUB FN_DATE_TIME"), 2);
    EXPECT_EQ(CountLine(routine, "GOSUB FN_BT_SETUP"), 1);
    std::array<BOOL, kSystemRoutines> expected{};
    expected[4] = expected[8] = TRUE;
    EXPECT_EQ(writer.doc.m_abSystemSubUsed, expected);
}

TEST(MenuForm, WarningsAndErrorsOfTargetsAndFunctions)
{
    FormWriter writer;
    CForm& form = menu(writer, 1);
    form.m_strName = "Main";
    item(form, 2, 1, 0);   // exits: warning
    item(form, 3, 1, 5);   // no such form: error
    item(form, 10, 2, 9);  // no such function: error, nothing called
    // An ESC target of 0 ends the program, which is a warning like that of item 2. Reports come in
    // item order with ESC last, two warnings and two errors in all.
    form.m_nEscForm = 0;
    const std::string routine = writer.Routine(form);
    std::vector<std::string> expected;
    CString line;
    line.Format(genmsg::kExitOnKeyFormat, "Main", 2);
    expected.push_back(line.str());
    line.Format(genmsg::kItemFormMissingFormat, "Main", 3, 5u);
    expected.push_back(line.str());
    line.Format(genmsg::kSystemFunctionFormat, "Main", 10, 9u);
    expected.push_back(line.str());
    line.Format(genmsg::kEscToExitFormat, "Main");
    expected.push_back(line.str());
    EXPECT_EQ(writer.Reports(), expected);
    EXPECT_EQ(writer.doc.m_nErrorCount, 2u);
    EXPECT_EQ(writer.doc.m_nWarningCount, 2u);
    EXPECT_FALSE(contains(routine, "GOSUB FN_"));
    EXPECT_EQ(writer.doc.m_abSystemSubUsed, (std::array<BOOL, kSystemRoutines>{}));
    EXPECT_EQ(CheckBlocks(routine), "");
}

TEST(MenuPassword, RetryAndGotoWithAMaskedEntry)
{
    FormWriter writer;
    CForm& form = menu(writer, 0);
    AddForm(writer.doc, 5);
    form.m_bPassword = TRUE;
    // The quote is doubled inside the BASIC literal but counts once in the length test, so the
    // password has 4 characters.
    form.m_strPassword = "a\"cd";
    form.m_nPassCorrectAction = 2;
    form.m_nPassCorrectForm = 5;
    form.m_nPassWrongAction = 1;
    const std::string routine = writer.Routine(form);
    // Length and INSTR together mean equality; INSTR = 1 alone would also accept a longer entry
    // that begins with the password. Temp1% is both the loop flag and the length of the entry, so
    // the ELSE branch must set it back to 1 to ask again. An empty entry leaves for the ESC
    // target, and both exits reset the text block before RETURN.
    EXPECT_TRUE(contains(
        routine, "Temp1% = SETTEXTBLOCK(1, 1)\r\nQel_Bound% = 0\r\nTemp1% = 1\r\nWHILE Temp1% = 1\r\nQel_Input$ = \"\"\r\n"
                 "Qel_Prompt$ = \"Please Key in Password:\"\r\nDataMagic% = 0\r\nQel_Password% = 1\r\n"
                 "GOSUB FN_INPUT_K\r\nQel_Password% = 0\r\nTemp1% = LEN(Qel_Input$)\r\nIF Temp1% = 0 THEN\r\n"
                 "nFunction% = 9\r\nRESETTEXTBLOCK(1)\r\nRETURN\r\n"
                 "ELSE IF Temp1% = 4 AND INSTR(Qel_Input$, \"a\"\"cd\") = 1 THEN\r\nnFunction% = 5\r\n"
                 "RESETTEXTBLOCK(1)\r\nRETURN\r\nELSE\r\nTemp1% = 1\r\nEND IF\r\nWEND\r\nWHILE nFunction% = 1\r\n"));
    EXPECT_TRUE(writer.Reports().empty());
}

TEST(MenuPassword, ContinueBothWaysHasNoLoop)
{
    FormWriter writer;
    CForm& form = menu(writer, 0);
    form.m_bPassword = TRUE;
    form.m_strPassword = "1";
    // Action 0 goes on to the menu, here after a right and after a wrong entry. Nothing asks
    // again, so no loop is written and both branches just clear Temp1%.
    form.m_nPassCorrectAction = 0;
    form.m_nPassWrongAction = 0;
    const std::string routine = writer.Routine(form);
    EXPECT_FALSE(contains(routine, "WHILE Temp1% = 1"));
    EXPECT_TRUE(contains(routine, "= 1 THEN\r\nTemp1% = 0\r\nELSE\r\nTemp1% = 0\r\nEND IF\r\nWHILE nFunction% = 1"));
}

TEST(MenuPassword, AnEmptyPasswordAndALostTargetAreErrors)
{
    FormWriter writer;
    CForm& form = menu(writer, 0);
    form.m_bPassword = TRUE;
    form.m_nPassCorrectAction = 0;
    // A wrong entry should go to form 4, which does not exist. The password error does not stop
    // the check of the targets: both are reported, in this order.
    form.m_nPassWrongAction = 2;
    form.m_nPassWrongForm = 4;
    const std::string routine = writer.Routine(form);
    CString empty, lost;
    empty.Format(genmsg::kPasswordEmptyFormat, "Form1");
    lost.Format(genmsg::kPasswordFormMissingFormat, "Form1", "wrong", 4u);
    EXPECT_EQ(writer.Reports(), (std::vector<std::string>{empty.str(), lost.str()}));
    EXPECT_EQ(CheckBlocks(routine), "");
}
