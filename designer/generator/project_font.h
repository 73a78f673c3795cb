// The project font build: Font16.lft made from the project's texts in the work folder, and
// the list of extra files the program copies to the terminal (m_PackageFiles).
#pragma once

#include "designer/generator/build_context.h"
#include "fontfile.h"

#include <array>
#include <cstdint>

inline constexpr const char* kProjectFontFileName = "Font16.lft";
inline constexpr const char* kProjectTextFileName = "TextData.txt";
inline constexpr std::uint8_t kProjectFontId = 16;

// The header the font generator builds the project font from. sizeIndex is the font size
// the build uses (BuildContext::bigFont), not the document's.
std::array<std::uint8_t, QV_FONT_HEAD_SIZE> ProjectFontHead(const CDravikDoc& doc, DWORD sizeIndex);

// Builds <work folder>/Font16.lft and fills m_PackageFiles: the font first, then the file
// of every Output action that sends a file, in form and action order. A font that could
// not be built, or a work file that could not be written, is an error of the build; the
// font stays listed, so the program and the package keep their shape. "2 Bytes" with a face
// of a single-byte character set is such an error, and no font is rendered for it.
void BuildProjectFont(BuildContext& ctx);
