// Device identity: serial number, model block, hardware versions and the characters they select.
#pragma once

#include "platform/types/types.h"

// The factory record, as the inspection program reads and writes it.
struct DeviceIdentity {
    char serialNumber[32] = {};
    char modelBlock[32] = {};       // bytes 48 and 49 of the record: the model code images are checked against
    char pcbaVersion[32] = {};
    BYTE reserved96[64] = {};
    BYTE reserved160[32] = {};
    BYTE reserved192[32] = {};
    char hwVersion[32] = {};        // 9th character: scanner engine, 10th: radio option
    DWORD defaultLanguage = 0;      // LCID
};
static_assert(sizeof(DeviceIdentity) == 260);

inline constexpr DWORD kLangEnglish = 1033;
inline constexpr DWORD kLangTraditionalChinese = 1028;
inline constexpr DWORD kLangSimplifiedChinese = 2052;

// Writes the default model block and internal hardware version; the other fields keep their contents.
void Ident_SetDefaults();
// The scanner engine fitted to the simulated board ('0' CCD by default, '2' the imager), which the
// default hardware version carries; other characters are ignored. Set before Power.
void Ident_FitScannerEngine(char engine);

// For a length below 33: clears the 32-byte field and copies length bytes; otherwise nothing.
void Ident_SetSerialNumber(const char* text, int length);
void Ident_SetPcbaVersion(const char* text, int length);
void Ident_SetHwVersion(const char* text, int length);

// The fixed serial number text; the serial number field is not read.
const char* Ident_GetSerialNumber();
const char* Ident_GetModelBlock();
const char* Ident_GetPcbaVersion();
const char* Ident_GetHwVersion();

// 1033, 1028 or 2052 as stored; any other stored value is replaced by 1033.
DWORD Ident_GetDefaultLanguage();
void Ident_SetDefaultLanguage(DWORD lcid);

// '0' CCD, '1' engine type 1, '2' imager; any other stored character reads as '0'.
char Ident_GetScannerEngine();
// '0' none, '1' Bluetooth, '2' Bluetooth and WIFI, '3' as stored, '4' Bluetooth and RF; others read as '0'.
char Ident_GetRadioOption();

// The whole record, for the inspection program and tests.
const DeviceIdentity& Ident_Record();
