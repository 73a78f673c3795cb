// The CCD reader's (group, parameter) table and the calls that read and write one parameter.
#pragma once

#include <span>

#include "platform/types/types.h"

struct CCD_SETTING_A;
struct CCD_SETTING_B;

enum class CcdRecord : BYTE { kA, kB };

// How a parameter's bytes are read and written.
enum class CcdParamKind : BYTE {
    kByte,     // one byte within min..max
    kAnyByte,  // one byte, every value accepted
    kText,     // up to 12 characters, 0-filled, no terminator when full
    kCodeId,   // up to 2 characters, 0-filled
};

inline constexpr int kCcdTextSize = 12;
inline constexpr int kCcdCodeIdSize = 2;

struct CCD_PARAM {
    BYTE group = 0;
    BYTE param = 0;
    CcdRecord record = CcdRecord::kA;
    WORD offset = 0;  // byte offset in its record
    CcdParamKind kind = CcdParamKind::kByte;
    BYTE min = 0;
    BYTE max = 0;
    BYTE factory = 0;                  // kByte and kAnyByte
    const char* factoryText = nullptr;  // kText and kCodeId (nullptr: empty)
};

// Every CCD parameter, in group and parameter order.
std::span<const CCD_PARAM> Ccd_ParamTable();
// The entry of (group, param), or nullptr when the pair has no parameter.
const CCD_PARAM* Ccd_FindParam(int group, int param);
// The first byte of a parameter in the given records.
BYTE* Ccd_ParamBytes(const CCD_PARAM& entry, CCD_SETTING_A& a, CCD_SETTING_B& b);

// Engine type 0 only. Writes one byte, two for a code ID, the text's characters (at most 12,
// no terminator) for a text; 1, or 0 for a pair outside the table.
int Ccd_GetParam(int group, int param, char* value);
// Engine type 0 in config mode only. Checks value[0] (a text or code ID for those kinds) against
// the table and stores it in the current record; an accepted write outside edit mode that
// changes the record saves the settings record. 1 stored, 0 refused with nothing changed.
int Ccd_SetParam(int group, int param, const char* value);
