// Lvalues, lazy resolution of variable references and the assignment statement.
#include "terminal/basic/basic_assign.h"

#include <cstddef>
#include <cstring>

#include "terminal/basic/basic_array_ops.h"
#include "terminal/basic/basic_errors.h"
#include "terminal/basic/basic_eval.h"
#include "terminal/basic/basic_eval_number.h"
#include "terminal/basic/basic_keywords.h"
#include "terminal/basic/basic_stack.h"
#include "terminal/basic/basic_state.h"
#include "terminal/basic/basic_statements.h"
#include "terminal/basic/basic_variables.h"

namespace {

BasVariable* RecordAt(const BYTE* marker) { return bas_record_operand(marker); }

// The value field of a resolved plain variable: 4, 8 or a string's bytes.
BYTE* ValueAt(const BYTE* marker)
{
    const size_t size = *marker == tok::kIntVar || *marker == tok::kIntVarIndirect ? 4
                        : *marker == tok::kStringVar                              ? sizeof(BasString)
                                                                                  : 8;
    return bas_variable_operand(marker, size);
}

std::string ArrayName(const BasVariable* record)
{
    // Record names end in a zero byte, so strlen gives the length that the message helper needs.
    return bas_name_for_message(record->name, static_cast<int>(std::strlen(record->name)));
}

// Resolves a 0x01 reference for a target: unknown plain names are created here.
void ResolveTarget(BYTE* marker)
{
    const char* name = bas_source_operand(marker, static_cast<uint32_t>(bas_get32(marker + 1)));
    const int length = bas_name_length(name);
    // The opening bracket is part of an array's name. Such a name cannot be created by assigning
    // to it: if it is unknown, error 14 follows.
    const bool array = name[length - 1] == '(' || name[length - 1] == '[';
    const std::string shown = bas_name_for_message(name, length);
    BasVariable* record = bas_find_variable(name, length);
    if (!record) {
        if (array) bas_error(14, shown.c_str());
        record = bas_create_variable(name, length);
    }
    // Changes the program's own token, so a later run of the same statement finds the variable
    // directly without a search by name.
    bas_rewrite_reference(marker, record, shown);
}

int64_t IndirectOffset(int64_t base)
{
    // The token pointer must already be past the indirection sign. The sum is made in 64 bits, so
    // base 2147483647 plus 1 gives 2147483648 and does not wrap before the range check at the
    // access.
    bas_eval_factor();
    return base + bas_pop_number_as_int();
}

void StoreString(BasString* target, bool* handled)
{
    bool temporary = false;
    const BasString value = bas_pop_string(&temporary);
    *handled = true;
    // Storing a string into itself, as A$ = A$ does, must end here: there is nothing to copy, and
    // the text to be freed would be the value itself.
    if (value.text == target->text && value.length == target->length) return;
    if (value.length == 0) {
        bas_string_free(static_cast<DWORD>(target->length), target->text);
        *target = BasString{0, bas_empty_text};
        if (temporary) bas_string_free(0, value.text);
        return;
    }
    char* text = value.text;
    // A temporary's text changes owner and is neither copied nor freed. Other text belongs to
    // someone else, so the target gets its own copy.
    if (!temporary) {
        text = bas_string_alloc(static_cast<DWORD>(value.length));
        std::memcpy(text, value.text, static_cast<size_t>(value.length));
    }
    // The old text is freed only after the copy, since the value may still be reading from it.
    bas_string_free(static_cast<DWORD>(target->length), target->text);
    *target = BasString{value.length, text};
}

void AppendString(BasString* target)
{
    bool temporary = false;
    const BasString value = bas_pop_string(&temporary);
    if (value.length == 0) return;
    const int32_t length = target->length + value.length;
    if (length > kBasMaxString) bas_error(61);
    // The appended text may be the target's own: keep it readable until copied.
    char* text;
    // An empty target may hold the shared empty text, which must not be resized, so it gets a
    // fresh allocation.
    if (target->length == 0) {
        text = bas_string_alloc(static_cast<DWORD>(length));
        std::memcpy(text, value.text, static_cast<size_t>(value.length));
    } else if (value.text == target->text) {
        // For A$ += A$ a resize could move the text away from under the value. The doubled string
        // is built in a new allocation from two copies: "abc" becomes "abcabc" with length 6, and
        // then the old text is freed.
        text = bas_string_alloc(static_cast<DWORD>(length));
        std::memcpy(text, target->text, static_cast<size_t>(target->length));
        std::memcpy(text + target->length, target->text, static_cast<size_t>(value.length));
        bas_string_free(static_cast<DWORD>(target->length), target->text);
    } else {
        text = bas_string_resize(target->text, static_cast<DWORD>(target->length), static_cast<DWORD>(length));
        std::memcpy(text + target->length, value.text, static_cast<size_t>(value.length));
    }
    if (temporary) bas_string_free(static_cast<DWORD>(value.length), value.text);
    *target = BasString{length, text};
}

// Text in the workspace has no stored length and ends at a 0x0D byte. Appending moves the offset
// to that byte and writes over it: "AB" at 100 ends at 102, so adding "CD" writes from 102 and
// puts the new end at 104.
void AssignText(int64_t offset, bool append)
{
    bool temporary = false;
    const BasString value = bas_pop_string(&temporary);
    if (append) {
        const BYTE* p = gBas.workspaceBase + offset;
        for (int i = 0; i <= kBasMaxString && p + i < gBas.workspaceEnd; ++i)
            if (p[i] == 0x0D) {
                offset += i;
                break;
            }
    }
    // One byte more than the text, for the 0x0D written behind it.
    bas_check_write(offset, value.length + 1);
    // memmove copies correctly even if the source overlaps the destination, which memcpy does not
    // promise.
    std::memmove(gBas.workspaceBase + offset, value.text, static_cast<size_t>(value.length));
    gBas.workspaceBase[offset + value.length] = 0x0D;
    if (temporary) bas_string_free(static_cast<DWORD>(value.length), value.text);
}

bool IsString(int32_t tag) { return tag == stk::kString || tag == stk::kStringTemp; }

// One value into element i of an array of the given kind.
void StoreElement(int32_t kind, BasArray* array, int32_t i)
{
    BasLvalue element;
    // An array's kind is the kind of its elements plus 8, so the subtraction gives the plain kind
    // that bas_store_value switches on. bas_get_lvalue uses the same relation for a single
    // element.
    element.kind = kind - 8;
    const int size = kind == vkind::kIntArray ? 4 : kind == vkind::kFloatArray ? 8 : sizeof(BasString);
    // The index is widened first so that the byte offset is not limited to 32 bits.
    element.address = array->data + static_cast<int64_t>(i) * size;
    bas_store_value(element);
}

// Leaves the value on top of the stack, because the caller applies the same item to each element
// in turn and discards it once at the end.
void AddToElement(int32_t kind, BasArray* array, int32_t i, bool add)
{
    const int32_t tag = bas_top_tag();
    if (kind == vkind::kStringArray) {
        if (!add) bas_error(80);
        if (!IsString(tag)) bas_error(64);
        auto* element = reinterpret_cast<BasString*>(array->data) + i;
        // Each element takes its own copy of the appended text.
        auto* item = bas_top_item<StackString>();
        // AppendString pops what it appends, so it is given a second item and the original stays
        // for the next element.
        bas_push_string(item->length, item->text);
        AppendString(element);
        return;
    }
    if (IsString(tag)) bas_error(63);
    if (kind == vkind::kIntArray) {
        const int32_t v = tag == stk::kInt ? bas_top_item<StackInt>()->value : bas_float_to_int(bas_top_item<StackFloat>()->value);
        int32_t& e = reinterpret_cast<int32_t*>(array->data)[i];
        // Integer elements wrap as unsigned sums do, and a float value is converted before it is
        // added: 2.7 added to 5 gives 7.
        e = static_cast<int32_t>(add ? static_cast<uint32_t>(e) + static_cast<uint32_t>(v) : static_cast<uint32_t>(e) - static_cast<uint32_t>(v));
    } else {
        const double v = tag == stk::kInt ? bas_top_item<StackInt>()->value : bas_top_item<StackFloat>()->value;
        double& e = reinterpret_cast<double*>(array->data)[i];
        e = add ? e + v : e - v;
    }
}

}  // namespace

