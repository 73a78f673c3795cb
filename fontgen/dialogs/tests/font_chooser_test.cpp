// The font chooser, opened with the generator's Font button: faces once per script, the style
// and size lists, and what a confirmed choice does to the font being made.
#include "dialog_fixture.h"

#include "fontgen/dialogs/font_dlg.h"
#include "fontgen/font_head.h"

namespace fontgen::testing {
namespace {

// Tests the font chooser from both sides: a scripted step acts inside the chooser, while the
// generator's step clicks the Font button and then reads fontInfo and renderFont. Chooser steps
// are queued before Run, because the click opens the chooser and returns after it has closed. The
// last test uses no dialog and works on the entry list directly. Lines copies a list's texts in
// display order, and LineOf searches such a copy.
std::vector<QString> Lines(CDialog& dialog, int id)
{
    std::vector<QString> lines;
    const CDlgItem list = dialog.GetDlgItem(id);
    for (int i = 0; i < list.GetCount(); ++i) lines.push_back(list.GetTextW(i));
    return lines;
}

// Returns the position of the first equal line, or -1 when there is none, so a result of 0 or more
// can be passed to UserSelect.
int LineOf(CDialog& dialog, int id, const QString& line)
{
    const auto lines = Lines(dialog, id);
    const auto found = std::find(lines.begin(), lines.end(), line);
    return found == lines.end() ? -1 : static_cast<int>(found - lines.begin());
}

TEST_F(GeneratorDialogTest, ChoosingAFaceInOneOfItsScriptsTakesThatCharacterSet)
{
    script.Then(IDD_FONT_CHOOSER, [&](CDialog& chooser) {
        const auto lines = Lines(chooser, IDC_FONT_FACES);
        const int greek = LineOf(chooser, IDC_FONT_FACES, "DejaVu Sans (Greek)");
        // The value is used as a selection index further down, so the step stops here when the
        // line is missing. This leaves only the lambda; the checks after the click still run.
        ASSERT_GE(greek, 0);
        EXPECT_GE(LineOf(chooser, IDC_FONT_FACES, "DejaVu Sans (Western)"), 0);
        EXPECT_GE(LineOf(chooser, IDC_FONT_FACES, "DejaVu Sans (Cyrillic)"), 0);
        EXPECT_GE(LineOf(chooser, IDC_FONT_FACES, "AR PL UMing TW (Traditional Chinese)"), 0);
        // A sorted copy is compared with the list itself, so the test holds for whatever fonts are
        // installed.
        auto sorted = lines;
        // By lower-cased face, then by script.
        std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            // Cuts before the space that precedes the last bracket: in "DejaVu Sans (Greek)" the
            // bracket is at 12, and left(11) gives "DejaVu Sans". Taking the last bracket leaves
            // one inside a face name alone.
            const std::string faceA = a.left(a.lastIndexOf('(') - 1).toLower().toStdString();
            const std::string faceB = b.left(b.lastIndexOf('(') - 1).toLower().toStdString();
            // With equal faces the whole line decides, which puts Cyrillic before Greek and Greek
            // before Western.
            return faceA < faceB || (faceA == faceB && a.toStdString() < b.toStdString());
        });
        EXPECT_EQ(lines, sorted);
        // The sizes depend on the font kind: square for kind 1 here, half as wide for kind 0 in
        // the next test.
        EXPECT_EQ(Lines(chooser, IDC_FONT_SIZE), (std::vector<QString>{" 16 X 16", " 32 X 32"}));
        EXPECT_EQ(Lines(chooser, IDC_FONT_STYLES), (std::vector<QString>{"Normal", "Bold"}));
        EXPECT_FALSE(chooser.GetDlgItem(IDC_FONT_STRIKEOUT).IsWindowVisible());

        chooser.GetDlgItem(IDC_FONT_FACES).UserSelect(greek);
        EXPECT_EQ(chooser.GetDlgItem(IDC_FONT_FACE_TEXT).GetWindowTextW(), "DejaVu Sans (Greek)");
        chooser.GetDlgItem(IDC_FONT_STYLES).UserSelect(1);
        EXPECT_EQ(chooser.GetDlgItem(IDC_FONT_STYLE_TEXT).GetWindowTextW(), "Bold");
        chooser.GetDlgItem(IDC_FONT_SIZE).UserSelect(1);
        chooser.GetDlgItem(IDOK).Click();
    });
    // Starts from character set 136, style 0 and size 0, so the 161, 1 and 1 expected below can
    // only come from the chooser.
    Run(Info(1, "Test Sans"), [&](CFontGeDlg& dialog) {
        dialog.GetDlgItem(IDC_GE_FONT).Click();
        EXPECT_EQ(FaceNameOf(dialog.fontInfo.faceName), "DejaVu Sans");
        EXPECT_EQ(dialog.fontInfo.charSet, 161);
        EXPECT_EQ(dialog.fontInfo.style, 1);
        EXPECT_EQ(dialog.fontInfo.sizeIndex, 1);
        EXPECT_EQ(dialog.renderFont.lfHeight, -32);
        EXPECT_EQ(dialog.renderFont.lfWeight, FW_BOLD);
        EXPECT_EQ(dialog.renderFont.lfCharSet, 161);
        EXPECT_EQ(Message(dialog), "Font ID : 16\nFont Type :\nDejaVu Sans,32x32,Bold");
    });
}

