// Font slots: checking and binding font images, the built-in font, and glyph lookup.
#include "terminal/kernel/display/font_slots.h"

#include <array>

#include "fontfile.h"
#include "terminal/kernel/boot/heap.h"
#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/display/builtin_fonts.h"
#include "terminal/kernel/display/display_lock.h"
#include "terminal/kernel/display/font_file_read.h"
#include "terminal/kernel/display/text_blocks.h"
#include "terminal/kernel/storage/settings.h"

namespace {

// Binds font images to numbered slots and finds a character's glyph bytes inside them. Layout
// checks an image's header and length and works out where its index and glyphs start; LookUp
// relies on that and makes no length check of its own. Slots only point into their images, so an
// image must stay in place while it is bound. Kernel_DispFont_SetFont supplies images from files
// in heap blocks, which are recorded apart from the slots so that they can be freed. Locked
// routines call one another, which works because the display lock is recursive.
constexpr int kHalfGlyphs = 96;   // kind 2: 0x20..0x7F
constexpr int kOneByteGlyphs = 224;  // kind 0: 0x20..0xFF
constexpr DWORD kLangBig5 = 1028;
constexpr DWORD kLangGbk = 2052;

// slots and buffers share an index but change separately. A buffers entry is null when the slot
// has no heap block of its own, as with a built-in font, and that is how FreeBuffer knows to leave
// constant data alone.
struct FONT_SLOTS {
    std::array<FONT_SLOT, kFontSlots> slots{};
    std::array<void*, kFontSlots> buffers{};  // the kernel heap blocks of loaded files
    std::array<COLORREF, kFontSlots> ink{};
    int current = 0;
};

FONT_SLOTS fonts;

void ResetFonts()
{
    // The heap is returned to its start as a whole, so the buffers are only forgotten.
    fonts = FONT_SLOTS{};
}

bool ValidSlot(int slot) { return slot >= 0 && slot < kFontSlots; }

unsigned HeadByte(std::span<const BYTE> image, size_t at) { return image[at]; }
unsigned CharCount(std::span<const BYTE> image) { return image[4] | (image[5] << 8); }

// Each column takes one byte for every started band of 8 rows: 16 x 16 needs 2 * 16 = 32 bytes,
// and a height of 12 still needs 2 bytes a column.
int GlyphBytes(int height, int width) { return (height + 7) / 8 * width; }

// Where the glyphs of an image start and how many bytes they need, or false when the header
// is not one this runtime reads or the body is shorter than the header promises.
bool Layout(std::span<const BYTE> image, const BYTE*& glyphBase, const BYTE*& index, int& glyphSize)
{
    // This has to come before the header reads, since HeadByte does no range check.
    if (image.size() < QV_FONT_HEAD_SIZE) return false;
    if (HeadByte(image, 0) != QV_FONT_SIGNATURE || HeadByte(image, 1) != QV_FONT_VERSION) return false;
    const int kind = static_cast<int>(HeadByte(image, 2));
    const int height = static_cast<int>(HeadByte(image, 6));
    const int width = static_cast<int>(HeadByte(image, 7));
    const unsigned flag = HeadByte(image, 10);
    const size_t count = CharCount(image);
    // A zero height or width would make glyphSize 0, and the length check below would then prove
    // nothing about the glyphs.
    if (flag > 1 || height == 0 || width == 0) return false;
    glyphSize = GlyphBytes(height, width);
    const size_t indexBytes = flag == 1 ? 2 * count : 0;
    size_t glyphBytes = 0;
    switch (kind) {
    // The header's character count plays no part in the glyph size here: a one-byte font must hold
    // all 224 glyphs.
    case 0: glyphBytes = static_cast<size_t>(kOneByteGlyphs) * glyphSize; break;
    case 1: glyphBytes = count * glyphSize; break;
    // The full-width glyphs come first and the 96 half-width ones follow. With 100 characters at
    // 16 x 16 that is 100 * 32 + 96 * 16 = 4736 bytes.
    case 2: glyphBytes = count * glyphSize + static_cast<size_t>(kHalfGlyphs) * (glyphSize / 2); break;
    default: return false;
    }
    // Extra bytes after the glyphs are accepted; only a short image fails. The two addresses are
    // set after this check, so a refused image never yields them.
    if (image.size() < QV_FONT_HEAD_SIZE + indexBytes + glyphBytes) return false;
    index = flag == 1 ? image.data() + QV_FONT_HEAD_SIZE : nullptr;
    glyphBase = image.data() + QV_FONT_HEAD_SIZE + indexBytes;
    return true;
}

// Bisection over the index: entries lead byte first, ascending.
int FindCode(const BYTE* index, unsigned count, int code)
{
    // Both bounds are inclusive. A count of 0 makes high -1, so the loop is skipped and the code
    // is reported as not found.
    int low = 0;
    int high = static_cast<int>(count) - 1;
    while (low <= high) {
        const int mid = (low + high) / 2;
        // Index entries are high byte first, the opposite of the header's character count.
        const int entry = (index[2 * mid] << 8) | index[2 * mid + 1];
        if (entry == code) return mid;
        if (entry < code) low = mid + 1;
        else high = mid - 1;
    }
    return -1;
}

bool LookUp(const BYTE* data, const BYTE* glyphBase, const BYTE* index, int glyphSize, int code, bool twoByte,
            GLYPH& glyph)
{
    const int kind = data[2];
    const int height = data[6];
    const int width = data[7];
    const unsigned count = data[4] | (data[5] << 8);
    // The full cell size is filled in before the code is looked up, so a caller still gets width
    // and height when the font has no such glyph.
    glyph = GLYPH{nullptr, width, height};
    if (kind == 0) {
        if (twoByte || code < 32 || code > 0xFF) return false;
        // Glyphs start at the space character: code 65 is glyph 33, which in an 8 x 16 font lies
        // 33 * 16 = 528 bytes in.
        glyph.bits = glyphBase + (code - 32) * glyphSize;
        return true;
    }
    if (kind != 1 && kind != 2) return false;
    if (kind == 2 && !twoByte) {
        if (code < 32 || code > 127) return false;
        // The half-width glyphs lie behind all the full ones. With 100 characters at 16 x 16, code
        // 65 is at 3200 + 33 * 16 = 3728.
        glyph.bits = glyphBase + static_cast<size_t>(count) * glyphSize + (code - 32) * (glyphSize / 2);
        glyph.width = width / 2;
        return true;
    }
    // Kind 1 reaches this point whatever twoByte says, so its one-byte codes are searched in the
    // index too.
    if (index == nullptr) return false;
    const int entry = FindCode(index, count, code);
    if (entry < 0) return false;
    glyph.bits = glyphBase + static_cast<size_t>(entry) * glyphSize;
    return true;
}

void FreeBuffer(int slot)
{
    if (fonts.buffers[slot] != nullptr) Kernel_Tfree(fonts.buffers[slot]);
    fonts.buffers[slot] = nullptr;
}

}  // namespace

