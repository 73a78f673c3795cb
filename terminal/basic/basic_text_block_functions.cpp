// The text-block and display-font keywords: DEFINETEXTBLOCK_COLOR(, DEFINETEXTBLOCK_IMAGE(,
// SETTEXTBLOCK(, SWITCHTEXTBLOCK(, GETTEXTBLOCKCUR_X(/_Y(, TEXTBLOCK_SETBGIMAGE(, DISPFONT_....
#include <array>
#include <string>

#include "terminal/basic/basic_run.h"
#include "terminal/basic/basic_stack.h"
#include "terminal/basic/basic_statement_args.h"
#include "terminal/basic/basic_terminal_functions.h"
#include "terminal/kernel/boot/heap.h"
#include "terminal/kernel/device/board_stubs.h"
#include "terminal/kernel/display/font_slots.h"
#include "terminal/kernel/display/text_blocks.h"
#include "terminal/kernel/storage/file_api.h"

namespace {

// Each handler passes its keyword code, reads its arguments in source order, calls the kernel and
// pushes one integer. The argument readers move the token, so all arguments are read before a
// handler can refuse, and the expression goes on behind the closing parenthesis. Image definitions
// also share gBasRun.blockImages, which owns the heap copy of a block's picture until it is
// replaced, the block is reset or the run ends.
constexpr size_t kPathLimit = 49;
// DEFINETEXTBLOCK_IMAGE( has its own, longer path limit; the font and background keywords use
// kPathLimit.
constexpr size_t kImagePathLimit = 255;

struct BlockPlace {
    int columns = 0;
    int rows = 0;
    int x = 0;
    int y = 0;
};

// Reads the last four arguments of both DEFINETEXTBLOCK forms. The separate statements fix the
// order, since each read moves the token.
BlockPlace ReadPlace()
{
    BlockPlace p;
    p.columns = bas_stmt_int();
    p.rows = bas_stmt_int();
    p.x = bas_stmt_int();
    p.y = bas_stmt_int(')');
    return p;
}

void FnDefineColor()
{
    gBas.token += 2;
    const int id = bas_stmt_int();
    const int slot = bas_stmt_int();
    const int kind = bas_stmt_int();
    auto colour = static_cast<unsigned int>(bas_stmt_int());
    const BlockPlace p = ReadPlace();
    // Maps the BASIC number to the kernel's mode: 0 gives 2, 1 gives 0, and 2 and 3 give the
    // normal and reverse modes.
    static constexpr std::array<int, 4> kModes{2, 0, kBlockModeNormal, kBlockModeReverse};
    // The range check protects the index into kModes.
    if (kind < 0 || kind > 3) {
        bas_push_int(0);
        return;
    }
    bas_push_int(Kernel_DefineTextBlock(id, slot, kModes[static_cast<size_t>(kind)], &colour, p.columns, p.rows, p.x, p.y));
}

// The whole file in a kernel heap block; nullptr when it cannot be opened, is empty or no block
// of its size is free.
BYTE* ReadImage(const std::string& path)
{
    FAT_FILE* file = Kernel_fopen(path.c_str(), "r");
    if (!file) return nullptr;
    const long length = Kernel_filelength(file);
    // An empty file or a failed length skips the allocation, and the null pointer then runs
    // through to the common close.
    auto* data = length > 0 ? static_cast<BYTE*>(Kernel_Tmalloc(static_cast<DWORD>(length))) : nullptr;
    // A short read gives the block back, so the caller gets a complete image or none.
    if (data && Kernel_fread(data, 1, static_cast<UINT>(length), file) != length) {
        Kernel_Tfree(data);
        data = nullptr;
    }
    Kernel_fclose(file);
    return data;
}

void FnDefineImage()
{
    gBas.token += 2;
    const int id = bas_stmt_int();
    const int slot = bas_stmt_int();
    const int kind = bas_stmt_int();
    const std::string path = bas_stmt_string(kImagePathLimit);
    const BlockPlace p = ReadPlace();
    // Only kind 1 uses a file. For other kinds the path has been read to move the token, but it is
    // not opened, and the block is defined in mode 2 without data.
    if (kind != 1) {
        bas_push_int(Kernel_DefineTextBlock(id, slot, 2, nullptr, p.columns, p.rows, p.x, p.y));
        return;
    }
    BYTE* data = ReadImage(path);
    if (!data) {
        bas_push_int(0);
        return;
    }
    // The image bytes travel through the parameter that carries the colour in FnDefineColor; mode
    // 1 marks them as an image.
    const int result = Kernel_DefineTextBlock(id, slot, 1, reinterpret_cast<unsigned int*>(data), p.columns, p.rows,
                                              p.x, p.y);
    // The block keeps the image while it is defined; the run frees what is left at its end.
    if (result != 0 && id >= 0 && id < static_cast<int>(gBasRun.blockImages.size())) {
        BYTE*& kept = gBasRun.blockImages[static_cast<size_t>(id)];
        // The earlier image is freed only once the kernel has accepted the new one, so a refused
        // definition leaves the old picture usable.
        if (kept) Kernel_Tfree(kept);
        kept = data;
    } else {
        Kernel_Tfree(data);
    }
    bas_push_int(result);
}

void FnSetTextBlock()
{
    gBas.token += 2;
    const int id = bas_stmt_int();
    const int mode = bas_stmt_int(')');
    bas_push_int(Kernel_SetTextBlock(id, mode));
}

void FnSwitchTextBlock()
{
    gBas.token += 2;
    bas_push_int(Kernel_SwitchTextBlock(bas_stmt_int(')')));
}

void FnCursorX()
{
    gBas.token += 2;
    bas_push_int(Kernel_GetTextBlockCur(bas_stmt_int(')')).x);
}

void FnCursorY()
{
    gBas.token += 2;
    bas_push_int(Kernel_GetTextBlockCur(bas_stmt_int(')')).y);
}

void FnSetBackgroundImage()
{
    gBas.token += 2;
    // The path is evaluated and dropped, which brings the token past the ")"; no image is loaded.
    bas_stmt_string(kPathLimit, ')');
    bas_push_int(BoardStubZero());
}

void FnSetFont()
{
    gBas.token += 2;
    const int slot = bas_stmt_int();
    const std::string path = bas_stmt_string(kPathLimit, ')');
    bas_push_int(Kernel_DispFont_SetFont(slot, path.c_str()));
}

enum class FontInfo { kind, width, height };

// One body serves three keywords: the template argument picks which of the three values is pushed.
template <FontInfo What>
void FnFontInfo()
{
    gBas.token += 2;
    const int slot = bas_stmt_int(')');
    int kind = 0;
    int width = 0;
    int height = 0;
    // A return of 0 means there is nothing to report for the slot; -1 tells the program so instead
    // of the zeros set above.
    if (Kernel_DispFont_GetFontInfo(slot, &kind, &width, &height) == 0) {
        bas_push_int(-1);
        return;
    }
    bas_push_int(What == FontInfo::kind ? kind : What == FontInfo::width ? width : height);
}

// TEXTBLOCK_MODE is a statement; read as a value it gives 0, so the expression keeps one value.
void FnTextBlockModeValue()
{
    // This code has no 0xFF prefix, so one byte is passed, unlike in the handlers above.
    ++gBas.token;
    bas_push_int(0);
}

}  // namespace

void bas_install_text_block_functions()
{
    bas_set_ext_function(0x36, &FnDefineColor);
    bas_set_ext_function(0x35, &FnDefineImage);
    bas_set_ext_function(0x3E, &FnSetTextBlock);
    bas_set_ext_function(0x6C, &FnSwitchTextBlock);
    bas_set_ext_function(0x38, &FnCursorX);
    bas_set_ext_function(0x39, &FnCursorY);
    bas_set_ext_function(0x52, &FnSetBackgroundImage);
    bas_set_ext_function(0x34, &FnSetFont);
    bas_set_ext_function(0x33, &FnFontInfo<FontInfo::kind>);
    bas_set_ext_function(0x32, &FnFontInfo<FontInfo::width>);
    bas_set_ext_function(0x31, &FnFontInfo<FontInfo::height>);
    bas_set_factor_handler(0xA6, &FnTextBlockModeValue);
}
