// The interpreter's entry and outer loop: set-up, loading the text into line records, running,
// and restoring the terminal after every run.
#include "terminal/basic/basic_run.h"

#include <array>
#include <cstring>
#include <string>

#include "terminal/basic/basic_com_ring.h"
#include "terminal/basic/basic_errors.h"
#include "terminal/basic/basic_eval_number.h"
#include "terminal/basic/basic_event_traps.h"
#include "terminal/basic/basic_glue.h"
#include "terminal/basic/basic_kernel_calls.h"
#include "terminal/basic/basic_keywords.h"
#include "terminal/basic/basic_lines.h"
#include "terminal/basic/basic_memory.h"
#include "terminal/basic/basic_stack.h"
#include "terminal/basic/basic_state.h"
#include "terminal/basic/basic_statements.h"
#include "terminal/basic/basic_tokens.h"
#include "terminal/basic/basic_variables.h"
#include "terminal/kernel/boot/heap.h"
#include "terminal/basic/basic_resets.h"
#include "terminal/kernel/comms/radio.h"
#include "terminal/kernel/display/text_blocks.h"
#include "terminal/kernel/display/text_output.h"
#include "terminal/kernel/storage/file_api.h"
#include "terminal/scan/scan_engine.h"

// Runs a BASIC program from a file or from text the caller holds. Each pass of bas_run_loop or
// bas_run_text goes through SetUp, which builds a new workspace, LoadAndRun, which turns the text
// into line records and executes them, and bas_cleanup, which gives back memory, files and
// devices. Another pass follows while gBas.restart is set. The workspace holds a signature, the
// program and then the variables from its low end, while the stack starts at its high end.
BasicState gBas;
BasicRunResources gBasRun;

