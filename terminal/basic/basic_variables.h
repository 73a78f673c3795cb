// The symbol table: variables, arrays, SUB and label definitions, and the 27 static integers.
#pragma once

#include <cstdint>
#include <string>

#include "platform/types/types.h"
#include "terminal/basic/basic_memory.h"
#include "terminal/basic/basic_state.h"

namespace vkind {
inline constexpr int32_t kInt = 2;
inline constexpr int32_t kFloat = 3;
inline constexpr int32_t kString = 4;
inline constexpr int32_t kIntArray = 10;
inline constexpr int32_t kFloatArray = 11;
inline constexpr int32_t kStringArray = 12;
inline constexpr int32_t kDefinition = 64;
inline constexpr int32_t kUnresolvedDefinition = 128;
}  // namespace vkind

inline constexpr int kMaxDimensions = 10;

struct BasArray {
    int32_t dimensions = 0;
    int32_t count = 0;
    BYTE* data = nullptr;
    int32_t size[kMaxDimensions] = {};  // maximum index + 1
};

struct BasDefinition {
    BYTE* bodyStart = nullptr;
    void* parameters = nullptr;
    uint8_t flags = 0;
    int32_t parameterCount = 0;
};

struct BasVariable {
    BasVariable* next = nullptr;
    int32_t kind = 0;
    uint32_t hash = 0;
    char* name = nullptr;  // zero-terminated, in the heap
    void* owner = nullptr;
    union Value {
        Value() : i(0) {}
        int32_t i;
        double f;
        BasString s;
        BasArray* array;
        BasDefinition* definition;
        BYTE* nameReference;  // unresolved definition: its 0xFE in the defining line
    } value;
};

inline constexpr int kStaticVariables = 27;
extern int32_t gBasStatic[kStaticVariables];  // 0 = @%, 1..26 = A%..Z%

uint32_t bas_var_hash(const char* name, int length);
void bas_clear_variables();
void bas_reset_static_variables();
BasVariable* bas_find_variable(const char* name, int length);
BasVariable* bas_create_variable(const char* name, int length);
void bas_dim_array(BasVariable* record);
BasVariable* bas_find_definition(const char* name, int length);
void bas_save_position();
void bas_restore_position();
const BYTE* bas_saved_position_top();
std::string bas_name_for_message(const char* name, int length);

// The name of a variable reference in the source part: identifier, suffix and a following "(" or "[".
int bas_name_length(const char* name);

// The operands of the executable form's markers, checked before use: a resolved variable marker
// (0x03..0x0A) names `size` bytes among the variables, an unresolved name (0x01) or a string
// constant (0x17, 0x18) lies earlier in the program. A token pointer that strayed onto other
// bytes stops the run with error 130 instead of following an arbitrary offset.
[[noreturn]] void bas_stray_operand();
inline BYTE* bas_variable_operand(const BYTE* marker, size_t size)
{
    const uint32_t offset = static_cast<uint32_t>(bas_get32(marker + 1));
    const uint64_t low = bas_offset_of(gBas.variableBase);
    const uint64_t high = bas_offset_of(gBas.heapTop);
    if (offset < low || offset + static_cast<uint64_t>(size) > high) bas_stray_operand();
    return bas_address_of(offset);
}
inline BasVariable* bas_record_operand(const BYTE* marker)
{
    return reinterpret_cast<BasVariable*>(bas_variable_operand(marker, sizeof(BasVariable)));
}
const char* bas_source_operand(const BYTE* marker, uint32_t distance);
