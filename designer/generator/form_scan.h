// The scan over the forms before the end of the program head: which input routines the
// program needs, whether it uses the barcode reader and which linking ports it opens.
#pragma once

#include "platform/types/types.h"

#include <array>

class CDravikDoc;

inline constexpr int kLinkPortCount = 4;

struct FormScanResult {
    bool readerUse = false;
    std::array<bool, kLinkPortCount> portUsed{};   // ports 1 to 4 at index 0 to 3
    std::array<bool, kLinkPortCount> openAtStart{};  // used and connected at program start
};

// Sets the document's m_bInputBUsed, m_bInputKUsed, m_bInputSUsed and, for password
// menus, m_bPrintLineUsed; never clears them.
FormScanResult ScanForms(CDravikDoc& doc);