namespace {

constexpr const char kProgramFolder[] = "D:\\Program\\";
// The folder takes 11 characters, which leaves 28 for the name and one for the zero byte; snprintf
// cuts a longer name.
constexpr int kPathBuffer = 40;
constexpr BYTE kSignature[4] = {0xC5, 0xC7, 0xC1, 0xD7};
constexpr BYTE kEndMarker[8] = {0x00, 0xFF, 0x08, 0x00, 0x06, 0x00, tok::kEnd, 0x00};

// Kept outside gBas and gBasRun so that SetUp, which wipes gBas, does not lose the hook between
// runs.
void (*runEndHook)() = nullptr;

// Only assigns and frees nothing, so it must not be called while a run owns buffers, images or
// searches.
void ResetRun()
{
    gBas = BasicState{};
    gBasRun = BasicRunResources{};
    runEndHook = nullptr;
}

// Aligns the offset from workspaceBase, not the address itself. The mask needs a power of two:
// offset 20 with 8 gives (20 + 7) & ~7 = 24.
BYTE* AlignUp(BYTE* p, uintptr_t to)
{
    const auto offset = static_cast<uintptr_t>(p - gBas.workspaceBase);
    return gBas.workspaceBase + ((offset + to - 1) & ~(to - 1));
}

// SetUp and bas_cleanup both call this after resetting the text blocks. Clearing each slot keeps
// the second call from freeing an image twice.
void FreeImages()
{
    for (BYTE*& image : gBasRun.blockImages) {
        if (image) Kernel_Tfree(image);
        image = nullptr;
    }
}

void ResetTextBlocksAndScreen()
{
    for (int id = 1; id <= 15; ++id) Kernel_ResetTextBlock(id);
    Lcd_ClearScreen();
}

// Steps 1-7 of a run: state, buffers and workspace, traps, searches, screen, keys.
bool SetUp()
{
    const BasicRunResources kept = gBasRun;
    // This also forgets gBas.fileBuffer, so the program has to be read after SetUp, and the buffer
    // of the last pass freed before it.
    gBas = BasicState{};
    gBasRun.dataMagicStatus = -12;
    gBasRun.blockImages = kept.blockImages;
    gBasRun.searches = kept.searches;
    bas_reset_errors();
    // On failure the caller goes straight to bas_cleanup, so nothing is undone here.
    if (!bas_line_buffer_alloc() || !bas_workspace_alloc(0)) return false;
    bas_clear_variables();
    bas_string_reset();
    std::memcpy(gBas.workspaceBase, kSignature, 4);
    gBas.programStart = gBas.workspaceBase + 4;
    std::memcpy(gBas.programStart, kEndMarker, 8);
    // An empty program: the marker fills offsets 4 to 11, programEnd is 12 and variableBase is 20
    // rounded up to 24. LoadAndRun works both out again once the real size is known.
    gBas.programEnd = AlignUp(gBas.programStart + 8, 4);
    gBas.variableBase = AlignUp(gBas.programEnd + 8, 8);
    gBas.stackPointer = gBas.stackTop = gBas.workspaceEnd;
    bas_heap_reset();
    gBas.gosubFrame = nullptr;
    bas_reset_static_variables();
    gBas.token = nullptr;
    bas_traps_run_start();
    gBasRun.searches = {};
    ResetTextBlocksAndScreen();
    FreeImages();
    bas_key_ring_reset();
    Key_EnableAlpha();
    gBasRun.comDelimiterOn = true;
    gBasRun.comDelimiter = 0x0D;
    gBasRun.comTrapPort = 1;
    gBasRun.comLineSetting = 0x48;
    gBasRun.comLineReceived = false;
    bas_com_ring_run_start();
    return true;
}

// Steps 11-12: load at the error point, run, and come back here however the run ends.
void LoadAndRun(std::string_view text)
{
    // Loading is inside the try as well, so a BasicRunEnd thrown by a bad line ends up in the same
    // place as one thrown by a running statement.
    try {
        gBas.running = true;
        const DWORD used = bas_load_text(text, gBas.programStart, gBas.stackTop);
        gBas.programEnd = gBas.programStart + used;
        // The loaded program has moved the start of the variables, so the heap and variables are
        // reset again before the first statement runs.
        gBas.variableBase = AlignUp(gBas.programEnd + 8, 8);
        bas_heap_reset();
        bas_clear_variables();
        bas_expr_cache_reset();  // compiled expressions belong to the program they were read from
        bas_init_statements();
        bas_exec_loop(bas_line_exec(gBas.programStart));
    } catch (const BasicRunEnd&) {
    }
    gBas.running = false;
    gBas.sourceLine = 0;
    // The hook runs before the callers reach bas_cleanup, so the workspace is still allocated, but
    // gBas.running is already false.
    if (runEndHook) runEndHook();
}

void FreeFileBuffer()
{
    if (gBas.fileBuffer) Kernel_Tfree(gBas.fileBuffer);
    gBas.fileBuffer = nullptr;
    gBas.fileLength = 0;
}

bool ReadProgram(const char* name)
{
    char path[kPathBuffer];
    std::snprintf(path, sizeof path, "%s%s", kProgramFolder, name);
    FreeFileBuffer();
    FAT_FILE* file = Kernel_fopen(path, "r");
    if (!file) return false;
    const long length = Kernel_filelength(file);
    // An empty file still asks for one byte, so a null pointer can only mean that memory ran out.
    gBas.fileBuffer = static_cast<char*>(Kernel_Tmalloc(static_cast<DWORD>(length > 0 ? length : 1)));
    if (!gBas.fileBuffer) {
        Kernel_fclose(file);
        return false;
    }
    // The length is what was really read, and no zero byte is added, so the text must be used
    // together with fileLength.
    gBas.fileLength = static_cast<DWORD>(Kernel_fread(gBas.fileBuffer, 1, static_cast<UINT>(length), file));
    Kernel_fclose(file);
    return true;
}

}  // namespace

void bas_run_file(const char* name)
{
    char path[kPathBuffer];
    std::snprintf(path, sizeof path, "%s%s", kProgramFolder, name);
    // Opened only to see whether the file exists, before any workspace is set up. ReadProgram
    // opens it again on each pass, so a restart reads the file afresh.
    FAT_FILE* file = Kernel_fopen(path, "r");
    if (!file) {
        Lcd_ClearScreen();
        Lcd_Puts("No BAS file!!!", 0, 1);
        bas_wait_key();
        return;
    }
    Kernel_fclose(file);
    bas_run_loop(name);
}

