// The headless terminal the terminal fuzz targets run in: every global record at its start
// value, the heap empty, the display reset, the drives formatted.
#pragma once

// Once per input, so no input depends on what an earlier one left behind.
void FuzzTerminal_Reset();
