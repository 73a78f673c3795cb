// Reading and writing the imager's settings by (group, parameter), their factory values, and
// the two parameter packets that carry the record to the engine.
#include "terminal/scan/imager_params.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "terminal/kernel/boot/sys_delay.h"
#include "terminal/kernel/storage/bios_setting.h"
#include "terminal/scan/imager_driver.h"
#include "terminal/scan/imager_packet.h"
#include "terminal/scan/imager_port.h"
#include "terminal/scan/scan_engine.h"
#include "terminal/scan/scan_state.h"

namespace {

// Keeps the imager's settings as little-endian words and text fields in one record, reached
// through a table that gives each (group, param) pair its offset, kind and packet. Reads and
// writes look the pair up; a write also checks the value and needs config mode. A write changes
// the record alone: the engine learns of it when Imager_PushConfig builds the two packets from the
// current record and sends them in turn, expecting an acknowledgement for each.
// Imager_CurrentRecord decides between the live and the edit record and may return null.
constexpr int kFirstGroup = 5;
constexpr int kLastGroup = 68;
constexpr BYTE kNoBeep = 0xFF;
constexpr int kTestBeepGroup = 5, kTestBeepParam = 3;
constexpr int kCodeIdGroup = 6, kCodeIdParam = 8;
constexpr int kSymbolCodeId = 2;
constexpr int kOcrGroup = 58, kOcrReadParam = 1;
constexpr BYTE kOcrReadBytes[4] = {0xA8, 0xA9, 0xAA, 0xAB};
constexpr BYTE kOcrReadPage = 0xF1;
// Engine settings the terminal does not edit, sent at the end of the second packet.
constexpr BYTE kFixedTail[] = {0xEE, 0x01, 0xEC, 0x00, 0x80, 0x01};
constexpr unsigned kPushSettleMs = 20;
constexpr unsigned kPermanentReplyMs = 220;
constexpr unsigned kTemporaryReplyMs = 80;
constexpr DWORD kFormatVersion = 1;
constexpr char kText640[] = "54R";
constexpr char kText740[] = "121212121212";

BYTE* Bytes(IMAGER_SETTING& record) { return reinterpret_cast<BYTE*>(&record); }
const BYTE* Bytes(const IMAGER_SETTING& record) { return reinterpret_cast<const BYTE*>(&record); }

void StoreWord(IMAGER_SETTING& record, const IMAGER_PARAM& entry, std::int32_t value)
{
    const auto word = static_cast<std::uint32_t>(value);
    // All four bytes are written even for a one-byte setting, with the sign carried up: -1 becomes
    // FF FF FF FF, which Imager_Word reads back as -1.
    for (int i = 0; i < 4; ++i) Bytes(record)[entry.offset + i] = static_cast<BYTE>(word >> (8 * i));
}

std::int32_t LoadWide(const char* value)
{
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i) word |= std::uint32_t{static_cast<BYTE>(value[i])} << (8 * i);
    return static_cast<std::int32_t>(word);
}

char* TextField(IMAGER_SETTING& record, const IMAGER_PARAM& entry)
{
    return reinterpret_cast<char*>(Bytes(record) + entry.offset);
}

// This one size serves every text entry, so each text field in the record must be at least as
// large as preamble.
constexpr std::size_t kTextField = sizeof(IMAGER_SETTING::preamble);

// The settings of one packet in ascending record offset.
std::vector<const IMAGER_PARAM*> PacketEntries(int packet)
{
    std::vector<const IMAGER_PARAM*> entries;
    for (const IMAGER_PARAM& entry : Imager_ParamTable())
        if (entry.packet == packet) entries.push_back(&entry);
    // The order on the wire follows the record and not the table, so rearranging the table leaves
    // the packets unchanged.
    std::sort(entries.begin(), entries.end(),
              [](const IMAGER_PARAM* a, const IMAGER_PARAM* b) { return a->offset < b->offset; });
    return entries;
}

void AppendEntry(std::vector<BYTE>& packet, const IMAGER_PARAM& entry, std::int32_t value)
{
    packet.insert(packet.end(), entry.ssi, entry.ssi + entry.ssiCount);
    // The wire takes the high byte first, the reverse of the record: 999 is stored as E7 03 00 00
    // and sent as 03 E7, and -1 is sent as FF FF.
    if (entry.kind == ImagerValueKind::kWide) {
        // Its parameter bytes begin with the two-byte value marker.
        packet.push_back(static_cast<BYTE>((value >> 8) & 0xFF));
        packet.push_back(static_cast<BYTE>(value & 0xFF));
        return;
    }
    packet.push_back(static_cast<BYTE>(value & 0xFF));
}

