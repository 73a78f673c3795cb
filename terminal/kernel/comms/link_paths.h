// Paths in PC link requests: reading them from a frame, their drive, and the upload rule.
#pragma once

#include <optional>
#include <string>

#include "terminal/kernel/comms/link_frame.h"

inline constexpr int kLinkMaxPath = 256;

// The u16 length n and n path bytes at data byte `at`: the path (up to a zero byte in it), or
// nothing when n lies outside low..high or the frame holds fewer bytes. `after` gets the offset
// behind the path.
std::optional<std::string> LinkPath_Read(const LINK_FRAME& frame, size_t at, int low, int high, size_t* after = nullptr);
inline std::optional<std::string> LinkPath_Read(const LINK_FRAME& frame, int low, int high, size_t* after = nullptr)
{
    return LinkPath_Read(frame, 0, low, high, after);
}
// The volume of the drive letter the path begins with (C, D, E in any case; E only with the SD
// card present); -1 otherwise.
int LinkPath_Volume(const std::string& path);
// Whether the upper-cased path begins "C:", "D:" or "E:".
bool LinkPath_HasDrivePrefix(const std::string& path);
// A fixed-width name field without its trailing blanks and zero bytes.
std::string LinkPath_Field(const BYTE* field, size_t width);
// Programs stay on the terminal: true for a file under D:\Program\ (however the path is
// written) whose extension is not INF.
bool LinkPath_UploadRefused(const std::string& path);