void bas_assign_whole_array(const BasLvalue& target, BYTE op)
{
    auto* slot = reinterpret_cast<BasArray**>(target.address);
    BasArray* array = *slot;
    // Steps back from the value field to the record that contains it, for the name in messages.
    // The target must therefore come from the whole-array case of bas_get_lvalue, whose address is
    // that field.
    auto* record = reinterpret_cast<BasVariable*>(target.address - offsetof(BasVariable, value));
    if (!array) bas_error(31, bas_name_for_message(record->name, static_cast<int>(std::strlen(record->name))).c_str());
    const int32_t kind = target.kind;
    bas_eval_expr();
    const int32_t tag = bas_top_tag();
    if (tag >= stk::kIntArray && tag <= stk::kStringArrayTemp) {
        // An array on the right: the same shape, element by element.
        if (op != '=') bas_error(1);
        // Odd tags are the temporary arrays, whose descriptor is in the stack item; even tags are
        // references that carry a pointer to it.
        auto* source = (tag & 1) ? &bas_top_item<StackTempArray>()->descriptor
                                 : static_cast<BasArray*>(bas_top_item<StackArrayRef>()->descriptor);
        const bool stringSource = tag == stk::kStringArray || tag == stk::kStringArrayTemp;
        // Only string against number is refused, with a code chosen by the target's kind. Integer
        // and float arrays mix, each element being converted as StoreElement stores it.
        if ((kind == vkind::kStringArray) != stringSource) bas_error(kind == vkind::kIntArray ? 71 : kind == vkind::kFloatArray ? 72 : 73);
        if (!bas_same_dims(*source, *array)) bas_error(76);
        // A temporary array stays on the stack while its elements are copied, then goes with its data.
        const bool temporary = tag & 1;
        // A reference can go at once because its descriptor and elements are not on the stack.
        if (!temporary) gBas.stackPointer += sizeof(StackArrayRef);
        const int32_t sourceKind = tag <= stk::kIntArrayTemp ? vkind::kIntArray : tag <= stk::kFloatArrayTemp ? vkind::kFloatArray : vkind::kStringArray;
        for (int32_t i = 0; i < array->count; ++i) {
            if (sourceKind == vkind::kIntArray) bas_push_int(reinterpret_cast<int32_t*>(source->data)[i]);
            else if (sourceKind == vkind::kFloatArray) bas_push_float(reinterpret_cast<double*>(source->data)[i]);
            else {
                const BasString& s = reinterpret_cast<BasString*>(source->data)[i];
                bas_push_string(s.length, s.text);
            }
            StoreElement(kind, array, i);
        }
        if (temporary) bas_discard_item();
        bas_check_statement_end();
        return;
    }
    if (op != '=') {
        for (int32_t i = 0; i < array->count; ++i) AddToElement(kind, array, i, op == tok::kPlusAssign);
        bas_discard_item();
        bas_check_statement_end();
        return;
    }
    if (*gBas.token == ',') {
        // A list: the values go into the elements in order; the rest keep theirs.
        int32_t i = 0;
        for (;;) {
            // Tested before each store, so with three elements a fourth value raises error 28 with
            // index 3, after the first three have been stored. With only two values, element 2
            // keeps what it had.
            if (i >= array->count) bas_error(28, i, bas_name_for_message(record->name, static_cast<int>(std::strlen(record->name))).c_str());
            StoreElement(kind, array, i++);
            if (*gBas.token != ',') break;
            ++gBas.token;
            bas_eval_expr();
        }
        bas_check_statement_end();
        return;
    }
    // Checked before the first store, so a single value followed by something unexpected changes
    // no element.
    bas_check_statement_end();
    // bas_store_value pops its operand, so each element is given a fresh copy of the value and the
    // original is discarded after the loop.
    for (int32_t i = 0; i < array->count; ++i) {
        if (IsString(tag)) {
            auto* item = bas_top_item<StackString>();
            bas_push_string(item->length, item->text);
        } else if (tag == stk::kInt) {
            bas_push_int(bas_top_item<StackInt>()->value);
        } else if (tag == stk::kFloat) {
            bas_push_float(bas_top_item<StackFloat>()->value);
        } else {
            bas_internal_error("assign");
        }
        StoreElement(kind, array, i);
    }
    bas_discard_item();
}

