// The value and control stack at the top of the workspace: values, loop and GOSUB frames, blocks.
#pragma once

#include <cstdint>

#include "platform/types/types.h"
#include "terminal/basic/basic_memory.h"
#include "terminal/basic/basic_state.h"
#include "terminal/basic/basic_variables.h"

// Item tags.
namespace stk {
inline constexpr int32_t kBottom = 0;
inline constexpr int32_t kInt = 2;
inline constexpr int32_t kFloat = 3;
inline constexpr int32_t kString = 4;      // borrowed
inline constexpr int32_t kStringTemp = 5;  // owns its string memory
inline constexpr int32_t kIntArray = 6;
inline constexpr int32_t kIntArrayTemp = 7;
inline constexpr int32_t kFloatArray = 8;
inline constexpr int32_t kFloatArrayTemp = 9;
inline constexpr int32_t kStringArray = 10;
inline constexpr int32_t kStringArrayTemp = 11;
inline constexpr int32_t kBlock = 12;
inline constexpr int32_t kStringBlock = 13;
inline constexpr int32_t kGosub = 14;
inline constexpr int32_t kWhile = 19;
inline constexpr int32_t kForInt = 21;
inline constexpr int32_t kForFloat = 22;
inline constexpr int32_t kOperatorArea = 25;
inline constexpr uint32_t kBottomMagic = 0x504F5453;  // "STOP"
}  // namespace stk

// Item layouts; every item keeps the stack pointer 8-aligned.
struct StackInt {
    int32_t tag;
    int32_t value;
};
struct StackFloat {
    int32_t tag;
    int32_t pad;
    double value;
};
struct StackString {
    int32_t tag;
    int32_t length;
    char* text;
};
struct StackArrayRef {
    int32_t tag;
    int32_t pad;
    void* descriptor;
};
struct StackBlock {
    int32_t tag;
    int32_t size;  // bytes of the block that follows
};
struct StackGosub {
    int32_t tag;
    int32_t pad;
    BYTE* previousFrame;
    BYTE* returnPoint;
};
struct StackWhile {
    int32_t tag;
    int32_t pad;
    BYTE* condition;
    BYTE* body;
};
struct StackFor {
    int32_t tag;
    uint8_t simple;  // plain integer variable stepping by 1
    uint8_t kind;    // lvalue kind of the control variable
    uint16_t pad;
    BYTE* variable;  // address (or workspace offset for indirections)
    BYTE* loopStart;
    union {
        int32_t i;
        double f;
    } limit;
    union {
        int32_t i;
        double f;
    } step;
};
// A temporary array: a copy of the descriptor whose data lies in the block item just under it.
struct StackTempArray {
    int32_t tag;
    int32_t pad;
    BasArray descriptor;
};
inline constexpr int kOperatorEntries = 20;
struct StackOperatorArea {
    int32_t tag;
    int32_t pad;
    uint32_t entries[kOperatorEntries];
};

inline int32_t bas_top_tag() { return *reinterpret_cast<const int32_t*>(gBas.stackPointer); }
template <class Item>
inline Item* bas_top_item()
{
    return reinterpret_cast<Item*>(gBas.stackPointer);
}

// Value items: no overflow check, the evaluator keeps its own headroom.
inline void bas_push_int(int32_t value)
{
    gBas.stackPointer -= sizeof(StackInt);
    auto* item = reinterpret_cast<StackInt*>(gBas.stackPointer);
    item->tag = stk::kInt;
    item->value = value;
}
inline void bas_push_float(double value)
{
    gBas.stackPointer -= sizeof(StackFloat);
    auto* item = reinterpret_cast<StackFloat*>(gBas.stackPointer);
    item->tag = stk::kFloat;
    item->value = value;
}
inline void bas_push_string(int32_t length, char* text)
{
    gBas.stackPointer -= sizeof(StackString);
    auto* item = reinterpret_cast<StackString*>(gBas.stackPointer);
    item->tag = stk::kString;
    item->length = length;
    item->text = text;
}
inline void bas_push_string_temp(int32_t length, char* text)
{
    gBas.stackPointer -= sizeof(StackString);
    auto* item = reinterpret_cast<StackString*>(gBas.stackPointer);
    item->tag = stk::kStringTemp;
    item->length = length;
    item->text = text;
}
void bas_push_array(void* descriptor, int elementKind);
// The top item must be an integer.
inline int32_t bas_pop_int()
{
    const int32_t value = reinterpret_cast<StackInt*>(gBas.stackPointer)->value;
    gBas.stackPointer += sizeof(StackInt);
    return value;
}
// The top item must be a float.
inline double bas_pop_float()
{
    const double value = reinterpret_cast<StackFloat*>(gBas.stackPointer)->value;
    gBas.stackPointer += sizeof(StackFloat);
    return value;
}
// A string item, borrowed or temporary; `temporary` tells the caller who owns the text.
inline BasString bas_pop_string(bool* temporary)
{
    auto* item = reinterpret_cast<StackString*>(gBas.stackPointer);
    if (temporary) *temporary = item->tag == stk::kStringTemp;
    BasString s{item->length, item->text};
    gBas.stackPointer += sizeof(StackString);
    return s;
}

void bas_push_gosub(BYTE* returnPoint);
void bas_push_while(BYTE* condition, BYTE* body);
void bas_push_for_int(bool simple, int kind, BYTE* variable, BYTE* loopStart, int32_t limit, int32_t step);
void bas_push_for_float(int kind, BYTE* variable, BYTE* loopStart, double limit, double step);
uint32_t* bas_push_operator_area();

BYTE* bas_push_block(DWORD n);
BYTE* bas_push_string_block(DWORD n);
BYTE* bas_pop_block();

BYTE* bas_pop_gosub();
void bas_pop_while();
void bas_pop_for();

void bas_discard_item();
// The innermost WHILE or FOR frame, discarding the items above it; nullptr when another frame
// or the bottom marker comes first. The frame is nearly always the top item.
StackWhile* bas_find_while_below();
StackFor* bas_find_for_below();
inline StackWhile* bas_find_while()
{
    return bas_top_tag() == stk::kWhile ? bas_top_item<StackWhile>() : bas_find_while_below();
}
inline StackFor* bas_find_for()
{
    const int32_t tag = bas_top_tag();
    return tag == stk::kForInt || tag == stk::kForFloat ? bas_top_item<StackFor>() : bas_find_for_below();
}
void bas_unwind_to_tag(int32_t tag);
void bas_init_stack();
// Removes every item above the bottom marker's position as it was when the run started.