// The four OCR read switches the engine has for what (58, 1) chooses.
void AppendOcrRead(std::vector<BYTE>& packet, std::int32_t read)
{
    // All four switches are sent so that the ones not chosen are turned off. A read value of 2
    // gives F1 A8 00, F1 A9 01, F1 AA 00, F1 AB 00.
    BYTE values[4] = {};
    switch (read) {
    case 0:
    case 1: values[0] = static_cast<BYTE>(read); break;
    case 2: values[1] = 1; break;
    case 3: values[3] = 1; break;
    case 4: values[2] = 1; break;
    default: return;  // only a settings file holds more; the engine is left as it is
    }
    for (int i = 0; i < 4; ++i) {
        packet.push_back(kOcrReadPage);
        packet.push_back(kOcrReadBytes[i]);
        packet.push_back(values[i]);
    }
}

std::vector<BYTE> Header(int permanent)
{
    // The leading 0 holds the place of the length, which Finish fills in once the settings are
    // appended.
    return {0, kImagerOpParam, kImagerSourceHost, static_cast<BYTE>(permanent ? kImagerPermanentStatus : 0), kNoBeep};
}

std::vector<BYTE> Finish(std::vector<BYTE> packet)
{
    // The length is taken before the two checksum bytes are added and does not count them: a bare
    // five-byte header gets length 5 and is seven bytes long. It must fit in one byte, so settings
    // and header together may not exceed 255.
    const int length = static_cast<int>(packet.size());
    packet[0] = static_cast<BYTE>(length);
    packet.resize(packet.size() + 2);
    EngineAppendChecksum(packet, length);
    return packet;
}

int SendAndExpectAck(const std::vector<BYTE>& packet, int permanent)
{
    // Bytes left from earlier traffic are dropped first, or one of them could be read as the
    // answer to this packet.
    ImagerPort_ClearReceive();
    Kernel_SysDelay(kPushSettleMs);
    EngineSendPacket(packet.data(), static_cast<int>(packet.size()));
    // The reply is read once after this wait and the packet is not repeated, so an engine that
    // answers later counts as a failure.
    Kernel_SysDelay(permanent ? kPermanentReplyMs : kTemporaryReplyMs);
    std::array<BYTE, kImagerReceiveSize> reply{};
    const int n = EngineReadPacket(reply);
    // The opcode is the second byte, so a shorter reply proves nothing; a refusal and silence both
    // return 0.
    return n >= 2 && reply[1] == kImagerOpAck ? 1 : 0;
}

bool IsImager() { return Scan_EngineType() == kEngineImager; }

}  // namespace

bool Imager_ValueAccepted(const IMAGER_PARAM& entry, int value)
{
    switch (entry.kind) {
    case ImagerValueKind::kSet:
        // The range test comes before the shift because shifting a 32-bit word by 32 or more, or
        // by a negative count, is undefined. With allowed = 0x0B the values 0, 1 and 3 pass.
        return value >= 0 && value < 32 && (entry.allowed >> value & 1u) != 0;
    case ImagerValueKind::kText:
        return false;
    default:
        return value >= entry.low && value <= entry.high;
    }
}

std::int32_t Imager_Word(const IMAGER_SETTING& record, const IMAGER_PARAM& entry)
{
    std::uint32_t word = 0;
    // Assembling the word byte by byte works at any offset and does not depend on the byte order
    // of the processor.
    for (int i = 0; i < 4; ++i) word |= std::uint32_t{Bytes(record)[entry.offset + i]} << (8 * i);
    return static_cast<std::int32_t>(word);
}

int Imager_GetParam(int group, int param, char* value)
{
    if (!IsImager() || !value) return 0;
    IMAGER_SETTING* record = Imager_CurrentRecord();
    if (!record || group < kFirstGroup || group > kLastGroup) return 0;
    const IMAGER_PARAM* entry = Imager_FindParam(group, param);
    if (!entry) return 0;
    switch (entry->kind) {
    case ImagerValueKind::kText: {
        const char* field = TextField(*record, *entry);
        // The search stops one short of the field, so an unterminated field still yields a
        // terminated string. The caller's buffer needs room for kTextField bytes.
        const std::size_t n = strnlen(field, kTextField - 1);
        std::memcpy(value, field, n);
        value[n] = '\0';
        break;
    }
    case ImagerValueKind::kWide:
        // The caller gets the four raw bytes, low byte first, the same layout LoadWide expects in
        // Imager_SetParam.
        std::memcpy(value, Bytes(*record) + entry->offset, 4);
        break;
    default:
        value[0] = static_cast<char>(Bytes(*record)[entry->offset]);
        break;
    }
    return 1;
}