bool Font_Bind(int slot, std::span<const BYTE> data)
{
    DisplayReadLock lock(Display_Mutex());
    if (!ValidSlot(slot)) return false;
    fonts.slots[slot] = FONT_SLOT{};
    // The new slot is built in a local, so an image that Layout refuses cannot leave a half-filled
    // slot behind.
    FONT_SLOT bound;
    if (data.data() == nullptr || !Layout(data, bound.glyphBase, bound.index, bound.glyphSize)) return false;
    bound.data = data.data();
    bound.size = static_cast<DWORD>(data.size());
    fonts.slots[slot] = bound;
    return true;
}

void Font_Unbind(int slot)
{
    DisplayReadLock lock(Display_Mutex());
    // Only the binding goes. A heap block recorded for the slot stays in buffers until a later
    // FreeBuffer.
    if (ValidSlot(slot)) fonts.slots[slot] = FONT_SLOT{};
}

bool Font_IsBound(int slot)
{
    DisplayReadLock lock(Display_Mutex());
    return ValidSlot(slot) && fonts.slots[slot].data != nullptr;
}
int Font_Kind(int slot)
{
    DisplayReadLock lock(Display_Mutex());
    return Font_IsBound(slot) ? fonts.slots[slot].data[2] : 0;
}
int Font_Width(int slot)
{
    DisplayReadLock lock(Display_Mutex());
    return Font_IsBound(slot) ? fonts.slots[slot].data[7] : 0;
}
int Font_Height(int slot)
{
    DisplayReadLock lock(Display_Mutex());
    return Font_IsBound(slot) ? fonts.slots[slot].data[6] : 0;
}

