// The string table of Glyfor's dialogs and its lookup through the installed translations.
#include "fontgen/dialogs/glyfor_texts.h"

#include <QCoreApplication>

#include <array>

namespace fontgen {

namespace {

// The context every Glyfor text is translated in.
constexpr const char* kContext = "Glyfor";

// The position is the text number, so the order must match DialogTextNumber: slot 0 is null and
// "Font ID : " stands at 9. Each entry is also the key of its translation, so rewording one loses
// the translations made for it. A forgotten entry still compiles and leaves null at the end.
constexpr std::array<const char*, kStringTableSize + 1> kStringTable{
    nullptr,
    "( Default Font )",
    kFileAccessProblem.data(),
    kSourceCannotOpen.data(),
    kVersionRejectedFormat,
    kFileOpenFailedFormat,
    kNoTwoByteData.data(),
    "輸入字數不正確",
    "字型檔內無此文字",
    "Font ID : ",
    "Font Type :",
    "Normal",
    "Bold",
    "Italic",
    "Strike Out",
    "UnderLine",
    "Total : ",
    "characters",
    "LORRIN Font(*.lft)|*.lft||",
    "字型產生器",
    "ID",
    "語系 :",
    "檔案說明",
    "訊息",
    "字型",
    "字體製作....",
    "開啟...",
    "存檔...",
    "結束",
    "切換到",
    "1 Byte Font",
    "2 Byte Font",
};

}  // namespace

const char* BuiltInString(int number)
{
    // The range is tested before indexing, so 0, negative numbers and 32 give null.
    return number >= 1 && number <= kStringTableSize ? kStringTable[static_cast<size_t>(number)] : nullptr;
}

QString GlyforString(int number)
{
    const char* builtIn = BuiltInString(number);
    return builtIn != nullptr ? GlyforTr(builtIn) : QString();
}

QString GlyforTr(const char* builtIn) { return QCoreApplication::translate(kContext, builtIn); }

QString GlyforFormat(int number, double value)
{
    // The translated text is itself the format, so each translation must keep a conversion that
    // takes a double. The UTF-8 temporary lives until the call ends.
    return QString::asprintf(GlyforString(number).toUtf8().constData(), value);
}

QString GlyforFormat(int number, const char* text)
{
    // Here the conversion must take a string, which asprintf reads as UTF-8.
    return QString::asprintf(GlyforString(number).toUtf8().constData(), text);
}

int GlyforMessageBox(const QString& text, unsigned type)
{
    return platform::ui::ShowMessageBox({CString(text.toStdString()), CString(), type, true});
}

}  // namespace fontgen
