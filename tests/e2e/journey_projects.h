// The journeys' fixture projects, built in code. Each journey's script is
// tests/e2e/journeys/<name>.txt; the comment of each builder says what its project holds.
#pragma once

#include "tests/e2e/journey.h"
#include "tests/e2e/journey_files.h"

namespace e2e {

// The barcodes, codes and texts the scripts and the tests share.
inline constexpr const char* kItemsFile = "items.txt";
inline constexpr const char* kScansFile = "scans.txt";
inline constexpr const char* kLogFile = "log.txt";
inline constexpr const char* kStockFile = "stock.txt";
inline constexpr const char* kRulesFile = "rules.dmf";
inline constexpr const char* kInFile = "in.txt";  // an Import's destination file
inline constexpr const char* kSendFile = "send.txt";
// The file an Output action rewrites: "<CODE>" across the end of the first 255-byte piece,
// "<QTY>", and "ABB", which the table turns into the code and then the quantity.
inline const std::string kSendText = std::string(250, 'x') + "<CODE>\r\nQty <QTY>;ABB end\r\n";
inline constexpr const char* kRodu = "CHECK";  // the Rodu Duvor profile's name
inline constexpr int kCode39MaxLength = 20;  // the 1D journey's changed reader setting
// Digit pairs the status bar's clock never shows, so the screen holds them only when typed.
inline constexpr const char* kPassword = "9595";

// A menu leads to a form that takes scanned barcodes into a data file, backed up to the PC;
// ESC in the form's Reader input goes back to the menu.
JourneyProject CollectProject();
// An input looked up in a data file, with the found and the not-found branch; its prompt
// holds a '"'.
JourneyProject LookupProject();
// The terminal's date and time taken into variables and shown.
JourneyProject DateTimeProject();
// A menu behind a password, with a retry on a wrong one.
JourneyProject PasswordProject();
// Texts shown in the project's own font.
JourneyProject FontProject();
// Two Action forms whose inputs jump back to their own earlier actions.
JourneyProject TwoFormsProject();
// A changed 1D reader setting.
JourneyProject ReaderProject();
// The 2D reader with changed settings, and a form that reads a barcode and shows it.
inline constexpr size_t kReader2DScanTimeoutWord = 4, kReader2DTriggerModeWord = 5, kReader2DSupplementalWord = 82;
inline constexpr LONG kReader2DScanTimeout = 50, kReader2DTriggerMode = 9, kReader2DSupplemental = 999;
JourneyProject Reader2DProject();
// A scanned barcode edited by a Rodu Duvor profile before the program takes it.
JourneyProject RoduProject();
// An item code looked up by a Lookup action: the item's name and row, or "Not found" and the
// input again.
JourneyProject LookupActionProject();
// Codes and quantities recorded into an Append log and into a stock file overwritten by code.
JourneyProject RecordProject();
// A looked-up item's stock raised by a typed amount in its data file, and doubled into a
// variable that is shown.
JourneyProject OperandProject();
// A typed count compared with 10: "Big" or "Small".
JourneyProject CompareProject();
// A scanned code verified against "OK123": "Same" or "Different".
JourneyProject VerifyProject();
// Ports without an interface: an Output of a typed code and two Imports, each told "empty".
JourneyProject PortlessProject();
// A code, a file and the file rewritten through a convert table sent out of linking port 1.
JourneyProject SendAllProject();
// Imports from port 1 that nothing reaches: a text, a count that ESC ends, a file.
JourneyProject TakeInProject();
// Tags called from two data files by a typed code, the first record's and every record's.
JourneyProject TagCallProject();
// Two typed integers added, multiplied and divided in real numbers: a product beyond the
// integers and a divisor of 0 are told and leave their result variables as they were.
JourneyProject ArithmeticProject();
// An Option Menu and a Data Manager whose prompts, saved by an older designer, are longer
// than their screen rows.
JourneyProject LongRowsProject();
// A "2 Bytes" project whose two-column Option Menu cuts a Big5 prompt where a character
// starts.
JourneyProject TwoByteCellsProject();
// Keys on four options of a reference file that holds two records.
JourneyProject FewRecordsProject();
// The two-column Option Menu of TwoByteCellsProject listing a Big5 reference file, whose
// first name the program cuts where a character starts.
JourneyProject TwoByteFileCellsProject();

}  // namespace e2e
