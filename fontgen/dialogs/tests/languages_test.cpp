// The dialog's languages: every language's texts, the automatic choice from the locale, a
// missing translation, and the application's texts after the dialog is gone.
#include "dialog_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

namespace fontgen::testing {
namespace {

// Runs the dialog once per language, copies the texts it shows into a Shown and compares them with
// a table row of expected texts. Reading happens while the dialog or its save prompt is open,
// comparing after both are gone. The chosen language, the default locale and the translation
// folder are global to the application, so a test that changes the locale or the folder sets it
// again after its run. A last test needs no dialog and checks the translation files directly
// against the built-in texts.
struct LanguageTexts {
    int language;
    const char* make;
    const char* exit;
    const char* oneByteKind;
    const char* fontId;
    const char* total;
    const char* yes;  // of the save prompt
};

// The tests below pick rows by position: row 1 holds the built-in texts and row 3 the Polish ones.
// A new row in front of them would shift both.
const LanguageTexts kLanguages[] = {
    {kLanguageSimplifiedChinese, "字体制作....", "结束", "单字节字体", "字体编号 : ", "总计 : 224 个字符", "是"},
    {kLanguageTraditionalChinese, "字體製作....", "結束", "1 Byte Font", "Font ID : ", "Total : 224 characters", "是"},
    {kLanguageEnglish, "Make Font....", "Exit", "1 Byte Font", "Font ID : ", "Total : 224 characters", "Yes"},
    {kLanguagePolish, "Utwórz czcionkę....", "Zakończ", "Czcionka 1-bajtowa", "Nr czcionki : ", "Razem : 224 znaków", "Tak"},
    {kLanguageRussian, "Создать шрифт....", "Выход", "Однобайтовый шрифт", "Номер шрифта : ", "Всего : 224 символов", "Да"},
};

// What a language run showed.
struct Shown {
    std::string make, exit, oneByteKind, fontId, total, yes;
};

class LanguagesTest : public GeneratorDialogTest {
protected:
    // Runs the dialog in a language and reads its texts; the description edit makes Exit ask.
    Shown Read(int language)
    {
        Shown shown;
        // The text of the Yes button can be read only while the prompt is open, so this handler
        // copies it and then closes the prompt. It holds a reference to shown and must be
        // registered before the Exit click raises the prompt.
        script.Then(IDD_SAVE_PROMPT, [&](CDialog& prompt) {
            shown.yes = prompt.GetDlgItem(IDOK).GetWindowTextW().toStdString();
            prompt.GetDlgItem(IDCANCEL).Click();
        });
        WriteFont("Font16.lft", MakeFontFile(0, 0, {}, 0));
        Run(Info(0), [&](CFontGeDlg& dialog) {
            EXPECT_EQ(dialog.GetWindow()->windowTitle(), "Font Generator for QV40");
            // This entry and the window title are the same in all languages, so they are checked
            // here and not kept in the table.
            EXPECT_EQ(dialog.GetDlgItem(IDC_GE_KIND).GetTextW(2), "1B+2B");
            shown.make = Text(dialog, IDC_GE_MAKE).toStdString();
            shown.exit = Text(dialog, IDC_GE_EXIT).toStdString();
            shown.oneByteKind = dialog.GetDlgItem(IDC_GE_KIND).GetTextW(0).toStdString();
            // The label is what stands before the font number: "Font ID : 16" gives "Font ID : ".
            // This works because the font file has number 16 and no label contains those digits.
            shown.fontId = Message(dialog).left(Message(dialog).indexOf("16")).toStdString();
            // The total is the last line of the message, so everything after the last line break
            // is taken.
            shown.total = Message(dialog).mid(Message(dialog).lastIndexOf("\n") + 1).toStdString();
            // Without this edit Exit would close without a prompt, and shown.yes would stay empty.
            dialog.GetDlgItem(IDC_GE_DESCRIPTION).SetWindowTextW("x");
            dialog.GetDlgItem(IDC_GE_EXIT).Click();
        }, "Font16.lft", language);
        return shown;
    }
};

void ExpectTexts(const Shown& shown, const LanguageTexts& expected)
{
    EXPECT_EQ(shown.make, expected.make);
    EXPECT_EQ(shown.exit, expected.exit);
    EXPECT_EQ(shown.oneByteKind, expected.oneByteKind);
    EXPECT_EQ(shown.fontId, expected.fontId);
    EXPECT_EQ(shown.total, expected.total);
    EXPECT_EQ(shown.yes, expected.yes);
}

TEST_F(LanguagesTest, EachLanguageShowsItsTexts)
{
    for (const LanguageTexts& expected : kLanguages) {
        SCOPED_TRACE(expected.language);
        ExpectTexts(Read(expected.language), expected);
    }
}

TEST_F(LanguagesTest, TheAutomaticLanguageFollowsTheLocale)
{
    // The territory counts as well as the language: of the three Chinese locales, Hong Kong gets
    // English. German stands for a language without a translation and gets English too.
    const struct {
        QLocale locale;
        int language;
    } cases[] = {
        {QLocale(QLocale::Chinese, QLocale::China), kLanguageSimplifiedChinese},
        {QLocale(QLocale::Chinese, QLocale::Taiwan), kLanguageTraditionalChinese},
        {QLocale(QLocale::Chinese, QLocale::HongKong), kLanguageEnglish},
        {QLocale(QLocale::Polish, QLocale::Poland), kLanguagePolish},
        {QLocale(QLocale::Russian, QLocale::Russia), kLanguageRussian},
        {QLocale(QLocale::German, QLocale::Germany), kLanguageEnglish},
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageOfLocale(c.locale), c.language) << c.locale.name().toStdString();

    // A QLocale built without arguments takes the default of that moment, so it must be created
    // before the default is changed.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    const Shown shown = Read(kLanguageAutomatic);
    // The default locale holds for the whole process and would otherwise stay Polish for the tests
    // that follow.
    QLocale::setDefault(before);
    ExpectTexts(shown, kLanguages[3]);
}

TEST_F(LanguagesTest, AMissingTranslationShowsTheBuiltInTextsAndTheyComeBackAfterTheDialog)
{
    SetLanguageFolder(folder.path.string());  // holds no translation
    const Shown shown = Read(kLanguageSimplifiedChinese);
    SetLanguageFolder("");
    // Simplified Chinese was asked for, but the expected row is the Traditional Chinese one,
    // because those texts are built in and need no translation file.
    ExpectTexts(shown, kLanguages[1]);

    // The texts are not needed here. The run only makes the dialog load a translation that it has
    // to remove again when it ends.
    Read(kLanguageRussian);
    EXPECT_EQ(GlyforString(kTextExitButton), "結束") << "no translation of the dialog is left installed";
}

TEST(Translations, KeepThePlaceholdersOfTheirTexts)
{
    // Traditional Chinese has no file in this list, as its texts are the built-in ones.
    for (const char* name : {"glyfor_zh_CN", "glyfor_en", "glyfor_pl", "glyfor_ru"}) {
        SCOPED_TRACE(name);
        QTranslator translator;
        ASSERT_TRUE(translator.load(name, QString::fromStdString(LanguageFolder())));
        for (int number = 1; number <= kStringTableSize; ++number) {
            const char* builtIn = BuiltInString(number);
            // The built-in text itself is the key of the lookup. A built-in text changed without
            // its translations is no longer found, and the translator returns an empty string.
            const QString translated = translator.translate("Glyfor", builtIn);
            EXPECT_FALSE(translated.isEmpty()) << number;
            // Only texts 4 and 5 carry a placeholder, and each keeps exactly its own.
            const std::string expected = number == kTextVersionRejected ? "%.2f" : number == kTextFileOpenFailed ? "%s" : "";
            // The text is searched as UTF-8 bytes, which is sound because the byte of '%' does not
            // occur inside a longer character.
            const std::string text = translated.toStdString();
            const size_t percent = text.find('%');
            // Text 4 must have "%.2f" at its first '%', and text 5 "%s". A translation that lost
            // its placeholder yields an empty string here and fails.
            EXPECT_EQ(percent == std::string::npos ? "" : text.substr(percent, expected.size()), expected) << number;
            if (percent != std::string::npos) {
                EXPECT_EQ(text.find('%', percent + 1), std::string::npos) << number;
            }
        }
    }
}

}  // namespace
}  // namespace fontgen::testing
