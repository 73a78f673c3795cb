// Device identity: serial number, model block, hardware versions and the characters they select.
#pragma once

void Ident_SetDefaults();
// '0' CCD, '1' engine type 1, '2' imager.
char Ident_GetScannerEngine();
// '0' none, '1' Bluetooth, '2' Bluetooth and WIFI, '4' Bluetooth and RF.
char Ident_GetRadioOption();
const char* Ident_GetSerialNumber();
