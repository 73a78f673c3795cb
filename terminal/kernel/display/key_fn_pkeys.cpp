// FN state, the FN user functions with the FN-task slot, and the definitions of the P keys.
#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/display/keypad.h"

namespace {

// Holds the FN state, ten callbacks, a task slot and what the three P keys send. The FN fields are
// separate atomics, while a P key definition spans several fields and so sits behind a mutex.
// Definitions are stored through SetPKey; Key_SendPKey later copies one and turns it into ring
// events through Key_MultiTap or Key_MapChar.
constexpr int kPKeys = 3;
constexpr int kFirstPKeyNumber = 21;
constexpr int kPKeyBuffer = 16;
constexpr int kFirstPKeyRow = 11;

enum class PKeyKind { Default, Character, Text };

struct PKEY_DEF {
    PKeyKind kind = PKeyKind::Default;
    int character = 0;
    std::array<char, kPKeyBuffer> text{};
};

struct FN_STATE {
    std::atomic<int> fn{0};
    std::array<std::atomic<KeyUserFn>, kFnUserFunctions> userFns{};
    std::atomic<int> taskSlot{kFnSlotIdle};
};

FN_STATE fnState;
// Written by programs in the application task, read by the key task when the key is pressed.
std::array<PKEY_DEF, kPKeys> pKeys;
std::mutex pKeysMutex;

void ResetFnAndPKeys()
{
    fnState.fn = 0;
    for (auto& function : fnState.userFns) function.store(nullptr);
    fnState.taskSlot = kFnSlotIdle;
    std::lock_guard lock(pKeysMutex);
    pKeys = {};
}


bool SetPKey(int key, const PKEY_DEF& def)
{
    // Key numbers 21..23 become indexes 0..2; other numbers are refused and change nothing.
    const int index = key - kFirstPKeyNumber;
    if (index < 0 || index >= kPKeys) return false;
    std::lock_guard lock(pKeysMutex);
    pKeys[static_cast<size_t>(index)] = def;
    return true;
}

}  // namespace

int Key_GetFnState() { return fnState.fn.load(); }
void Key_SetFnState(int state) { fnState.fn = state; }

bool Key_SetUserFn(int index, KeyUserFn function)
{
    if (index < 0 || index >= kFnUserFunctions) return false;
    fnState.userFns[static_cast<size_t>(index)] = function;
    return true;
}

KeyUserFn Key_GetUserFn(int index)
{
    if (index < 0 || index >= kFnUserFunctions) return nullptr;
    return fnState.userFns[static_cast<size_t>(index)].load();
}

void Key_RunUserFn(int index)
{
    // The pointer is loaded once, so clearing the table between the test and the call cannot make
    // this a null call.
    if (KeyUserFn function = Key_GetUserFn(index)) function();
}

void Key_ResetFnKeys()
{
    for (auto& function : fnState.userFns) function.store(nullptr);
}

int Key_GetFnTaskSlot() { return fnState.taskSlot.load(); }
void Key_SetFnTaskSlot(int digit) { fnState.taskSlot = digit; }

void Key_DefinePChar(int key, int character)
{
    // A key given its own number is back at its default.
    SetPKey(key, character == key ? PKEY_DEF{} : PKEY_DEF{PKeyKind::Character, character, {}});
}

void Key_DefinePText(int key, std::string_view text)
{
    // A longer text leaves the old definition in place. Twelve characters leave four zeros in the
    // 16-byte buffer, and the first zero ends the send loop.
    if (text.size() > kPKeyTextMax) return;
    PKEY_DEF def{PKeyKind::Text, 0, {}};
    std::copy(text.begin(), text.end(), def.text.begin());
    SetPKey(key, def);
}

void Key_DefinePDefault(int key)
{
    SetPKey(key, PKEY_DEF{});
}

void Key_SendPKey(int index)
{
    if (index < 0 || index >= kPKeys) return;
    PKEY_DEF def;
    {
        // Copying under the lock keeps kind and text from one definition and frees the mutex
        // before a key is pushed.
        std::lock_guard lock(pKeysMutex);
        def = pKeys[static_cast<size_t>(index)];
    }
    switch (def.kind) {
    case PKeyKind::Default:
        Key_MultiTap(kFirstPKeyRow + index);
        break;
    case PKeyKind::Character:
        Key_MapChar(def.character);
        break;
    case PKeyKind::Text:
        for (char c : def.text) {
            if (c == '\0') break;
            // Where char is signed, a byte above 127 would arrive negative without the cast and be
            // sent as kKeyNone instead of kKeyPChar.
            Key_MapChar(static_cast<unsigned char>(c));
        }
        break;
    }
}

void KeyFnPkeys_ResetGlobals()
{
    ResetFnAndPKeys();
}
