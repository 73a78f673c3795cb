// The texts of Glyfor's dialogs: the numbered string table, looked up in the language that is
// switched on, the texts that stay the same in every language, and Glyfor's message box.
#pragma once

#include "fontgen/font_texts.h"
#include "platform/ui/message_box.h"

#include <QString>

namespace fontgen {

// Numbers of the string table besides the generator's own (font_texts.h); text 1 is shown
// nowhere.
enum DialogTextNumber : int {
    kTextWrongLength = 7,
    kTextNotInFont = 8,
    kTextFontId = 9,
    kTextFontType = 10,
    kTextNormal = 11,
    kTextBold = 12,
    kTextItalic = 13,
    kTextStrikeOut = 14,
    kTextUnderline = 15,
    kTextTotal = 16,
    kTextCharacters = 17,
    kTextOpenFilter = 18,
    kTextGeneratorTitle = 19,
    kTextIdLabel = 20,
    kTextKindLabel = 21,
    kTextDescriptionLabel = 22,
    kTextMessageFrame = 23,
    kTextFontButton = 24,
    kTextMakeButton = 25,
    kTextOpenButton = 26,
    kTextSaveButton = 27,
    kTextExitButton = 28,
    kTextGotoButton = 29,
    kTextOneByteFont = 30,
    kTextTwoByteFont = 31,
};
inline constexpr int kStringTableSize = 31;

// Texts that are not in the table and read the same in every language.
inline constexpr const char* kGeneratorWindowTitle = "Font Generator for QV40";
inline constexpr const char* kKindBothEntry = "1B+2B";
inline constexpr const char* kProgressCaption = "Making....";
inline constexpr const char* kFontSizeNotMatch = "Font Size not Match";
inline constexpr const char* kFontStyleNotMatch = "Font Style not Match";
inline constexpr const char* kEditFileLoadError = "Edit File Load Error!!";

// The built-in (Traditional Chinese) text of a number; null when the table has none.
const char* BuiltInString(int number);
// The text of a number in the language that is switched on.
QString GlyforString(int number);
// A built-in text of the dialogs in the language that is switched on.
QString GlyforTr(const char* builtIn);
// A numbered text that is a printf format, filled in.
QString GlyforFormat(int number, double value);
QString GlyforFormat(int number, const char* text);

// A message box of Glyfor's own texts.
int GlyforMessageBox(const QString& text, unsigned type = MB_OK);

}  // namespace fontgen
