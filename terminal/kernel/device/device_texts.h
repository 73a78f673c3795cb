// The device layer's message texts, shown through DebugMessageBox.
#pragma once

#include "simdevice.h"

namespace device_texts {

inline constexpr const char* kNotOpened = "The file '%s' was not opened\n";
inline constexpr const char* kBufferNotCreated = "The buffer was not created\n";
inline constexpr const char* kNotClosed = "The file '%s' was not closed\n";
inline constexpr const char* kNotRead = "The file '%s' was not read\n";
inline constexpr const char* kNotWritten = "The file '%s' was not written\n";
inline constexpr const char* kImageRefused = "The image '%s' is not a 1-bit BMP that fits its file\n";

// Shows one of the texts above with the path it names.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
inline void Show(const char* format, const char* path) { DebugMessageBox(format, path ? path : ""); }
#pragma GCC diagnostic pop

}  // namespace device_texts
