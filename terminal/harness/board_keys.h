// The factory board's own key lines as a test or a script reports them.
#pragma once

#include "devicewindow/device/key_table.h"

// Reports keys (their key scan word, as the keypad's) on the board's key lines, which the
// factory programs read for their service combinations, until the terminal has read them once.
// The report holds until the runtime's next reset or power cycle puts the board's own back.
void BoardKeys_ReportOnce(mimbrel::ScanKeyMask keys);
