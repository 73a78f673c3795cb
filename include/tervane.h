// The runtime's entries that the device window binds by name.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Starts the terminal with the program path (at most 255 characters kept); returns 0.
int fnTervane(char* path);

// 1 while the scan engine is open and awake.
int fnScan_IsOpen(void);

// Hands a barcode typed into the Scan dialog to the scan engine; returns the text's length.
int fnScan_SetBarcodeData(int type, const char* text);

#ifdef __cplusplus
}
#endif
