// The string-table editor's messages, captions and file dialog texts, used by code and tests.
#pragma once

namespace mimbrel::texts {

inline constexpr const char* kStringTableTitle = "String Table Setting";
inline constexpr const char* kStringItemTitle = "String Item";
inline constexpr const char* kSaveChangedTable = "Save the changed StrTable? ";
inline constexpr const char* kStringFileOpenFailed = "Couldn't open string file: %s";
inline constexpr const char* kDefineFileOpenFailed = "Couldn't open define file: %s";
inline constexpr const char* kFileOpenFailed = "Couldn't open file: %s";
inline constexpr const char* kInvalidInsert = "Invalid Insert!";
inline constexpr const char* kConfirmDelete = "Are you sure to delete this item?";
inline constexpr const char* kDuplicateId = "Duplicate ID have been found!";
inline constexpr const char* kCaptionTooLong = "Length is at most 23 chars!";
inline constexpr const char* kNotOurFont = "Glyfor is not for QV4X!";

inline constexpr const char* kLoadStringTitle = "Load String Table File";
inline constexpr const char* kLoadDefineTitle = "Load Definition File";
inline constexpr const char* kSaveStringTitle = "Save String Table File";
inline constexpr const char* kSaveDefineTitle = "Save Define File";
inline constexpr const char* kBuildStructTitle = "Build String Table Struct File";
inline constexpr const char* kStringFilter = "String Table Files (*.txt)|*.txt||";
inline constexpr const char* kDefineFilter = "Definition Files (*.h)|*.h||";
inline constexpr const char* kStructFilter = "String Table Struct Files (*.c)|*.c||";

inline constexpr const char* kDefaultStringFile = "En.txt";
inline constexpr const char* kDefaultDefineFile = "strDefine.h";
// Where the firmware's message texts live, beside the runtime's sources.
inline constexpr const char* kMultiLangFolder = "../Tervane/Resource/MultiLang";
// The font the font generator is expected to leave in the working folder.
inline constexpr const char* kGeneratedFontFile = "Font16.lft";

}  // namespace mimbrel::texts
