// FontGenerator: the font generator's state and operations without a window: collecting the
// two-byte codes of a text, writing a font file, regenerating one from a header, and rendering
// preview text. The generator dialog builds on it; the designer uses it directly.
#pragma once

#include "fontfile.h"
#include "fontgen/font_codes.h"
#include "fontgen/glyph_device.h"
#include "platform/archive/cstring.h"
#include "platform/types/logfont.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace fontgen {

// Where the generator's progress window goes; the dialog supplies one.
class FontProgress {
public:
    virtual ~FontProgress() = default;
    virtual void Begin(const std::string& text) = 0;
    virtual void Step(int percent) = 0;
    virtual void End() = 0;  // bar at 100, shown a moment, then closed
};

class FontGenerator {
public:
    // MakeString results.
    static constexpr int kRendered = 0;
    static constexpr int kEmptyText = 1;
    static constexpr int kBufferTooSmall = 1001;
    // FileSave results.
    static constexpr int kSaved = 0;
    static constexpr int kCannotCreate = 1;
    static constexpr int kFaceCannotFit = 2;

    // dc: the device glyphs are drawn with; null draws with the system's fonts. folder is
    // prefixed to file names as it is, without a separator.
    FontGenerator(const FONTINFO& info, GlyphDevice* dc, CString sourceFile, CString folder,
                  CString fontFile = CString());
    virtual ~FontGenerator();
    FontGenerator(const FontGenerator&) = delete;
    FontGenerator& operator=(const FontGenerator&) = delete;

    void SetSourceDataFile(const CString& path) { sourceFile = path; }
    // Regenerates the font file at path as head describes; 1 when the file was produced or
    // kept, 0 when the header is refused, there is nothing to make, or writing failed.
    int ModifyFont(std::span<const std::uint8_t, QV_FONT_HEAD_SIZE> head, const CString& path, int force);
    CString GetFileName() const { return fileName; }

    // Renders text as the terminal would show it into a 1-bit bottom-up bitmap (rows padded
    // to 4 bytes, most significant bit leftmost, ink 1). See the result constants.
    int MakeString(const CString& text, unsigned char* buffer, int* bufferSize, int* width, int* height);

    // Collects, de-duplicates and sorts the two-byte codes of sourceFile into codes.
    int GetData();
    // Fills the header fields that follow from the state.
    void ReflashHead(FONTFILEHEAD& head) const;
    // Writes the whole font into tempFile; path only names it in the progress window.
    int FileSave(const CString& path);

    // Messages for the user (text number and text); the dialog shows them in a message box.
    std::function<void(int textNumber, const std::string& text)> onMessage;
    FontProgress* progress = nullptr;

    // Generation state.
    FONTINFO fontInfo{};
    int fontId = 16;
    CString description;
    LOGFONT renderFont{};
    CString folder;
    CString sourceFile;
    CString tempFile;
    CString fileName;
    CString openFileName;
    std::vector<TwoByteCode> codes;
    std::vector<std::uint8_t> oldIndex;
    std::vector<std::uint8_t> oldGlyphs;
    bool regenerateAll = false;
    bool showProgress = false;
    GlyphDevice* dc = nullptr;

private:
    void Message(int textNumber, const std::string& text) const;
    void DropOldFont();
    void ReadOldFont(const CString& path, const FONTFILEHEAD& head);
    GlyphDevice* Device() const;
    LOGFONT PreviewFont(int height) const;
};

// The bare file name: what follows the last backslash or slash.
CString BareFileName(const CString& path);

}  // namespace fontgen
