// Language numbers, their translation files and where those are found.
#include "fontgen/dialogs/glyfor_language.h"

#include <dlfcn.h>

#include <filesystem>

namespace fontgen {

namespace {

// Maps a locale to a language number and a language number to a translation file name, and finds
// the folder of those files. The folder is one process-wide string that SetLanguageFolder replaces
// and LanguageFolder reads on each call.
std::string& FolderSetting()
{
    static std::string folder;
    return folder;
}

std::string FolderBesideLibrary()
{
    Dl_info info{};
    // Looks up the module that contains this very function, so the folder follows that module's
    // place on disk. A failed lookup gives an empty folder.
    if (dladdr(reinterpret_cast<const void*>(&FolderBesideLibrary), &info) == 0 || info.dli_fname == nullptr) return {};
    return (std::filesystem::path(info.dli_fname).parent_path() / "translations").string();
}

}  // namespace

int LanguageOfLocale(const QLocale& locale)
{
    switch (locale.language()) {
    case QLocale::Chinese:
        if (locale.territory() == QLocale::China) return kLanguageSimplifiedChinese;
        if (locale.territory() == QLocale::Taiwan) return kLanguageTraditionalChinese;
        return kLanguageEnglish;
    case QLocale::Polish: return kLanguagePolish;
    case QLocale::Russian: return kLanguageRussian;
    default: return kLanguageEnglish;
    }
}

std::string LanguageFileName(int language)
{
    switch (language) {
    case kLanguageSimplifiedChinese: return "glyfor_zh_CN";
    case kLanguageEnglish: return "glyfor_en";
    case kLanguagePolish: return "glyfor_pl";
    case kLanguageRussian: return "glyfor_ru";
    default: return {};
    }
}

std::string LanguageFolder()
{
    const std::string& folder = FolderSetting();
    // An empty setting counts as none, so setting "" brings back the folder beside the library.
    return folder.empty() ? FolderBesideLibrary() : folder;
}

void SetLanguageFolder(std::string folder) { FolderSetting() = std::move(folder); }

}  // namespace fontgen