int Font_CellWidth(int slot)
{
    DisplayReadLock lock(Display_Mutex());
    const int kind = Font_Kind(slot);
    // A kind 2 font 16 wide gives a cell of 8, while a kind 0 font 8 wide keeps its 8.
    return kind == 1 || kind == 2 ? Font_Width(slot) / 2 : Font_Width(slot);
}

std::span<const BYTE> Font_GetBuiltin()
{
    const DWORD language = Bios_GetLanguage();
    if (language == kLangBig5) return BuiltinFont_Big5();
    if (language == kLangGbk) return BuiltinFont_Gbk();
    return BuiltinFont_English();
}

void Font_LoadBuiltin()
{
    DisplayReadLock lock(Display_Mutex());
    // The lock covers both the free and the new binding, so a reader that takes it never finds the
    // slot pointing at the freed block.
    FreeBuffer(kSystemFontSlot);
    Font_Bind(kSystemFontSlot, Font_GetBuiltin());
}

void Font_ResetAll()
{
    DisplayReadLock lock(Display_Mutex());
    for (int slot = 0; slot < kFontSlots; ++slot) {
        FreeBuffer(slot);
        fonts.slots[slot] = FONT_SLOT{};
    }
    fonts.current = 0;
    TextBlock_SetCurrentId(0);
    Font_LoadBuiltin();
}

int Font_GetCurrentSlot() { return fonts.current; }
void Font_SetCurrentSlot(int slot)
{
    if (ValidSlot(slot)) fonts.current = slot;
}
void Font_SetInk(int slot, COLORREF ink)
{
    if (ValidSlot(slot)) fonts.ink[slot] = ink;
}

bool Font_GlyphAddress(int code, int slot, bool twoByte, GLYPH& glyph)
{
    DisplayReadLock lock(Display_Mutex());
    glyph = GLYPH{};
    if (!Font_IsBound(slot)) return false;
    const FONT_SLOT& font = fonts.slots[slot];
    return LookUp(font.data, font.glyphBase, font.index, font.glyphSize, code, twoByte, glyph);
}

bool Font_GlyphInImage(std::span<const BYTE> image, int code, bool twoByte, GLYPH& glyph)
{
    glyph = GLYPH{};
    const BYTE* base = nullptr;
    const BYTE* index = nullptr;
    int size = 0;
    // No slot holds the result for this image, so the layout is checked and worked out again on
    // each call.
    if (!Layout(image, base, index, size)) return false;
    return LookUp(image.data(), base, index, size, code, twoByte, glyph);
}

int Kernel_DispFont_SetFont(int slot, const char* path)
{
    if (slot < 2 || slot >= kFontSlots || path == nullptr) return 0;
    // Loading would free the glyph data that a text block still draws with.
    if (TextBlock_SlotInUse(slot)) return 0;
    void* buffer = nullptr;
    DWORD size = 0;
    // The file is read before the old block is freed, so an unreadable file leaves the slot's
    // present font usable.
    if (!FontFile_ReadWhole(path, &buffer, &size)) return 0;
    FreeBuffer(slot);
    fonts.buffers[slot] = buffer;
    // A file that is not a usable font leaves the slot empty rather than bound to freed memory.
    if (!Font_Bind(slot, {static_cast<const BYTE*>(buffer), size})) {
        FreeBuffer(slot);
        return 0;
    }
    return 1;
}

int Kernel_DispFont_GetFontInfo(int slot, int* kind, int* width, int* height)
{
    if (!Font_IsBound(slot)) return 0;
    // Each output may be null when the caller does not want that value.
    if (kind != nullptr) *kind = Font_Kind(slot);
    if (width != nullptr) *width = Font_Width(slot);
    if (height != nullptr) *height = Font_Height(slot);
    return 1;
}

void FontSlots_ResetGlobals()
{
    ResetFonts();
}
