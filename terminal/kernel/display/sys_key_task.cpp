// The system key task: key scan words to key events, with FN combinations, key click and backlight.
#include <algorithm>
#include <array>
#include <atomic>
#include <optional>

#include "terminal/kernel/boot/beeper.h"
#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/boot/power.h"
#include "terminal/kernel/boot/task_services.h"
#include "terminal/kernel/boot/task_set.h"
#include "terminal/kernel/comms/message_screen.h"
#include "terminal/kernel/device/board_stubs.h"
#include "terminal/kernel/device/key_scan.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/keypad.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/kernel/boot/upper_layers.h"

namespace {

// Turns words from the key scan ring into key events and FN actions. SysKey_Task repeats
// SysKey_Pass without end; a pass takes at most one word, waits, decodes it with KeyOfScanWord and
// hands a recognised key to ActOnKey. The FN state, held behind Key_GetFnState and Key_SetFnState,
// links one key press to the next and decides which action a key gets. The wait hook and the word
// counter are atomic, so other tasks may set or read them while the loop runs.
constexpr DWORD kPassWaitMs = 50;
constexpr int kMaxLevel = 3;

// The keys as the key scan word names them; digits keep their values.
enum ScanKey : int {
    kScanPoint = 10,
    kScanEsc,
    kScanEnt,
    kScanUp,
    kScanDown,
    kScanLeft,
    kScanRight,
    kScanP1,
    kScanP2,
    kScanP3,
    kScanBs,
    kScanFn,
    kScanAlpha,
};

struct ScanBit {
    int bit;
    int key;
};

// Bit positions in the scan word, where a pressed key reads as 0. Positions not listed here match
// no key.
constexpr std::array<ScanBit, 23> kScanBits{{
    {0, kScanBs},    {3, kScanAlpha}, {6, kScanFn},     {8, 1},          {9, 4},          {10, 7},
    {12, kScanUp},   {13, kScanLeft}, {14, kScanEnt},   {16, 2},         {17, 5},         {18, 8},
    {19, 0},         {20, kScanDown}, {21, kScanRight}, {22, kScanEsc},  {24, 3},         {25, 6},
    {26, 9},         {27, kScanPoint}, {28, kScanP1},   {29, kScanP2},   {30, kScanP3},
}};

// While this is null, Key_Wait uses the ordinary task delay.
std::atomic<void (*)(DWORD)> waitHook{nullptr};
std::atomic<unsigned> scanWordsTaken{0};

void ResetKeyTask()
{
    waitHook = nullptr;
    scanWordsTaken = 0;
}


// One key: exactly one of the known bits cleared. Several keys at once are not recognised.
std::optional<int> KeyOfScanWord(DWORD mask)
{
    for (const ScanBit& entry : kScanBits) {
        // Compares the whole word, so the other bits must all be 1: key 1 sits at bit 8 and
        // matches 0xFFFFFEFF alone.
        if (mask == ~(DWORD{1} << entry.bit)) return entry.key;
    }
    return std::nullopt;
}

// An arrow key without FN: ends a pending letter, or else enters the ring.
void Arrow(WORD code)
{
    if (Key_HasPending()) Key_EndPending();
    else Key_Push(code, 0);
}

void OpenMessageViewer()
{
    const int mode = Upper_BootMode();
    if (RemoteMsg_OwnsScreen() || mode == kUpperBootRunInTest || mode == kUpperBootInspection) return;
    Task_ResumeWord(kWordMessageViewer);
}

void RunFnDigit(int digit)
{
    // One FN digit runs at a time; a further one is dropped while the slot is taken.
    if (Key_GetFnTaskSlot() != kFnSlotIdle) return;
    Key_Flush();
    // The digit is stored before the task is resumed, so it is in place when that task runs.
    Key_SetFnTaskSlot(digit);
    Task_ResumeWord(kWordFnKey);
}

void ActOnKey(int key)
{
    const bool fn = Key_GetFnState() == 1;
    if (key == kScanFn) {
        Key_Push(kKeyFn, 0);
        Key_SetFnState(fn ? 0 : 1);
        // Returns here because the reset at the end would undo the toggle. Pressing FN twice
        // therefore switches it off again.
        return;
    }
    if (key >= 0 && key <= 9) {
        if (fn) RunFnDigit(key);
        else Key_MultiTap(key);
    } else {
        switch (key) {
        case kScanPoint: Key_MultiTap(kScanPoint); break;
        case kScanAlpha: Key_CycleAlphaMode(); break;
        case kScanBs: Key_Push(kKeyBs, 8); break;
        case kScanEnt: Key_Push(kKeyEnt, 0); break;
        case kScanEsc: Key_Push(kKeyEsc, 0); break;
        case kScanUp:
            if (fn) OpenMessageViewer();
            else Arrow(kKeyUp);
            break;
        case kScanDown:
            if (fn) {
                const int level = static_cast<int>(Bios_GetLcdBacklightLevel()) + 1;
                // Steps through the levels and wraps round: 2 becomes 3, and 3 becomes 0.
                Kernel_lcd_backlit_Setlv(level > kMaxLevel ? 0 : level);
            } else {
                Arrow(kKeyDown);
            }
            break;
        case kScanLeft:
            if (fn) Bios_SetBuzzerVolume(std::max(0, static_cast<int>(Bios_GetBuzzerVolume()) - 1));
            else Arrow(kKeyLeft);
            break;
        case kScanRight:
            if (fn) Bios_SetBuzzerVolume(std::min(kMaxLevel, static_cast<int>(Bios_GetBuzzerVolume()) + 1));
            else Arrow(kKeyRight);
            break;
        case kScanP1:
        case kScanP2:
        // Gives 0, 1 or 2, which relies on P1 to P3 being consecutive in ScanKey.
        case kScanP3: Key_SendPKey(key - kScanP1); break;
        default: break;
        }
    }
    // FN holds for one key: whatever key followed it, with or without an FN action, clears it.
    Key_SetFnState(0);
}

// Any key activity keeps the terminal awake and lit.
void KeepAwake()
{
    PowerTimer_RestartAutoOff();
    const int level = static_cast<int>(Bios_GetLcdBacklightLevel());
    // Sets the level already in force, so the brightness does not change. Level 0 is left alone,
    // so a backlight that was turned off stays dark.
    if (level != 0) Kernel_lcd_backlit_Setlv(level);
}

}  // namespace