int Imager_SetParam(int group, int param, const char* value)
{
    if (!IsImager() || !value || Scan_State().configMode.load() == 0) return 0;
    IMAGER_SETTING* record = Imager_CurrentRecord();
    if (!record || group < kFirstGroup || group > kLastGroup) return 0;
    const IMAGER_PARAM* entry = Imager_FindParam(group, param);
    if (!entry) return 0;
    switch (entry->kind) {
    case ImagerValueKind::kText: {
        // Looking one character past the limit tells a text of exactly 12 from a longer one, which
        // is refused whole and not cut.
        const std::size_t n = strnlen(value, kImagerTextMax + 1);
        if (n > kImagerTextMax) return 0;
        char* field = TextField(*record, *entry);
        std::memset(field, 0, kTextField);
        std::memcpy(field, value, n);
        return 1;
    }
    case ImagerValueKind::kWide: {
        const std::int32_t wide = LoadWide(value);
        if (!Imager_ValueAccepted(*entry, wide)) return 0;
        StoreWord(*record, *entry, wide);
        return 1;
    }
    default: {
        // Plain char is unsigned on some platforms; the cast makes the byte 0xFF read as -1
        // everywhere, and bytes from 0x80 up as negative values.
        const int byte = static_cast<signed char>(value[0]);
        if (!Imager_ValueAccepted(*entry, byte)) return 0;
        StoreWord(*record, *entry, byte);
        return 1;
    }
    }
}

void Imager_FillDefaults(IMAGER_SETTING& record, int test)
{
    // Clearing comes first, since the loop skips the text fields and those without a factory text
    // must end up empty.
    std::memset(&record, 0, sizeof record);
    record.magic = kImagerMagic;
    for (const IMAGER_PARAM& entry : Imager_ParamTable()) {
        if (entry.kind == ImagerValueKind::kText) continue;
        const bool testBeep = test == 1 && entry.group == kTestBeepGroup && entry.param == kTestBeepParam;
        StoreWord(record, entry, testBeep ? 0 : entry.factory);
    }
    record.formatVersion = kFormatVersion;
    // sizeof counts the terminator, so four bytes are copied for "54R".
    std::memcpy(record.text640, kText640, sizeof kText640);
    std::memcpy(record.text740, kText740, sizeof kText740);
}

void Imager_SetDefaults(int test)
{
    if (IMAGER_SETTING* record = Imager_CurrentRecord()) Imager_FillDefaults(*record, test);
}

std::vector<BYTE> Imager_BuildParamPacket1(const IMAGER_SETTING& record, int permanent)
{
    std::vector<BYTE> packet = Header(permanent);
    // The result is used without a null check, so the table must keep its (6, 8) entry. That
    // setting leads the packet, ahead of the offset order.
    const IMAGER_PARAM& codeId = *Imager_FindParam(kCodeIdGroup, kCodeIdParam);
    const std::int32_t mode = Imager_Word(record, codeId);
    // The Symbol code ID is added by the terminal, so the engine sends none for it.
    AppendEntry(packet, codeId, mode == kSymbolCodeId ? 0 : mode);
    for (const IMAGER_PARAM* entry : PacketEntries(1))
        if (entry != &codeId) AppendEntry(packet, *entry, Imager_Word(record, *entry));
    return Finish(std::move(packet));
}

std::vector<BYTE> Imager_BuildParamPacket2(const IMAGER_SETTING& record, int permanent)
{
    std::vector<BYTE> packet = Header(permanent);
    for (const IMAGER_PARAM* entry : PacketEntries(2)) {
        if (entry->group == kOcrGroup && entry->param == kOcrReadParam) AppendOcrRead(packet, Imager_Word(record, *entry));
        else AppendEntry(packet, *entry, Imager_Word(record, *entry));
    }
    packet.insert(packet.end(), std::begin(kFixedTail), std::end(kFixedTail));
    return Finish(std::move(packet));
}

int Imager_PushConfig(int permanent)
{
    const IMAGER_SETTING* record = Imager_CurrentRecord();
    if (!record) return 0;
    // A failure here ends the push before the second packet. If the second one fails instead, the
    // engine has already acknowledged the first, so 0 does not mean that nothing was applied.
    if (!SendAndExpectAck(Imager_BuildParamPacket1(*record, permanent), permanent)) return 0;
    return SendAndExpectAck(Imager_BuildParamPacket2(*record, permanent), permanent);
}