// Turns a reference by name into a direct one in place. Token and 32-bit operand keep their 5
// bytes, so nothing behind them moves. The byte after them decides the form: '!' for indirection
// through a number, ')' for a whole array.
void bas_rewrite_reference(BYTE* marker, BasVariable* record, const std::string& shownName)
{
    const char* name = bas_source_operand(marker, static_cast<uint32_t>(bas_get32(marker + 1)));
    const int length = bas_name_length(name);
    BYTE* after = marker + 5;
    switch (record->kind) {
    case vkind::kInt:
    case vkind::kFloat:
    case vkind::kString:
        if (*after == '!') {
            if (record->kind == vkind::kString) bas_error(67);
            marker[0] = record->kind == vkind::kInt ? tok::kIntVarIndirect : tok::kFloatVarIndirect;
        } else {
            marker[0] = static_cast<BYTE>(record->kind + 1);  // 0x03, 0x04, 0x05
        }
        // Plain variables are recorded by the place of their value, arrays by the place of their
        // record, so the two kinds of token must be read back by ValueAt and RecordAt
        // respectively.
        bas_put32(marker + 1, bas_offset_of(&record->value));
        return;
    case vkind::kIntArray:
    case vkind::kFloatArray:
    case vkind::kStringArray:
        // An array without storage may still be named as a whole; bas_assign_whole_array makes its
        // own test for that. An element of it cannot be reached and is error 31.
        if (!record->value.array && *after != ')') bas_error(31, shownName.c_str());
        marker[0] = *after == ')' ? tok::kWholeArray : tok::kArrayElement;
        bas_put32(marker + 1, bas_offset_of(record));
        return;
    default:
        (void)length;
        bas_error(5);
    }
}