void Key_SetWait(void (*wait)(DWORD ms))
{
    waitHook = wait;
}

void Key_Wait(DWORD ms)
{
    // The hook is loaded once, so a change by another task cannot come between the test and the
    // call.
    if (auto wait = waitHook.load()) wait(ms);
    else Task_DelayHMSM(0, 0, 0, ms);
}

void SysKey_Pass()
{
    const int word = KeyScanRingGet();
    // Waits whether or not a word was there, which paces the loop when the ring is empty.
    Key_Wait(kPassWaitMs);
    // -1 means that no word was taken. A scan word with all bits set has the same value and is
    // treated likewise.
    if (word != -1) {
        const DWORD mask = static_cast<DWORD>(word);
        if (const auto key = KeyOfScanWord(mask)) ActOnKey(*key);
        // Click, wake-up and count also apply to words that name no single key, such as two keys
        // pressed together.
        if (Bios_GetKeyClick() == 1) Beeper_PlayShort();
        KeepAwake();
        ++scanWordsTaken;
    }
    // The scan trigger is a board input; the simulated board never reports it pressed.
    if (BoardStubZero() != 0) KeepAwake();
    // Runs on passes without a key too, unlike the handling above.
    Key_IdlePass();
}

unsigned SysKey_ScanWordsTaken()
{
    return scanWordsTaken.load();
}

void SysKey_Task()
{
    for (;;) SysKey_Pass();
}

void SysKeyTask_ResetGlobals()
{
    ResetKeyTask();
}