TEST_F(GeneratorDialogTest, AnItalicDescriptionOpensWithoutAStyleAndConfirmsUpright)
{
    FONTINFO info = Info(0, "Liberation Serif", 1, 0);
    // The style list holds just Normal and Bold, so style 2 has no line; hence the selection of -1
    // and the empty style text. Confirming without a pick then gives style 0.
    info.style = 2;
    info.underline = 1;
    script.Then(IDD_FONT_CHOOSER, [&](CDialog& chooser) {
        EXPECT_EQ(chooser.GetDlgItem(IDC_FONT_FACES).GetTextW(chooser.GetDlgItem(IDC_FONT_FACES).GetCurSel()),
                  "Liberation Serif (Western)");
        EXPECT_EQ(chooser.GetDlgItem(IDC_FONT_STYLES).GetCurSel(), -1);
        EXPECT_EQ(chooser.GetDlgItem(IDC_FONT_STYLE_TEXT).GetWindowTextW(), "");
        EXPECT_EQ(chooser.GetDlgItem(IDC_FONT_SIZE).GetCurSel(), 1);
        EXPECT_EQ(Lines(chooser, IDC_FONT_SIZE), (std::vector<QString>{" 16 X 8", " 32 X 16"}));
        chooser.GetDlgItem(IDOK).Click();
    });
    // Answers the second click on the Font button: steps for one dialog id run in the order
    // queued, so the first opening confirms and this one cancels.
    script.Then(IDD_FONT_CHOOSER, [&](CDialog& chooser) { chooser.GetDlgItem(IDCANCEL).Click(); });
    Run(info, [&](CFontGeDlg& dialog) {
        dialog.GetDlgItem(IDC_GE_FONT).Click();
        EXPECT_EQ(dialog.renderFont.lfWeight, FW_NORMAL);
        EXPECT_EQ(dialog.renderFont.lfItalic, 0);
        // Positive here, unlike the -32 of the previous test: in a LOGFONT a positive height
        // measures the cell and a negative one the characters.
        EXPECT_EQ(dialog.renderFont.lfHeight, 32);
        EXPECT_EQ(dialog.renderFont.lfUnderline, 1) << "effects pass through unchanged";
        EXPECT_EQ(dialog.fontInfo.style, 0);
        // Copied after the confirmed choice, so the cancelled opening is compared with that state
        // and not with the description passed to Run.
        const FONTINFO chosen = dialog.fontInfo;
        const LOGFONT rendered = dialog.renderFont;
        dialog.GetDlgItem(IDC_GE_FONT).Click();  // cancelled
        // Comparing the whole structure also catches a change in a field that no check above
        // names.
        EXPECT_EQ(std::memcmp(&dialog.fontInfo, &chosen, sizeof chosen), 0);
        EXPECT_EQ(std::memcmp(&dialog.renderFont, &rendered, sizeof rendered), 0);
    });
}

TEST_F(GeneratorDialogTest, AFaceThatIsNotInstalledSelectsTimesNewRomanOrNothing)
{
    script.Then(IDD_FONT_CHOOSER, [&](CDialog& chooser) {
        const auto lines = Lines(chooser, IDC_FONT_FACES);
        // Whether this face is installed depends on the machine, so the expected line is worked
        // out from the list. The " (" in the prefix keeps longer face names from matching.
        const auto times = std::find_if(lines.begin(), lines.end(),
                                        [](const QString& line) { return line.startsWith("Times New Roman ("); });
        const int expected = times == lines.end() ? -1 : static_cast<int>(times - lines.begin());
        EXPECT_EQ(chooser.GetDlgItem(IDC_FONT_FACES).GetCurSel(), expected);
        chooser.GetDlgItem(IDOK).Click();
    });
    Run(Info(0, "No Such Face", 0, 0), [&](CFontGeDlg& dialog) {
        dialog.GetDlgItem(IDC_GE_FONT).Click();
        EXPECT_EQ(FaceNameOf(dialog.fontInfo.faceName), "No Such Face") << "no line chosen keeps the face";
    });
}

TEST(FontEntries, SortedByFaceThenScriptAndFoundByFaceAndCharacterSet)
{
    std::vector<FontEntry> entries;
    // Entries go in one by one and out of order, so the final order comes from InsertFontEntry
    // alone.
    const auto add = [&](const char* face, int charSet, const char* script) {
        FontEntry entry{};
        CopyFaceName(entry.logFont.lfFaceName, face);
        entry.logFont.lfCharSet = static_cast<BYTE>(charSet);
        entry.script = script;
        InsertFontEntry(entries, std::move(entry));
    };
    add("beta", 0, "Western");
    add("Alpha", 204, "Cyrillic");
    add("Times New Roman", 161, "Greek");
    // Differs from "Alpha" only in case and must still land beside it. A plain byte comparison
    // would put "alpha" and "beta" after "Times New Roman".
    add("alpha", 0, "Western");
    add("Times New Roman", 0, "Western");
    add("Alpha", 161, "Greek");
    std::vector<std::string> order;
    for (const FontEntry& entry : entries)
        order.push_back(std::string(FaceNameOf(entry.logFont.lfFaceName)) + "/" + entry.script.str());
    EXPECT_THAT(order, ::testing::ElementsAre("Alpha/Cyrillic", "Alpha/Greek", "alpha/Western", "beta/Western",
                                              "Times New Roman/Greek", "Times New Roman/Western"));

    FONTINFO info{};
    CopyFaceName(info.faceName, "Alpha");
    info.charSet = 161;
    EXPECT_EQ(FindLogfont(entries, info), 1);
    info.charSet = 0;  // "Alpha" has no Western line: the first Times New Roman
    // "alpha" at 2 has character set 0 but is passed over, so the face must match in case too. The
    // fallback takes the Greek line at 4, although set 0 was asked for.
    EXPECT_EQ(FindLogfont(entries, info), 4);
    // Removes both Times New Roman lines, which leaves neither a match nor a fallback.
    entries.erase(entries.begin() + 4, entries.end());
    EXPECT_EQ(FindLogfont(entries, info), -1);
}

}  // namespace
}  // namespace fontgen::testing