// Expects the token pointer at the first index and leaves it behind the closing bracket.
BYTE* bas_array_element_address(BasVariable* record)
{
    const BasArray* array = record->value.array;
    if (!array) bas_error(31, ArrayName(record).c_str());
    int64_t element = 0;
    int given = 0;
    for (;;) {
        bas_eval_expr();
        const int32_t tag = bas_top_tag();
        if (tag != stk::kInt && tag != stk::kFloat) bas_error(63);
        const int32_t index = bas_pop_number_as_int();
        // Tested before size[given] is read, so a surplus index never reaches beyond the
        // dimensions in use.
        if (given >= array->dimensions) bas_error(29, ArrayName(record).c_str());
        if (index < 0 || index >= array->size[given]) bas_error(28, index, ArrayName(record).c_str());
        // Builds the position row by row. In an array of 3 by 4, indexes 2 and 1 give 2 * 4 + 1 =
        // 9. Each index runs from 0 to size - 1 and is checked before it enters the sum.
        element = given == 0 ? index : element * array->size[given] + index;
        ++given;
        if (*gBas.token == ',') {
            ++gBas.token;
            continue;
        }
        break;
    }
    // Too few indexes give the same error as too many; without this test a partial position would
    // be taken for an element.
    if (given != array->dimensions) bas_error(29, ArrayName(record).c_str());
    if (*gBas.token != ')') bas_error(41);
    ++gBas.token;
    const int size = record->kind == vkind::kIntArray ? 4 : record->kind == vkind::kFloatArray ? 8 : sizeof(BasString);
    return array->data + element * size;
}

