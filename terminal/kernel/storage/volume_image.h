// For tests and the headless terminal: a terminal file's bytes and a volume's raw image.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/types/types.h"

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::string> Volume_ReadFile(const char* terminalPath);
// Every sector of volume 0-2 as the FAT module sees it (D:'s cached sectors included); empty for
// a volume that is not ready.
std::vector<BYTE> Volume_Image(int volume);
// The image into a PC file, for fsck.fat and mtools; false when it could not be written.
bool Volume_WriteImage(int volume, const std::string& pcPath);
