// Glyfor's languages: which translation file a language number loads, where those files are,
// and the automatic choice from the locale.
#pragma once

#include <QLocale>

#include <string>

namespace fontgen {

enum Language : int {
    kLanguageAutomatic = 0,
    kLanguageSimplifiedChinese = 1,
    kLanguageTraditionalChinese = 2,  // the built-in texts
    kLanguageEnglish = 3,
    kLanguagePolish = 4,
    kLanguageRussian = 5,
};

// The language of a locale: Chinese of China 1, of Taiwan 2, other Chinese 3, Polish 4,
// Russian 5, anything else 3.
int LanguageOfLocale(const QLocale& locale);

// The translation file's base name ("glyfor_en"); empty for the built-in texts and for
// numbers that name no language.
std::string LanguageFileName(int language);

// Where translation files are looked for: the "translations" folder beside this library
// unless another folder was set.
std::string LanguageFolder();
void SetLanguageFolder(std::string folder);

}  // namespace fontgen
