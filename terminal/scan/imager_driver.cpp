// The imager driver: the engine's power, scan enable and configuration life cycle, the scanner
// task's reading of decode data into SCAN_RESULT, the reset sequence and the revision query.
#include <algorithm>
#include <atomic>
#include <array>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>

#include "terminal/kernel/boot/beeper.h"
#include "terminal/scan/scan_resets.h"
#include "terminal/kernel/boot/sys_delay.h"
#include "terminal/kernel/boot/task_services.h"
#include "terminal/kernel/boot/task_set.h"
#include "terminal/kernel/device/tick_counter.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/scan/imager_driver.h"
#include "terminal/scan/imager_packet.h"
#include "terminal/scan/imager_params.h"
#include "terminal/scan/imager_port.h"
#include "terminal/scan/imager_sim_engine.h"
#include "terminal/scan/scan_engine.h"
#include "terminal/scan/scan_result.h"
#include "terminal/scan/scan_state.h"
#include "terminal/scan/scan_texts.h"

namespace {

// Bound again by whichever task (re)loads the settings while others read them.
struct ImagerRecordPointers {
    std::atomic<IMAGER_SETTING*> live{nullptr};
    std::atomic<IMAGER_SETTING*> edit{nullptr};
};

ImagerRecordPointers records;

constexpr DWORD kFastBaud = 460800;
constexpr DWORD kSlowBaud = 9600;
constexpr unsigned kPowerUpMs = 1600;
constexpr int kScanSwitchWait = 1000;
constexpr unsigned kCycleReadWaitMs = 5;
constexpr unsigned kDecodeDoneMs = 10;
constexpr unsigned kConfigEndMs = 50;
constexpr unsigned kResetSendMs = 15;
constexpr unsigned kBaudReplyMs = 45;
constexpr unsigned kDefaultsReplyMs = 220;
constexpr unsigned kResetSettleMs = 25;
constexpr unsigned kRevisionReplyMs = 15;
constexpr std::size_t kRevisionChars = 20;
constexpr int kGreenLed = 1, kLedPulse = 2, kGoodReadPulseTicks = 10;
constexpr BYTE kMoreFollowsNone = 0;

void SendAck() { EngineSendPacket(kImagerAck); }

// The application task (opening, configuring, waking the reader for a form) and the scanner task
// (keeping the engine's scanning as the asleep flag says, reading decode packets) both drive the
// engine, one at a time: a switch decided on a flag the other task is about to change went out
// twice, two packets written at once reached the engine as one broken packet, and a receive side
// cleared in the middle of the other's read cut the barcode it was reading. Recursive, as the
// life-cycle steps switch scanning themselves. The holder is not parked meanwhile, so a task
// suspended while it drives the engine lets go of it before it stops.
std::recursive_mutex engineChannel;

class EngineChannelHold {
public:
    EngineChannelHold() : noParking_(std::in_place) { engineChannel.lock(); }
    ~EngineChannelHold() { Release(); }
    EngineChannelHold(const EngineChannelHold&) = delete;
    EngineChannelHold& operator=(const EngineChannelHold&) = delete;

    void Release()
    {
        if (!noParking_) return;
        engineChannel.unlock();
        noParking_.reset();
    }

private:
    std::optional<TaskParkingHold> noParking_;
};

// Appends to a terminated code buffer, keeping its last byte for the terminator.
struct CodeBufferWriter {
    char* buffer;
    std::size_t at = 0;

