// The device window's own texts: load failures, the Scan dialog, the skins' captions.
#pragma once

#include <array>

namespace mimbrel::texts {

// Supplies the device window's fixed captions and error messages as compile-time constants. Being
// inline, each has one definition however many sources include it, and the pointers stay valid for
// the whole process.
inline constexpr const char* kLoadLibraryFailed = "Load library of Tervane.dll failed";
inline constexpr const char* kLoadFnTervaneFailed = "Load function of fnTervane failed in Tervane.dll";
inline constexpr const char* kLoadFnScanIsOpenFailed = "Load function of fnScan_IsOpen failed in Tervane.dll";
inline constexpr const char* kLoadFnScanSetBarcodeDataFailed =
    "Load function of fnScan_SetBarcodeData failed in Tervane.dll";
inline constexpr const char* kBitmapLoadError = "Error loading bitmap";
inline constexpr const char* kRestartRefused =
    "The terminal does not stop, so it cannot start again.\nClose the simulator and start it again.";
// %1 is the place marker that QString::arg replaces, so a reworded text must keep it.
inline constexpr const char* kLcdBitmapLoadFailed = "Cannot load the bitmap file %1";

inline constexpr const char* kScanDialogTitle = "Scan";
inline constexpr const char* kScanTypeLabel = "Barcode Type:";
inline constexpr const char* kScanDataLabel = "Scan Data:";
// The count is part of the type and must change with the list: a 22nd name would not compile,
// while a missing one would leave a null pointer at the end.
inline constexpr std::array<const char*, 21> kScanTypeNames{
    "Code 11", "Code 39", "Code 93", "Code 128", "Codabar", "EAN 8", "EAN 13",
    "Industrial 2 of 5", "Interleaved 2 of 5", "Standard 2 of 5", "MSI Plessey", "UK Plessey",
    "Telepen", "UPCA", "UPCE", "Matrix 2 of 5 Eur", "Chinapost", "RSS 14", "RSS limited",
    "RSS expanded", "Italian Pharmacode",
};

}  // namespace mimbrel::texts

namespace mimbrel::texts {

inline constexpr const char* kDebugWindowTitle = "Debug Window";
inline constexpr const char* kResolutionLabel = "Resolution:";
// Here too the count must follow the list.
inline constexpr std::array<const char*, 3> kResolutions{"1:3", "1:4", "1:5"};
inline constexpr const char* kEditorButton = "Editor";

}  // namespace mimbrel::texts
