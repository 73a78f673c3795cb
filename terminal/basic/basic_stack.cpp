// The stack's frames, blocks, discarding and the loop-frame searches.
#include "terminal/basic/basic_stack.h"

#include "terminal/basic/basic_errors.h"

namespace {

// Manages the interpreter's stack, which grows down from gBas.stackTop towards gBas.stackLimit.
// Values, loop frames, GOSUB frames and data blocks share it, and the tag of the top item tells
// bas_discard_item how to release it and how far to raise stackPointer. bas_init_stack lays the
// bottom marker and has to run before the loop searches, which rely on it to end. The pop
// functions trust the caller that the right kind of item is on top.
template <class Item>
Item* PushFrame(size_t size)
{
    // Tested before the pointer moves, so error 92 leaves the stack as it was.
    if (gBas.stackPointer - size < gBas.stackLimit) bas_error(92);
    gBas.stackPointer -= size;
    return reinterpret_cast<Item*>(gBas.stackPointer);
}

// Blocks vary in length and never get here, because bas_discard_item pops them by their stored
// size.
size_t SizeOf(int32_t tag)
{
    switch (tag) {
    case stk::kInt: return sizeof(StackInt);
    case stk::kFloat: return sizeof(StackFloat);
    case stk::kString:
    case stk::kStringTemp: return sizeof(StackString);
    case stk::kIntArray:
    case stk::kFloatArray:
    case stk::kStringArray: return sizeof(StackArrayRef);
    case stk::kGosub: return sizeof(StackGosub);
    case stk::kWhile: return sizeof(StackWhile);
    case stk::kForInt:
    case stk::kForFloat: return sizeof(StackFor);
    case stk::kOperatorArea: return sizeof(StackOperatorArea);
    case stk::kIntArrayTemp:
    case stk::kFloatArrayTemp:
    case stk::kStringArrayTemp: return sizeof(StackTempArray);
    default: return 8;
    }
}

// Tags a loop-frame search passes over; 19..22 stop it and the bottom marker ends it.
bool Discardable(int32_t tag) { return (tag >= 1 && tag <= 18) || (tag >= 23 && tag <= 28); }

}  // namespace

void bas_push_array(void* descriptor, int elementKind)
{
    gBas.stackPointer -= sizeof(StackArrayRef);
    auto* item = reinterpret_cast<StackArrayRef*>(gBas.stackPointer);
    // Kind 2 is integer and 3 is float; any other value is taken as string.
    item->tag = elementKind == 2 ? stk::kIntArray : elementKind == 3 ? stk::kFloatArray : stk::kStringArray;
    item->descriptor = descriptor;
}

void bas_push_gosub(BYTE* returnPoint)
{
    auto* item = PushFrame<StackGosub>(sizeof(StackGosub));
    item->tag = stk::kGosub;
    // Each frame keeps the address of the one before it, so gosubFrame leads to the innermost
    // GOSUB even with other items above it.
    item->previousFrame = gBas.gosubFrame;
    item->returnPoint = returnPoint;
    gBas.gosubFrame = gBas.stackPointer;
}

void bas_push_while(BYTE* condition, BYTE* body)
{
    auto* item = PushFrame<StackWhile>(sizeof(StackWhile));
    item->tag = stk::kWhile;
    item->condition = condition;
    item->body = body;
}

void bas_push_for_int(bool simple, int kind, BYTE* variable, BYTE* loopStart, int32_t limit, int32_t step)
{
    auto* item = PushFrame<StackFor>(sizeof(StackFor));
    item->tag = stk::kForInt;
    item->simple = simple ? 1 : 0;
    item->kind = static_cast<uint8_t>(kind);
    item->variable = variable;
    item->loopStart = loopStart;
    // Limit and step are stored as integers here and as doubles in bas_push_for_float; the tag
    // tells which member to read.
    item->limit.i = limit;
    item->step.i = step;
}

void bas_push_for_float(int kind, BYTE* variable, BYTE* loopStart, double limit, double step)
{
    auto* item = PushFrame<StackFor>(sizeof(StackFor));
    item->tag = stk::kForFloat;
    item->simple = 0;
    item->kind = static_cast<uint8_t>(kind);
    item->variable = variable;
    item->loopStart = loopStart;
    item->limit.f = limit;
    item->step.f = step;
}

uint32_t* bas_push_operator_area()
{
    // Asks for 160 bytes more than the area itself, so that much is still free above stackLimit
    // after the push. The entries are not cleared.
    if (gBas.stackPointer - sizeof(StackOperatorArea) - 160 < gBas.stackLimit) bas_error(92);
    auto* item = PushFrame<StackOperatorArea>(sizeof(StackOperatorArea));
    item->tag = stk::kOperatorArea;
    return item->entries;
}

