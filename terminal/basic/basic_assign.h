// Assignment targets (lvalues) and the assignment statement with "=", "+=" and "-=".
#pragma once

#include <cstdint>
#include <string>

#include "platform/types/types.h"

struct BasVariable;

namespace lkind {
inline constexpr int32_t kInt = 2;
inline constexpr int32_t kFloat = 3;
inline constexpr int32_t kString = 4;
inline constexpr int32_t kIntArray = 10;
inline constexpr int32_t kFloatArray = 11;
inline constexpr int32_t kStringArray = 12;
inline constexpr int32_t kWord = 18;    // 32-bit word in the workspace ("!")
inline constexpr int32_t kDouble = 19;  // double in the workspace ("|")
inline constexpr int32_t kText = 21;    // CR-ended text in the workspace ("$")
}  // namespace lkind

struct BasLvalue {
    int32_t kind = 0;
    BYTE* address = nullptr;  // variable value, array record's value field; offset for 18..21
    int64_t offset = 0;
};

void bas_get_lvalue(BasLvalue& result);
// Writes the resolved marker for a variable reference over its 0x01 marker.
void bas_rewrite_reference(BYTE* marker, BasVariable* record, const std::string& shownName);
// Reads the index list after an array reference and returns the element's address.
BYTE* bas_array_element_address(BasVariable* record);

// Stores the value on top of the stack into the target, converting numbers as the target needs.
void bas_store_value(const BasLvalue& target);

void bas_statement_assign();
// "=", "+=" or "-=" on a whole array: a value for every element, a list, or another array.
void bas_assign_whole_array(const BasLvalue& target, BYTE op);

void bas_write_word(int64_t offset, int32_t value);
int32_t bas_read_word(int64_t offset);
void bas_write_double(int64_t offset, double value);
double bas_read_double(int64_t offset);
bool bas_format_from_string(int32_t length, const char* text, int32_t& format);
