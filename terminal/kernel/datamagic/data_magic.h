// Rodu Duvor on the terminal: loading a rule file (".dmf") made on the PC and running one of its
// named profiles over scanned or keyed data.
#pragma once

#include "platform/types/types.h"

// Results of Kernel_DataMagic_Set.
inline constexpr int kDataMagicLoaded = 1;
inline constexpr int kDataMagicNoFile = -1;        // the previous setup stays loaded
inline constexpr int kDataMagicCannotRead = -2;    // the previous setup stays loaded
inline constexpr int kDataMagicBadFile = -3;       // checksum mismatch, or a malformed structure
inline constexpr int kDataMagicBadCount = -4;
inline constexpr int kDataMagicWrongModel = -5;    // the model text does not fit the reader engine
inline constexpr int kDataMagicDisabled = -6;
// Results of Kernel_DataMagic_Run.
inline constexpr int kDataMagicApplied = 1;
inline constexpr int kDataMagicNotLoaded = -10;
inline constexpr int kDataMagicNoProfile = -11;
inline constexpr int kDataMagicNoRule = -12;

// Data strings hold at most this many characters; the data buffer of a run holds one more.
inline constexpr int kDataMagicMaxData = 2047;
inline constexpr int kDataMagicTextMax = 127;

// Loads and checks a setup file; see the result codes above. After -3 to -6 nothing is loaded.
int Kernel_DataMagic_Set(const char* path);
// Runs the named profile over data (edited in place; the buffer must hold kDataMagicMaxData + 1
// bytes). With codeTypeCheck 1 a rule's code type list must hold codeType.
int Kernel_DataMagic_Run(const char* profile, int codeTypeCheck, short codeType, char* data);
// Releases the setup and the work buffers.
void DataMagic_Unload();

// The text with its \xHH escapes decoded, at most kDataMagicTextMax characters and a zero byte.
void DataMagic_Decode(char* output, const char* text);
// Applies one action (its bytes in the setup) to data; unknown types do nothing.
void DataMagic_ApplyAction(const BYTE* action, char* data);