// Turns the tokens at the pointer into a place to store to and moves the pointer behind them, up
// to the operator. Variables and elements are given by address. Word, double and text targets are
// given by workspace offset, which is range-checked only when it is used.
void bas_get_lvalue(BasLvalue& result)
{
    BYTE* marker = gBas.token;
    switch (*marker) {
    case tok::kVarUnresolved:
        ResolveTarget(marker);
        // The marker has just been rewritten to a direct form, so the second pass takes another
        // case and the recursion ends.
        bas_get_lvalue(result);
        return;
    case tok::kStaticVar:
        result.kind = lkind::kInt;
        result.address = reinterpret_cast<BYTE*>(&gBasStatic[marker[1]]);
        gBas.token += 2;
        return;
    case tok::kIntVar:
    case tok::kFloatVar:
    case tok::kStringVar:
        // The tokens 0x03, 0x04 and 0x05 are one above the kinds, the reverse of what
        // bas_rewrite_reference writes.
        result.kind = *marker - 1;
        result.address = ValueAt(marker);
        gBas.token += 5;
        return;
    case tok::kWholeArray: {
        BasVariable* record = RecordAt(marker);
        result.kind = record->kind;
        result.address = reinterpret_cast<BYTE*>(&record->value.array);
        // Token, operand and the closing bracket that made it a whole array: 1 + 4 + 1 bytes.
        gBas.token += 6;
        return;
    }
    case tok::kArrayElement:
    case tok::kArrayElement2: {
        BasVariable* record = RecordAt(marker);
        gBas.token += 5;
        BYTE* element = bas_array_element_address(record);
        // An element followed by '!' is not the target itself but supplies the base of a word
        // address: if A%(1) holds 1000, A%(1)!4 is the word at offset 1004.
        if (*gBas.token == '!') {
            ++gBas.token;
            int64_t base;
            if (record->kind == vkind::kIntArray) base = *reinterpret_cast<int32_t*>(element);
            else if (record->kind == vkind::kFloatArray) {
                double v;
                std::memcpy(&v, element, 8);
                base = bas_float_to_int(v);
            } else {
                bas_error(63);
            }
            result.kind = lkind::kWord;
            result.offset = IndirectOffset(base);
            return;
        }
        result.kind = record->kind - 8;
        result.address = element;
        return;
    }
    case tok::kIntVarIndirect:
    case tok::kFloatVarIndirect: {
        const BYTE* value = ValueAt(marker);
        int64_t base;
        // The base is read before the factor behind the '!' is evaluated. A float variable serves
        // as well, converted to an integer first.
        if (*marker == tok::kIntVarIndirect) base = *reinterpret_cast<const int32_t*>(value);
        else {
            double v;
            std::memcpy(&v, value, 8);
            base = bas_float_to_int(v);
        }
        gBas.token += 6;
        result.kind = lkind::kWord;
        result.offset = IndirectOffset(base);
        return;
    }
    case tok::kStaticIndirect: {
        const int64_t base = gBasStatic[marker[1]];
        gBas.token += 3;
        result.kind = lkind::kWord;
        result.offset = IndirectOffset(base);
        return;
    }
    case '!':
    case '|':
    case '$':
        ++gBas.token;
        // Without a variable in front the factor alone is the offset, hence base 0; the sign
        // chooses between a word, a double and text.
        result.kind = *marker == '!' ? lkind::kWord : *marker == '|' ? lkind::kDouble : lkind::kText;
        result.offset = IndirectOffset(0);
        return;
    default:
        if (*marker == ' ' || *marker == '"' || (*marker >= '0' && *marker <= '9') ||
            (*marker >= 'A' && *marker <= 'Z') || (*marker >= 'a' && *marker <= 'z'))
            bas_internal_error("lvalue");
        bas_error(5);
    }
}