    void Append(const BYTE* bytes, std::size_t n)
    {
        const std::size_t room = kCodeBufSize - 1 - std::min<std::size_t>(at, kCodeBufSize - 1);
        const std::size_t taken = std::min(n, room);
        std::memcpy(buffer + at, bytes, taken);
        at += taken;
    }
    void Append(std::string_view text) { Append(reinterpret_cast<const BYTE*>(text.data()), text.size()); }
};

int Setting(const IMAGER_SETTING& record, int group, int param)
{
    const IMAGER_PARAM* entry = Imager_FindParam(group, param);
    return entry ? Imager_Word(record, *entry) : 0;
}

std::string_view Terminated(const char* field, std::size_t size) { return {field, strnlen(field, size)}; }

// Multi-field data: a field count, a byte not read, then per field a 16-bit length (high byte
// first), its bytes and a byte not read. Only the bytes that arrived are taken.
void JoinFields(const BYTE* fields, std::size_t received, CodeBufferWriter& code)
{
    if (received == 0) return;
    const int count = fields[0];
    std::size_t at = 2;
    for (int field = 0; field < count && at + 2 <= received; ++field) {
        const std::size_t length = std::size_t{fields[at]} << 8 | fields[at + 1];
        at += 2;
        code.Append(fields + at, std::min(length, received - at));
        at += length + 1;
    }
}

// The text to be transmitted: code name, preamble, code ID, length, data, code ID, postamble.
void ComposeFullCode(const IMAGER_SETTING& record)
{
    SCAN_RESULT& r = Scan_Result();
    CodeBufferWriter full{r.fullCodeBuf};
    const std::string_view codeId = Terminated(r.codeId, sizeof r.codeId);
    const bool symbolId = Setting(record, 6, 8) == 2;
    if (Setting(record, 6, 10) == 1) {
        full.Append("(");
        full.Append(Terminated(r.codeName, sizeof r.codeName));
        full.Append(")");
    }
    if (Setting(record, 6, 1) == 1) full.Append(Terminated(record.preamble, sizeof record.preamble));
    if (symbolId && Setting(record, 6, 7) == 0) full.Append(codeId);
    if (Setting(record, 6, 9) == 1) full.Append("(" + std::to_string(r.codeLen) + ")");
    full.Append(Terminated(r.codeBuf, sizeof r.codeBuf));
    if (symbolId && Setting(record, 6, 7) == 1) full.Append(codeId);
    if (Setting(record, 6, 2) == 1) full.Append(Terminated(record.postamble, sizeof record.postamble));
}

void SignalGoodRead(const IMAGER_SETTING& record)
{
    if (Setting(record, 5, 2) == 1) Kernel_set_led(kGreenLed, kLedPulse, kGoodReadPulseTicks);
    if (Setting(record, 5, 3) == 1) Beeper_PlayShort();
    if (Setting(record, 5, 4) == 1) Vibrator_Start();
}

// One step of the reset sequence: the baud, a packet and the wait for its (ignored) reply.
void ResetStep(const BYTE* packet, int n, unsigned replyMs)
{
    Kernel_SysDelay(kResetSendMs);
    EngineSendPacket(packet, n);
    Kernel_SysDelay(replyMs);
    std::array<BYTE, kImagerReceiveSize> reply{};
    EngineReadPacket(reply);
}

template <std::size_t N>
void ResetStep(const std::array<BYTE, N>& packet, unsigned replyMs)
{
    ResetStep(packet.data(), static_cast<int>(N), replyMs);
}

}  // namespace

void ImagerDriver_ResetGlobals()
{
    records.live = nullptr;
    records.edit = nullptr;
    ImagerPort_Attach(nullptr);
    Imager_SimulatedEngine().Reset();
}

void Imager_SetRecordPointers(IMAGER_SETTING* live, IMAGER_SETTING* edit)
{
    records.live = live;
    records.edit = edit;
}

IMAGER_SETTING* Imager_CurrentRecord() { return Bios_IsEditMode() ? records.edit : records.live; }

void Imager_SetBaud(DWORD baud) { ImagerPort_Open(baud); }

void Imager_PowerOn()
{
    ImagerPort_PowerLines(1);
    Imager_SetBaud(kFastBaud);
    ImagerPort_Request(0);
    Scan_State().imagerScanEnabled = 1;
}

void Imager_PowerDown()
{
    ImagerPort_PowerLines(0);
    ImagerPort_Close();
    Scan_State().imagerScanEnabled = 1;
}

void Imager_PowerUp()
{
    Imager_PowerOn();
    Kernel_SysDelay(kPowerUpMs);
    ImagerPort_ClearReceive();
}

void Imager_ScanDisable()
{
    EngineChannelHold hold;
    SCAN_ENGINE_STATE& state = Scan_State();
    if (state.imagerScanEnabled.load() == 0) return;
    BusyWaitDelay(kScanSwitchWait);
    EngineSendPacket(kImagerScanDisable);
    BusyWaitDelay(kScanSwitchWait);
    ImagerPort_ClearReceive();
    state.imagerScanEnabled = 0;
}

