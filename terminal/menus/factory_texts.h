// The texts of the factory programs' screens, shared by the programs and their tests.
#pragma once

// Inspection program.
inline constexpr const char* kTextInspectTitle = "  Inspect V%s";
// Shown by commands 0 and 10. The command's own arrival proves the line, so "Test finish..."
// follows at once and the result sent is 1.
inline constexpr const char* kTextRs232Test = "RS-232 Test...";
inline constexpr const char* kTextTestFinish = "Test finish...";
inline constexpr const char* kTextUsbTest = "USB Test...";
inline constexpr const char* kTextTestOk = "Test ok...";
// Closes the USB and RTC tests. The keypad tests use kTextTestFailBang instead, so changing one
// wording leaves the other as it was.
inline constexpr const char* kTextTestFail = "Test fail...";
inline constexpr const char* kTextMemorySizeTest = "Memory size Test...";
inline constexpr const char* kTextRtcTest = "RTC Test...";
inline constexpr const char* kTextPowerOffTest = "Power Off Test";
inline constexpr const char* kTextPowerOn = "Power On!!";
inline constexpr const char* kTextWriteSn = "Write SN...";
inline constexpr const char* kTextReadSn = "Read SN...";
inline constexpr const char* kTextWritePcba = "Write PCAB ver.";
inline constexpr const char* kTextReadPcba = "Read PCAB ver.";
inline constexpr const char* kTextReadInspect = "Read Inspect ver.";
inline constexpr const char* kTextReadFirmware = "Read Fw ver.";
inline constexpr const char* kTextWriteHw = "Write InternalHw ver.";
inline constexpr const char* kTextReadHw = "Read InternalHw ver.";
inline constexpr const char* kTextWriteLanguage = "Write Default Lang.";
inline constexpr const char* kTextReadLanguage = "Read Default Lang.";
// Printed on row 3 with the language letters straight after the colon, for example "Default
// Lang.:TC".
inline constexpr const char* kTextDefaultLanguage = "Default Lang.:";
inline constexpr const char* kTextWriteOk = "Write ok...";
inline constexpr const char* kTextReadOk = "Read ok...";
// Shown when a write command brought fewer data bytes than its field takes. Result 0 goes out with
// it and nothing is written.
inline constexpr const char* kTextWriteShort = "Data too short!";
inline constexpr const char* kTextKeypad55 = "Keypad Test..55";
inline constexpr const char* kTextKeypad57 = "Keypad Test..57";
// Differs from kTextTestOk only in the case of the last letter, and both compile anywhere. This
// one closes the keypad tests and the WIFI, Bluetooth and RF current tests.
inline constexpr const char* kTextTestOK = "Test OK!";
inline constexpr const char* kTextTestFailBang = "Test Fail!";
inline constexpr const char* kTextFinish = "Test Finish...";
// The scan test appends the engine in brackets. The longest form, "Scan Test(Laser)", takes 16 of
// the title block's 20 columns.
inline constexpr const char* kTextScanTest = "Scan Test";
inline constexpr const char* kTextLcdTestOk = "LCD Test OK..";
inline constexpr const char* kTextSdTest = "SD Card Test";
inline constexpr const char* kTextNoSdCard = "No SD Card!!";

// Run In Test.
inline constexpr const char* kTextRunInTitle = " << Run In Test >>";
inline constexpr const char* kTextCharge = "1.Charge";
inline constexpr const char* kTextDischarge = "2.Discharge";
inline constexpr const char* kTextDischargeTitle = "  [ DisCharge ]";
inline constexpr const char* kTextNoBarcode = "\nNo barcode!!!";

// Reader test screens.
inline constexpr const char* kTextDofHead = "=== DOF TEST ====";
inline constexpr const char* kTextScanLineTitle = "Scan Test ScanLine";
inline constexpr const char* kTextCode = "CODE:";
inline constexpr const char* kTextEscToExit = "ESC to exit...";