// Takes the top item off the stack and stores it. The type is tested while the item is still
// there, error 63 for a string where a number belongs and 64 for the opposite.
void bas_store_value(const BasLvalue& target)
{
    const int32_t tag = bas_top_tag();
    switch (target.kind) {
    case lkind::kInt:
        if (IsString(tag)) bas_error(63);
        // A static variable refuses a float above 2147483647 with error 58, so 3000000000.0 is not
        // stored. Other integer targets go straight to the conversion.
        if (target.address == reinterpret_cast<BYTE*>(&gBasStatic[0]) || (target.address >= reinterpret_cast<BYTE*>(gBasStatic) && target.address < reinterpret_cast<BYTE*>(gBasStatic + kStaticVariables))) {
            if (tag == stk::kFloat) {
                const double v = bas_top_item<StackFloat>()->value;
                if (v > 2147483647.0) bas_error(58);
            }
        }
        *reinterpret_cast<int32_t*>(target.address) = bas_pop_number_as_int();
        return;
    case lkind::kFloat: {
        if (IsString(tag)) bas_error(63);
        const double v = bas_pop_number_as_float();
        // Copied as bytes, which asks no 8-byte alignment of the address.
        std::memcpy(target.address, &v, 8);
        return;
    }
    case lkind::kString: {
        if (!IsString(tag)) bas_error(64);
        bool handled = false;
        StoreString(reinterpret_cast<BasString*>(target.address), &handled);
        return;
    }
    case lkind::kWord:
        if (IsString(tag)) bas_error(63);
        bas_write_word(target.offset, bas_pop_number_as_int());
        return;
    case lkind::kDouble:
        if (IsString(tag)) bas_error(63);
        bas_write_double(target.offset, bas_pop_number_as_float());
        return;
    case lkind::kText:
        if (!IsString(tag)) bas_error(64);
        AssignText(target.offset, false);
        return;
    default:
        bas_internal_error("assign");
    }
}

namespace {

bool IsAssignOperator(BYTE op) { return op == '=' || op == tok::kPlusAssign || op == tok::kMinusAssign; }

// The number an integer assignment stores: the expression evaluated (its compiled form is tried
// first), a float truncated; "=" into a static variable refuses a float past the integer range.
int32_t PopIntegerToStore(BYTE op, bool isStatic)
{
    bas_eval_expr();
    // Comes before the caller's store, so a statement with something left over after the
    // expression raises its error with the variable unchanged.
    bas_check_statement_end();
    const int32_t tag = bas_top_tag();
    if (tag == stk::kInt) return bas_pop_int();
    if (tag != stk::kFloat) bas_error(63);
    if (op == '=' && isStatic && bas_top_item<StackFloat>()->value > 2147483647.0) bas_error(58);
    return bas_float_to_int(bas_pop_float());
}

// "=", "+=" or "-=" into a plain integer variable or a static one other than @% (which takes
// strings): the expression's number stored, added or subtracted.
void AssignInteger(int32_t* slot, BYTE* opAt, bool isStatic)
{
    // The expression is evaluated before the slot is read, so += and -= work on the value the
    // variable has at that point. Both wrap: 2147483647 += 1 leaves -2147483648.
    const BYTE op = *opAt;
    gBas.token = opAt + 1;
    const int32_t v = PopIntegerToStore(op, isStatic);
    if (op == '=') *slot = v;
    else if (op == tok::kPlusAssign) *slot = static_cast<int32_t>(static_cast<uint32_t>(*slot) + static_cast<uint32_t>(v));
    else *slot = static_cast<int32_t>(static_cast<uint32_t>(*slot) - static_cast<uint32_t>(v));
}

void AssignFloat(BYTE* slot, BYTE* opAt)
{
    const BYTE op = *opAt;
    gBas.token = opAt + 1;
    bas_eval_expr();
    bas_check_statement_end();
    const int32_t tag = bas_top_tag();
    double v;
    // bas_error must not return here, as v would otherwise be used without a value.
    if (tag == stk::kFloat) v = bas_pop_float();
    else if (tag == stk::kInt) v = bas_pop_int();
    else bas_error(63);
    if (op != '=') {
        double old;
        std::memcpy(&old, slot, 8);
        v = op == tok::kPlusAssign ? old + v : old - v;
    }
    std::memcpy(slot, &v, 8);
}

}  // namespace

