// The font generator's texts: the numbered messages it shows and its own error texts.
#pragma once

#include <string_view>

namespace fontgen {

// Numbers of the generator's string table (the dialog looks them up per language).
enum TextNumber : int {
    kTextFileAccess = 2,
    kTextSourceCannotOpen = 3,
    kTextVersionRejected = 4,
    kTextFileOpenFailed = 5,
    kTextNoTwoByteData = 6,
    kTextFaceCannotFit = 1001,  // ours: no number in the built-in table
};

inline constexpr std::string_view kFileAccessProblem = "檔案存取有問題!!!";
inline constexpr std::string_view kSourceCannotOpen = "來源檔無法開啟";
inline constexpr const char* kVersionRejectedFormat = "此檔案版本為 %.2f 無法進行編輯";
inline constexpr const char* kFileOpenFailedFormat = "%s 檔開啟失敗";
inline constexpr std::string_view kNoTwoByteData = "無2 Bytes資料可產生.....";

// A header or file refused for something other than its version names what failed.
inline constexpr const char* kHeadFieldRejectedFormat = "Font file header: %s %d is out of range.";
inline constexpr const char* kFileLengthRejectedFormat =
    "Font file is %zu bytes long, but its header describes %zu bytes.";
inline constexpr const char* kGlyphSizeRejectedFormat =
    "Font file glyph size %dx%d does not match its kind and size.";
inline constexpr const char* kFaceCannotFitFormat =
    "The face \"%s\" cannot be fitted into the %dx%d character cell.";

}  // namespace fontgen
