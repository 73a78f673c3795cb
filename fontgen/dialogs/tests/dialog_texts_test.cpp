// Every dialog of Glyfor shows each text of its control table whole at the dialog font, in
// every language it offers: the generator, the font chooser, the go-to dialog and the save
// prompt. The progress window shows only the name of the file being made.
#include "dialog_fixture.h"
#include "fontgen/dialogs/font_dlg.h"
#include "platform/ui/tests/clipped_texts.h"

namespace fontgen::testing {
namespace {

using ::testing::IsEmpty;

TEST_F(GeneratorDialogTest, EveryDialogShowsItsTextsWholeInEveryLanguage)
{
    const std::pair<int, const char*> languages[] = {
        {kLanguageTraditionalChinese, "zh_TW"}, {kLanguageSimplifiedChinese, "zh_CN"}, {kLanguageEnglish, "en"},
        {kLanguagePolish, "pl"},                {kLanguageRussian, "ru"},
    };
    for (const auto& [language, code] : languages) {
        SCOPED_TRACE(code);
        const std::string suffix = std::string("-") + code;
        auto expectWhole = [&](CDialog& dialog, const std::string& name, const std::vector<QWidget*>& skip = {}) {
            EXPECT_THAT(ClippedTexts(dialog.GetWindow(), name + suffix, skip, ControlsChecked::All), IsEmpty());
            dialog.EndDialog(IDCANCEL);
        };
        int checked = 0;
        Run(Info(2), [&](CFontGeDlg& generator) {
            EXPECT_THAT(ClippedTexts(generator.GetWindow(), "font-generator" + suffix, {}, ControlsChecked::All),
                        IsEmpty());
            ++checked;
            script.Then(IDD_FONT_CHOOSER, [&](CDialog& chooser) {
                // The effects the chooser keeps but never shows.
                expectWhole(chooser, "font-chooser",
                            {chooser.GetDlgItem(IDC_FONT_STRIKEOUT).widget(), chooser.GetDlgItem(IDC_FONT_UNDERLINE).widget()});
                ++checked;
            });
            generator.GetDlgItem(IDC_GE_FONT).Click();
            script.Then(IDD_GOTO_CHAR, [&](CDialog& ask) {
                expectWhole(ask, "go-to");
                ++checked;
            });
            CGotoCharDlg(3, 136).DoModal();
            script.Then(IDD_SAVE_PROMPT, [&](CDialog& prompt) {
                expectWhole(prompt, "save-prompt");
                ++checked;
            });
            CSavePromptDlg().DoModal();
            generator.GetDlgItem(IDC_GE_EXIT).Click();
        }, "", language);
        EXPECT_EQ(checked, 4);
    }
}

}  // namespace
}  // namespace fontgen::testing
