// The interpreter's glue over kernel services: tick count, key ring, identity, versions, reader.
#include "terminal/basic/basic_glue.h"

#include <cstring>

#include "terminal/kernel/boot/identity.h"
#include "terminal/basic/basic_resets.h"
#include "terminal/kernel/device/tick_counter.h"
#include "terminal/kernel/storage/file_api.h"
#include "terminal/scan/scan_engine.h"
#include "terminal/scan/scan_result.h"

namespace {

// Turns kernel services into the plain integers and text the interpreter works with. Key presses
// are peeked from the kernel's ring, mapped to the dialect's character codes, and removed by a
// separate call, so a caller can look before it takes. Waiting for a key goes through a
// replaceable source kept here, which a reset clears. The remaining routines fetch identity,
// version and reader data or parse short decimal fields.
BasKeySource keySource = nullptr;
int keyRingMark = 0;

void ResetGlue()
{
    keySource = nullptr;
    keyRingMark = 0;
}

const char* const kModels[3][4] = {
    {"QV-4000", "QV-4010", "QV-4030", "QV-4060"},
    {"QV-4100", "QV-4110", "QV-4130", "QV-4160"},
    {"QV-4200", "QV-4210", "QV-4230", "QV-4260"},
};

}  // namespace

// Mode 2 gives the current tick count and mode 1 the count n ticks ahead; other modes give -1.
int bas_ticks(int mode, int n)
{
    const int ticks = static_cast<int>(Kernel_Ticks());
    if (mode == 2) return ticks;
    if (mode == 1) return ticks + n;
    return -1;
}

KEY_EVENT bas_key_peek() { return Key_PeekEvent(); }

int bas_dialect_key(int code, int character)
{
    // A programmable key's character (596) passes through like the keys that carry one.
    if ((code >= 0 && code <= 10) || (code >= 20 && code <= 25) || code == kKeyPKeyChar) return character;
    // Special keys become control characters: code 11 gives 27, the value bas_esc_pressed looks
    // for. Codes without a mapping give 0.
    switch (code) {
    case 11: return 27;
    case 12: return 13;
    case 13: return 5;
    case 14: return 6;
    case 15: return 7;
    case 16: return 11;
    default: return 0;
    }
}

int bas_key_code()
{
    const KEY_EVENT event = bas_key_peek();
    return bas_dialect_key(event.code, event.character);
}

bool bas_esc_pressed(bool take)
{
    if (bas_key_code() != 27) return false;
    // Pops only after the front key proved to be 27, so another key stays in the ring for its
    // reader.
    if (take) Key_Pop();
    return true;
}

// Returns the raw key code, not the mapped character that bas_key_code gives.
int bas_key_take() { return Key_Pop().code; }

void bas_key_ring_reset()
{
    Key_Flush();
    keyRingMark = 0;
}

// Copies seven characters without a closing zero, which the caller must supply. An unknown engine
// or radio option, such as radio '3', leaves the buffer untouched.
void bas_model_name(char* buffer)
{
    Ident_SetDefaults();
    const char engine = Ident_GetScannerEngine();
    const char radio = Ident_GetRadioOption();
    int row = engine - '0';
    int column = radio == '0' ? 0 : radio == '1' ? 1 : radio == '2' ? 2 : radio == '4' ? 3 : -1;
    if (row < 0 || row > 2 || column < 0) return;
    std::memcpy(buffer, kModels[row][column], 7);
}

int bas_version_text(int which, char* buffer)
{
    if (which == 1 || which == 2) {
        Kernel_GetKernelVer(buffer);
        return 1;
    }
    return Scan_GetVersion(buffer);
}

int bas_code_len() { return static_cast<int>(*SDK_CodeLen); }

const char* bas_reader_buffer(int n)
{
    switch (n) {
    case 1: return SDK_CodeName;
    case 2: return SDK_FullCodeBuf;
    case 3: return SDK_CodeID;
    default: return SDK_CodeBuf;
    }
}

// Skips a non-digit rather than stopping at it, so both " 5" and "5 " give 5.
int bas_two_digits(const char* text)
{
    int value = 0;
    for (int i = 0; i < 2 && text[i]; ++i)
        if (text[i] >= '0' && text[i] <= '9') value = value * 10 + (text[i] - '0');
    return value;
}

// Stops at the first non-digit: "12:30" with n = 5 gives 12. Nothing checks for overflow, so n
// should keep the value within int.
int bas_parse_decimal(const char* text, int n)
{
    int value = 0;
    for (int i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

// The minus sign uses up one of the n characters: "-123" with n = 3 gives -12.
int bas_parse_signed_decimal(const char* text, int n)
{
    if (n > 0 && text[0] == '-') return -bas_parse_decimal(text + 1, n - 1);
    return bas_parse_decimal(text, n);
}

void bas_set_file_error(int code) { *File_ErrorWord() = code; }

void bas_wait_key()
{
    if (keySource) {
        while (keySource() == 0) {
        }
        return;
    }
    while (Kernel_getchar() == 0) {
    }
}

void bas_set_key_source(BasKeySource source) { keySource = source; }

void BasicGlue_ResetGlobals()
{
    ResetGlue();
}
