// The imager's parameters: the (group, parameter) table over IMAGER_SETTING, its reads and
// writes, the factory values, the two parameter packets and the engine's symbology ids.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/types/types.h"

struct IMAGER_SETTING;

enum class ImagerValueKind : std::uint8_t {
    kRange,  // low..high
    kSet,    // the values whose bit is set in `allowed`
    kWide,   // a signed 32-bit word, -1..999
    kText,   // a terminated text of at most 12 characters
};

struct IMAGER_PARAM {
    BYTE group;
    BYTE param;
    WORD offset;  // byte offset in IMAGER_SETTING
    ImagerValueKind kind;
    int low;
    int high;
    std::uint32_t allowed;
    int factory;
    BYTE packet;  // 0 not sent, 1 or 2
    BYTE ssi[3];  // the parameter number bytes sent in front of the value
    BYTE ssiCount;
};

inline constexpr int kImagerTextMax = 12;
inline constexpr DWORD kImagerMagic = 0x98761234;

// Every parameter, by group.
std::span<const IMAGER_PARAM> Imager_ParamTable();
// The entry of (group, param), or nullptr for a pair the imager does not have.
const IMAGER_PARAM* Imager_FindParam(int group, int param);
// Whether value is one the parameter accepts (the texts are checked by length elsewhere).
bool Imager_ValueAccepted(const IMAGER_PARAM& entry, int value);
// The word of a setting in the record (the text fields have none).
std::int32_t Imager_Word(const IMAGER_SETTING& record, const IMAGER_PARAM& entry);

int Imager_GetParam(int group, int param, char* value);
int Imager_SetParam(int group, int param, const char* value);
// The factory record into the current record; test = 1 leaves the beep (5, 3) off.
void Imager_SetDefaults(int test);
// The factory record into a given record.
void Imager_FillDefaults(IMAGER_SETTING& record, int test);

// The two parameter packets of a record, with their checksums.
std::vector<BYTE> Imager_BuildParamPacket1(const IMAGER_SETTING& record, int permanent);
std::vector<BYTE> Imager_BuildParamPacket2(const IMAGER_SETTING& record, int permanent);
// Sends the current record in its two packets; 1 when the engine acknowledged both.
int Imager_PushConfig(int permanent);

// Code name, code ID and code type of an engine symbology id; 1, or 0 for an unknown id.
int Imager_MapSymbology(int id);
