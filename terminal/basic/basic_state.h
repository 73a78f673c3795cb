// The interpreter's global state record: workspace pointers, the current token pointer, run flags.
#pragma once

#include <cstdint>

#include "platform/types/types.h"

// The one record of a running program. Everything lives inside the workspace block, so
// offsets stored in the executable form count from `workspaceBase`.
struct BasicState {
    BYTE* workspaceBase = nullptr;
    DWORD workspaceSize = 0;  // 0 selects the default size
    BYTE* workspaceEnd = nullptr;
    BYTE* programStart = nullptr;
    BYTE* programEnd = nullptr;
    BYTE* variableBase = nullptr;
    BYTE* heapTop = nullptr;
    BYTE* stackLimit = nullptr;   // always heapTop + 256
    BYTE* stackPointer = nullptr;
    BYTE* stackTop = nullptr;
    BYTE* stackBottom = nullptr;  // the bottom marker
    BYTE* gosubFrame = nullptr;   // current GOSUB frame, nullptr when none
    BYTE* token = nullptr;        // current token pointer, inside an executable part
    char* lineBuffer = nullptr;   // 4096 bytes
    char* fileBuffer = nullptr;
    DWORD fileLength = 0;
    int sourceLine = 0;           // source line being loaded, 0 when not loading
    bool restart = false;         // set by RESTART
    bool running = false;         // inside bas_run_loop's error point
    int loopPoll = 0;             // WEND and block IF count towards an event poll
    unsigned stopPoll = 0;        // line ends and jumps since the start, towards a look for a stop request
    int printFormat = 0x90A;      // @% (kept in the static variables; mirrored for PRINT)
    int printColumn = 0;          // characters printed since the last new line, for ","
};

extern BasicState gBas;

inline constexpr DWORD kBasDefaultWorkspace = 0x800000;
inline constexpr int kBasLineBufferSize = 4096;
inline constexpr int kBasRecordBufferSize = 2560;
inline constexpr int kBasMaxString = 2048;
inline constexpr int kBasMaxLineNumber = 65279;

// Little-endian operands of the executable form; records begin on any byte boundary.
inline WORD bas_get16(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
inline void bas_put16(BYTE* p, unsigned v)
{
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
}
inline int32_t bas_get32(const BYTE* p)
{
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}
inline void bas_put32(BYTE* p, uint32_t v)
{
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
    p[2] = static_cast<BYTE>(v >> 16);
    p[3] = static_cast<BYTE>(v >> 24);
}
// Offsets from the workspace base, as the executable form stores them.
inline uint32_t bas_offset_of(const void* p)
{
    return static_cast<uint32_t>(static_cast<const BYTE*>(p) - gBas.workspaceBase);
}
inline BYTE* bas_address_of(uint32_t offset) { return gBas.workspaceBase + offset; }

// ProgramLine record accessors.
inline WORD bas_line_number(const BYTE* rec) { return bas_get16(rec); }
inline WORD bas_line_length(const BYTE* rec) { return bas_get16(rec + 2); }
inline WORD bas_line_exec_offset(const BYTE* rec) { return bas_get16(rec + 4); }
inline BYTE* bas_line_exec(BYTE* rec) { return rec + bas_get16(rec + 4); }
inline bool bas_is_end_marker(const BYTE* rec) { return rec[1] == 0xFF; }
inline void bas_set_line_number(BYTE* rec, unsigned n) { bas_put16(rec, n); }