namespace {
// Rounds the size up to 8 and adds an 8-byte header: 13 bytes become 16 and take 24. A full stack
// gives null here, not error 92, so callers must test the result.
BYTE* PushBlock(DWORD n, int32_t tag)
{
    n = (n + 7) & ~7u;
    if (gBas.stackPointer - (n + 8) < gBas.stackLimit) return nullptr;
    gBas.stackPointer -= n + 8;
    auto* item = reinterpret_cast<StackBlock*>(gBas.stackPointer);
    item->tag = tag;
    item->size = static_cast<int32_t>(n);
    return gBas.stackPointer + 8;
}
}  // namespace

BYTE* bas_push_block(DWORD n) { return PushBlock(n, stk::kBlock); }
// Discarding such a block frees its whole content as BasString entries. The bytes are not cleared
// here, so the caller must fill them before anything can discard the block.
BYTE* bas_push_string_block(DWORD n) { return PushBlock(n, stk::kStringBlock); }

// The returned bytes now lie below stackPointer and last only until the next push. Texts in a
// string block are not released.
BYTE* bas_pop_block()
{
    auto* item = reinterpret_cast<StackBlock*>(gBas.stackPointer);
    BYTE* block = gBas.stackPointer + 8;
    gBas.stackPointer += 8 + static_cast<size_t>(item->size);
    return block;
}

BYTE* bas_pop_gosub()
{
    auto* item = reinterpret_cast<StackGosub*>(gBas.stackPointer);
    gBas.gosubFrame = item->previousFrame;
    BYTE* returnPoint = item->returnPoint;
    gBas.stackPointer += sizeof(StackGosub);
    return returnPoint;
}

// Neither function looks at the tag; the frame must be on top, as the two searches below leave it.
void bas_pop_while() { gBas.stackPointer += sizeof(StackWhile); }
void bas_pop_for() { gBas.stackPointer += sizeof(StackFor); }

void bas_discard_item()
{
    const int32_t tag = bas_top_tag();
    switch (tag) {
    // Only a temporary string owns its text. A kString item falls to the default case and is
    // dropped without freeing anything.
    case stk::kStringTemp: {
        auto* item = reinterpret_cast<StackString*>(gBas.stackPointer);
        bas_string_free(static_cast<DWORD>(item->length), item->text);
        gBas.stackPointer += sizeof(StackString);
        return;
    }
    case stk::kBlock: {
        bas_pop_block();
        return;
    }
    case stk::kStringBlock: {
        auto* item = reinterpret_cast<StackBlock*>(gBas.stackPointer);
        bas_string_free_array(reinterpret_cast<BasString*>(gBas.stackPointer + 8), static_cast<DWORD>(item->size));
        bas_pop_block();
        return;
    }
    // Goes through bas_pop_gosub so that gosubFrame moves back too; otherwise it would point at a
    // discarded frame.
    case stk::kGosub: bas_pop_gosub(); return;
    case stk::kIntArrayTemp:
    case stk::kFloatArrayTemp:
    case stk::kStringArrayTemp:
        // The descriptor, then the data block under it (a string block releases its texts).
        gBas.stackPointer += sizeof(StackTempArray);
        bas_discard_item();
        return;
    default:
        // Stops on an unknown tag, for which SizeOf would return 8 and let the walk go on through
        // bytes that are not items.
        if (tag < 1 || tag > 26) bas_internal_error("stack");
        gBas.stackPointer += SizeOf(tag);
    }
}

// The search discards what it passes, so those items are gone even when it returns null. A frame
// that is found stays on top.
StackWhile* bas_find_while_below()
{
    for (;;) {
        const int32_t tag = bas_top_tag();
        if (tag == stk::kWhile) return bas_top_item<StackWhile>();
        if (!Discardable(tag)) return nullptr;
        bas_discard_item();
    }
}

// Takes the nearest FOR frame of either number type without looking at its variable; a caller that
// wants a certain variable has to compare it.
StackFor* bas_find_for_below()
{
    for (;;) {
        const int32_t tag = bas_top_tag();
        if (tag == stk::kForInt || tag == stk::kForFloat) return bas_top_item<StackFor>();
        if (!Discardable(tag)) return nullptr;
        bas_discard_item();
    }
}

// Has no other stop, so an item with this tag must be on the stack. That item itself stays on top.
void bas_unwind_to_tag(int32_t tag)
{
    while (bas_top_tag() != tag) bas_discard_item();
}

// Puts the marker in the top 8 bytes and remembers its place in stackBottom. Items already on the
// stack are dropped without releasing their texts.
void bas_init_stack()
{
    gBas.stackPointer = gBas.stackTop - 8;
    auto* item = reinterpret_cast<StackInt*>(gBas.stackPointer);
    item->tag = stk::kBottom;
    item->value = static_cast<int32_t>(stk::kBottomMagic);
    gBas.stackBottom = gBas.stackPointer;
}