int bas_run_loop(const char* name)
{
    for (;;) {
        if (!SetUp()) return bas_cleanup();
        if (!ReadProgram(name)) return bas_cleanup();
        LoadAndRun(std::string_view(gBas.fileBuffer, gBas.fileLength));
        // Must come before bas_cleanup, which sets the pointer to null without freeing it.
        FreeFileBuffer();
        bas_cleanup();
        // Read after bas_cleanup, which therefore must leave gBas.restart as it is.
        if (!gBas.restart) return 1;
    }
}

// A restart loads the same text again, so the caller's characters must stay valid until this
// returns.
int bas_run_text(std::string_view text)
{
    for (;;) {
        if (!SetUp()) return bas_cleanup();
        LoadAndRun(text);
        bas_cleanup();
        if (!gBas.restart) return 1;
    }
}

// Builds each line's record in a static buffer and copies the records one after another from
// destination, stopping with error 89 before limit is reached. The result is the space used, end
// marker included.
DWORD bas_load_text(std::string_view text, BYTE* destination, BYTE* limit)
{
    static std::array<BYTE, kBasRecordBufferSize> record;
    BYTE* const start = destination;
    bool renumber = false;
    bool numbered = false;
    gBas.sourceLine = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        const size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        ++gBas.sourceLine;
        size_t length = end - at;
        // Checked before the copy, since the line and its zero byte must fit in lineBuffer.
        if (length >= kBasLineBufferSize - 1) bas_error(10);
        std::memcpy(gBas.lineBuffer, text.data() + at, length);
        // Trailing spaces and the characters from tab to carriage return go, so files with CR LF
        // line ends load like those with LF.
        while (length > 0 && (gBas.lineBuffer[length - 1] == ' ' || (gBas.lineBuffer[length - 1] >= '\t' && gBas.lineBuffer[length - 1] <= '\r')))
            --length;
        gBas.lineBuffer[length] = '\0';
        const int size = bas_tokenise_line(gBas.lineBuffer, record.data(), true);
        // 0xFFFF marks a line without a number. It gets 0 for now, and bas_renumber runs once all
        // lines are in place.
        if (bas_line_number(record.data()) == 0xFFFF) {
            bas_set_line_number(record.data(), 0);
            renumber = true;
        } else {
            numbered = true;
        }
        if (size > 0) {
            if (destination + size >= limit) bas_error(89);
            std::memcpy(destination, record.data(), static_cast<size_t>(size));
            destination += size;
        }
        at = next;
    }
    gBas.sourceLine = 0;
    if (destination + 8 >= limit) bas_error(89);
    std::memcpy(destination, kEndMarker, 8);
    // The last argument is true only if no line had a number; a program that mixes both kinds
    // passes false.
    if (renumber) bas_renumber(start, 1, 1, !numbered);
    // Rounded up to a multiple of 4: 30 bytes of records give (30 + 8 + 3) & ~3 = 40.
    return static_cast<DWORD>(((destination - start) + 8 + 3) & ~3);
}

int bas_cleanup()
{
    gBas.fileBuffer = nullptr;  // forgotten here; its owner freed it at the error point
    bas_line_buffer_free();
    bas_workspace_free();
    // Databases first: closing one removes its key index, which needs the index still open.
    for (void*& search : gBasRun.searches) {
        if (search) Kernel_Close_Search(static_cast<__DBMS*>(search));
        search = nullptr;
    }
    Kernel_fcloseAll();
    Key_ResetFnKeys();
    // Every programmable key gets its own code back, P3 included.
    Kernel_Def_PKey(21, 21);
    Kernel_Def_PKey(22, 22);
    Kernel_Def_PKey(23, 23);
    ResetTextBlocksAndScreen();
    FreeImages();
    Key_EnableAlpha();
    Kernel_set_alpha_mode_state(0);
    Kernel_RemoteLink_RealTime(0);
    Scan_Halt();
    Bt_Stop();
    // These pointers led into the workspace freed above.
    gBas.programStart = gBas.programEnd = gBas.variableBase = gBas.heapTop = nullptr;
    gBas.stackPointer = gBas.stackTop = gBas.stackLimit = gBas.stackBottom = nullptr;
    // Always 1, so callers of the run functions cannot tell a failed set-up from a finished run by
    // the result.
    return 1;
}

void bas_set_run_end_hook(void (*hook)()) { runEndHook = hook; }

void BasicRun_ResetGlobals()
{
    ResetRun();
}