void Imager_ScanEnable()
{
    EngineChannelHold hold;
    SCAN_ENGINE_STATE& state = Scan_State();
    if (state.imagerScanEnabled.load() != 0) return;
    BusyWaitDelay(kScanSwitchWait);
    EngineSendPacket(kImagerScanEnable);
    BusyWaitDelay(kScanSwitchWait);
    ImagerPort_ClearReceive();
    state.imagerScanEnabled = 1;
}

void Imager_ScanKey(int pressed) { ImagerPort_Trigger(pressed == 1 ? 1 : 0); }

void Imager_Init()
{
    EngineChannelHold hold;
    SCAN_ENGINE_STATE& state = Scan_State();
    Bios_BindImagerSetting();
    if (!(state.opened.load() && state.configMode.load())) {
        Scan_ResetState();
        Imager_PowerUp();
        state.opened = 1;
        Imager_ScanDisable();
        Imager_PushConfig(0);
        Imager_ScanEnable();
    }
    state.started = 1;
    // An open engine is read by the scanner task, as the CCD's is; without it no decode would
    // ever arrive unless a configuration ended after the opening.
    Task_CreateScanner();
}

void Imager_Halt()
{
    EngineChannelHold hold;
    SCAN_ENGINE_STATE& state = Scan_State();
    if (!state.opened.load()) return;
    if (!state.configMode.load()) {
        state.opened = 0;
        Imager_PowerDown();
    }
    state.started = 0;
}

void Imager_Suspend()
{
    EngineChannelHold hold;
    if (Scan_State().opened.load()) Imager_PowerDown();
}

void Imager_Resume()
{
    EngineChannelHold hold;
    SCAN_ENGINE_STATE& state = Scan_State();
    if (!state.opened.load()) return;
    Imager_PowerUp();
    if (state.configMode.load()) {
        Imager_ScanDisable();
    } else if (state.started.load()) {
        Imager_ScanDisable();
        Imager_PushConfig(0);
        Imager_ScanEnable();
    }
}

void Imager_ConfigStart()
{
    EngineChannelHold hold;
    SCAN_ENGINE_STATE& state = Scan_State();
    Bios_BindImagerSetting();
    if (state.configMode.load()) return;
    if (!state.opened.load()) {
        Imager_PowerUp();
        state.opened = 1;
    }
    ImagerPort_ClearReceive();
    state.configMode = 1;
    Imager_ScanDisable();
}

void Imager_ConfigEnd()
{
    EngineChannelHold hold;
    SCAN_ENGINE_STATE& state = Scan_State();
    if (!(state.opened.load() && state.configMode.load())) return;
    if (state.started.load()) {
        Task_CreateScanner();
        state.configMode = 0;
        ImagerPort_ClearReceive();
        Imager_ScanEnable();
    } else {
        state.configMode = 0;
        state.opened = 0;
        Kernel_SysDelay(kConfigEndMs);
    }
}

void Imager_Reset(int test)
{
    const bool wasConfigMode = Scan_State().configMode.load() != 0;
    if (!wasConfigMode) Imager_ConfigStart();

    Imager_SetBaud(kSlowBaud);
    ResetStep(kImagerBaudTemporary, kBaudReplyMs);
    ImagerPort_ClearReceive();

    Imager_SetBaud(kFastBaud);
    ResetStep(kImagerBaudTemporary, kBaudReplyMs);
    ImagerPort_ClearReceive();

    ResetStep(kImagerSetDefaults, kDefaultsReplyMs);
    ImagerPort_ClearReceive();

    Imager_SetBaud(kSlowBaud);
    ResetStep(kImagerBaudPermanent, kBaudReplyMs);
    ImagerPort_ClearReceive();

    Imager_SetBaud(kFastBaud);
    ResetStep(kImagerBaudTemporary, kBaudReplyMs);
    Kernel_SysDelay(kResetSettleMs);
    ImagerPort_ClearReceive();

    Imager_SetDefaults(test);
    Imager_PushConfig(1);
    Kernel_SysDelay(kBaudReplyMs);
    ImagerPort_ClearReceive();

    if (!wasConfigMode) Imager_ConfigEnd();
}

