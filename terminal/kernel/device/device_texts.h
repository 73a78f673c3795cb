// The device layer's message texts, shown through DebugMessageBox.
#pragma once

namespace device_texts {

inline constexpr const char* kNotOpened = "The file '%s' was not opened\n";
inline constexpr const char* kBufferNotCreated = "The buffer was not created\n";
inline constexpr const char* kNotClosed = "The file '%s' was not closed\n";
inline constexpr const char* kNotRead = "The file '%s' was not read\n";
inline constexpr const char* kNotWritten = "The file '%s' was not written\n";

}  // namespace device_texts