// Resolved plain numbers with the operator directly behind them take a short way that builds no
// lvalue. Everything else, including a reference on its first run, goes through bas_get_lvalue,
// which rewrites the reference so that the next run can take the short way.
void bas_statement_assign_general()
{
    BYTE* const marker = gBas.token;
    switch (*marker) {
    case tok::kStaticVar:
        // The operator is looked for at byte 2 because a static reference is a token and an index
        // byte; the variables below have 5 bytes. Static variable 0 is left to the general path,
        // which also accepts a string for it.
        if (marker[1] != 0 && IsAssignOperator(marker[2])) {
            AssignInteger(&gBasStatic[marker[1]], marker + 2, true);
            return;
        }
        break;
    case tok::kIntVar:
        if (IsAssignOperator(marker[5])) {
            AssignInteger(reinterpret_cast<int32_t*>(bas_variable_operand(marker, 4)), marker + 5, false);
            return;
        }
        break;
    case tok::kFloatVar:
        if (IsAssignOperator(marker[5])) {
            AssignFloat(bas_variable_operand(marker, 8), marker + 5);
            return;
        }
        break;
    default:
        break;
    }
    BasLvalue target;
    // The target is settled before the right side is evaluated, so indexes and indirection offsets
    // are worked out first.
    bas_get_lvalue(target);
    const BYTE op = *gBas.token;
    if (op != '=' && op != tok::kPlusAssign && op != tok::kMinusAssign) bas_error(38);
    ++gBas.token;
    // Whole arrays must leave before the evaluation below, because bas_assign_whole_array
    // evaluates the right side itself and accepts a list of values.
    if (target.kind >= lkind::kIntArray && target.kind <= lkind::kStringArray) {
        bas_assign_whole_array(target, op);
        return;
    }
    bas_eval_expr();
    bas_check_statement_end();
    const int32_t tag = bas_top_tag();
    const bool isStatic = target.address >= reinterpret_cast<BYTE*>(gBasStatic) &&
                          target.address < reinterpret_cast<BYTE*>(gBasStatic + kStaticVariables);
    if (op == '=') {
        // A string given to static variable 0 is not stored but read as a format description that
        // changes parts of its number.
        if (isStatic && target.address == reinterpret_cast<BYTE*>(&gBasStatic[0]) && IsString(tag)) {
            bool temporary = false;
            const BasString s = bas_pop_string(&temporary);
            bas_format_from_string(s.length, s.text, gBasStatic[0]);
            if (temporary) bas_string_free(static_cast<DWORD>(s.length), s.text);
            return;
        }
        bas_store_value(target);
        return;
    }
    const bool add = op == tok::kPlusAssign;
    switch (target.kind) {
    case lkind::kInt:
    case lkind::kWord: {
        if (IsString(tag)) bas_error(63);
        const int32_t v = bas_pop_number_as_int();
        // A null slot marks a workspace target, whose old value is read and whose result is
        // written through the range-checked helpers instead of a pointer.
        int32_t* slot = target.kind == lkind::kInt ? reinterpret_cast<int32_t*>(target.address) : nullptr;
        const int32_t old = slot ? *slot : bas_read_word(target.offset);
        const int32_t result = static_cast<int32_t>(add ? static_cast<uint32_t>(old) + static_cast<uint32_t>(v)
                                                        : static_cast<uint32_t>(old) - static_cast<uint32_t>(v));
        if (slot) *slot = result;
        else bas_write_word(target.offset, result);
        return;
    }
    case lkind::kFloat:
    case lkind::kDouble: {
        if (IsString(tag)) bas_error(63);
        const double v = bas_pop_number_as_float();
        double old;
        if (target.kind == lkind::kFloat) std::memcpy(&old, target.address, 8);
        else old = bas_read_double(target.offset);
        const double result = add ? old + v : old - v;
        if (target.kind == lkind::kFloat) std::memcpy(target.address, &result, 8);
        else bas_write_double(target.offset, result);
        return;
    }
    case lkind::kString:
        // Strings can be added to but not subtracted from, so -= is error 80 whatever stands on
        // the right.
        if (!add) bas_error(80);
        if (!IsString(tag)) bas_error(64);
        AppendString(reinterpret_cast<BasString*>(target.address));
        return;
    case lkind::kText:
        if (!add) bas_error(80);
        if (!IsString(tag)) bas_error(64);
        AssignText(target.offset, true);
        return;
    default:
        bas_internal_error("assign");
    }
}