int Imager_ResetDefaults()
{
    Imager_Reset(0);
    return 1;
}

int Imager_GetVersion(char* out)
{
    if (!out) return 0;
    if (!Scan_State().configMode.load()) {
        std::memcpy(out, kImagerStoredRevision, std::strlen(kImagerStoredRevision));
        return 1;
    }
    EngineSendPacket(kImagerRevisionRequest);
    Kernel_SysDelay(kRevisionReplyMs);
    std::array<BYTE, kImagerReceiveSize> reply{};
    const int n = EngineReadPacket(reply);
    if (n == 0) return 0;
    // The data bytes that arrived, blanks and 0x01 fill bytes taken out.
    const std::size_t end = std::min<std::size_t>(reply[0], static_cast<std::size_t>(n));
    std::string text;
    for (std::size_t i = 4; i < end; ++i)
        if (reply[i] != ' ' && reply[i] != 0x01) text += static_cast<char>(reply[i]);
    const std::size_t copied = std::min(text.size(), kRevisionChars);
    std::memcpy(out, text.data(), copied);
    if (copied < kRevisionChars) out[copied] = '\0';
    return 1;
}

int Imager_TakeDecodeFlag() { return Scan_State().imagerDecodeReady.exchange(0); }

void ImagerReadDecodeData()
{
    SCAN_ENGINE_STATE& state = Scan_State();
    EngineChannelHold hold;
    if (state.asleep.load()) {
        Imager_ScanDisable();
        return;
    }
    // In config mode the channel belongs to the configuring task: not even a scan enable is sent.
    if (state.configMode.load()) return;
    Imager_ScanEnable();

    SCAN_RESULT& r = Scan_Result();
    std::array<BYTE, kImagerReceiveSize> packet{};
    bool first = true;
    bool multiField = false;
    int symbology = 0;
    CodeBufferWriter data{r.codeBuf};
    for (;;) {
        Kernel_SysDelay(kCycleReadWaitMs);
        const int n = EngineReadPacket(packet);
        if (n == 0) return;
        if (!EngineChecksumOk(std::span<const BYTE>(packet.data(), static_cast<std::size_t>(n)))) {
            SendAck();
            return;
        }
        SendAck();
        const std::size_t length = packet[0];
        if (first) {
            symbology = length > 4 ? packet[4] : 0;
            if (symbology == kImagerMultiField) {
                multiField = true;
                symbology = length > 5 ? packet[5] : 0;
            }
        }
        if (length < 4 || packet[1] != kImagerOpDecodeData) {
            SendAck();
            return;
        }
        if (first) {
            std::memset(r.codeId, 0, sizeof r.codeId);
            std::memset(r.codeName, 0, sizeof r.codeName);
            std::memset(r.fullCodeBuf, 0, sizeof r.fullCodeBuf);
            std::memset(r.codeBuf, 0, sizeof r.codeBuf);
            data = CodeBufferWriter{multiField ? r.fullCodeBuf : r.codeBuf};
        }
        const std::size_t from = multiField && first ? 6 : 5;
        if (length > from) data.Append(packet.data() + from, length - from);
        first = false;
        if (packet[3] == kMoreFollowsNone) break;
    }
    hold.Release();

    if (Imager_MapSymbology(symbology) == 0) return;
    if (multiField) {
        CodeBufferWriter code{r.codeBuf};
        JoinFields(reinterpret_cast<const BYTE*>(r.fullCodeBuf), data.at, code);
        std::memset(r.fullCodeBuf, 0, sizeof r.fullCodeBuf);
    }
    const IMAGER_SETTING* record = Imager_CurrentRecord();
    r.codeLen = static_cast<DWORD>(strnlen(r.codeBuf, sizeof r.codeBuf));
    if (record) {
        ComposeFullCode(*record);
        SignalGoodRead(*record);
    }
    state.imagerDecodeReady = 1;
    Kernel_SysDelay(kDecodeDoneMs);
}
