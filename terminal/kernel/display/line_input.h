// The line editor behind every typed value: keys and scanned barcodes into a line at the cursor,
// its options, and the scanf-style parse of the line.
#pragma once

#include <cstdarg>
#include <span>

#include "platform/types/types.h"

inline constexpr int kLineInputBytes = 5000;
inline constexpr int kReadLineEsc = -1;
// A negative width: nothing is read.
inline constexpr int kReadLineRefused = -2;
inline constexpr int kDataMagicAccepted = 1;

struct SCANF_CTRL {
    int scannerInput = 0;
    int scannerSleep = 0;
    int vibrate = 0;
    int scanWithEnt = 0;
    int alphaKey = 1;
    int alphaMode = 0;
    BYTE password = 0;
    int keypadLock = 0;
};

void Input_ResetScanfCtrl();
SCANF_CTRL& Input_ScanfCtrl();

// Edits a line at the cursor of the current text block into buffer (zero-ended). At most
// buffer.size() - 1 characters, and at most width when width is above 0. Returns the length,
// -1 after ESC, or the Rodu Duvor result when the profile refused the line.
int Input_ReadLine(int width, const char* defaultText, std::span<char> buffer, const char* profile);

// sscanf over the line with the terminal's rules: only the space is white space, and %s and
// [...] keep spaces. The number of fields assigned, 0 when none.
int Input_ScanFormat(const char* line, const char* format, va_list args);

// The scan engine as line input uses it; tests put a double here. A null member restores the
// engine's own routine.
struct LineInputScanner {
    int (*isOpened)() = nullptr;
    void (*init)() = nullptr;
    void (*sleep)(int sleep) = nullptr;
    void (*halt)() = nullptr;
    int (*engineType)() = nullptr;
    int (*decode)() = nullptr;
    int (*queryStatus)(int group, int param, char* value) = nullptr;
    const char* (*codeText)() = nullptr;
    DWORD (*codeType)() = nullptr;
};
void Input_SetScanner(const LineInputScanner& scanner);