void bas_write_word(int64_t offset, int32_t value)
{
    // The check covers all 4 bytes, not just the first, and comes before the write, so a word that
    // runs over the end is not half written.
    bas_check_write(offset, 4);
    bas_put32(gBas.workspaceBase + offset, static_cast<uint32_t>(value));
}

int32_t bas_read_word(int64_t offset)
{
    // Reads have a check of their own, apart from the one for writes.
    bas_check_read(offset, 4);
    return bas_get32(gBas.workspaceBase + offset);
}

void bas_write_double(int64_t offset, double value)
{
    bas_check_write(offset, 8);
    std::memcpy(gBas.workspaceBase + offset, &value, 8);
}

double bas_read_double(int64_t offset)
{
    bas_check_read(offset, 8);
    double v;
    std::memcpy(&v, gBas.workspaceBase + offset, 8);
    return v;
}

// Reads an optional '+', a letter, a width and, after '.' or ',', a digit count. From a format of
// 0, "F10.2" gives 0x0002020A: letter F as 2 in bits 16 to 23, digits 2 in bits 8 to 15, width 10
// in bits 0 to 7.
bool bas_format_from_string(int32_t length, const char* text, int32_t& format)
{
    // All changes are made to this copy, so returning false leaves the caller's format as it was.
    uint32_t f = static_cast<uint32_t>(format);
    int i = 0;
    if (length == 0) {
        // An empty string clears bit 24, the '+' flag, and keeps the other fields.
        format = static_cast<int32_t>(f & ~(1u << 24));
        return true;
    }
    if (text[0] == '+') {
        f |= 1u << 24;
        ++i;
    } else {
        f &= ~(1u << 24);
    }
    if (i < length) {
        // Clearing bit 0x20 turns lower case into upper case, so "f" and "F" are the same.
        const char c = static_cast<char>(text[i] & ~0x20);
        if (c == 'E' || c == 'F' || c == 'G') {
            f = (f & ~0x00FF0000u) | (static_cast<uint32_t>(c == 'E' ? 1 : c == 'F' ? 2 : 0) << 16);
            ++i;
        }
    }
    // A part that is left out keeps its old value: "10" sets the width and leaves letter and digit
    // count alone.
    if (i < length && text[i] >= '0' && text[i] <= '9') {
        uint32_t width = 0;
        while (i < length && text[i] >= '0' && text[i] <= '9') width = width * 10 + static_cast<uint32_t>(text[i++] - '0');
        // The field holds 8 bits, so a width of 300 is stored as 44.
        f = (f & ~0xFFu) | (width & 0xFF);
    }
    if (i < length) {
        // Bit 31 records which separator was written, set for ',' and cleared for '.'. Any other
        // character at this point makes the string invalid.
        if (text[i] == '.') f &= ~(1u << 31);
        else if (text[i] == ',') f |= 1u << 31;
        else return false;
        ++i;
        uint32_t digits = 0;
        while (i < length && text[i] >= '0' && text[i] <= '9') digits = digits * 10 + static_cast<uint32_t>(text[i++] - '0');
        // Anything behind the digits, as in "F10.2x", rejects the whole string. A separator with
        // no digits after it is accepted and sets the count to 0.
        if (i != length) return false;
        f = (f & ~0xFF00u) | ((digits & 0xFF) << 8);
    }
    format = static_cast<int32_t>(f);
    return true;
}
