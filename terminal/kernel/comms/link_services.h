// What the PC link takes from the layers above the kernel: menu texts, the supervisor flag and
// the scanner's version.
#pragma once

// A text of the menu text table in the stored language.
const char* LinkService_MenuText(int slot);
// 1 while the supervisor menu allows a firmware download.
int LinkService_DownloadAllowed();
// The scanner engine's version text (zero-terminated) into a buffer of `size` bytes.
void LinkService_ScannerVersion(char* buffer, int size);
