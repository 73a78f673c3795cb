// Whole-array operators: element-wise arithmetic, string-array concatenation, the matrix product
// and the temporary arrays they produce.
#include "terminal/basic/basic_array_ops.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "terminal/basic/basic_errors.h"
#include "terminal/basic/basic_eval.h"
#include "terminal/basic/basic_stack.h"

namespace {

// One operand as it lies on the stack, read without moving the stack pointer so that an error
// leaves both operands in place.
struct Operand {
    int32_t tag = 0;
    size_t size = 0;  // bytes on the stack, a temporary array's data block included
    int32_t i = 0;
    double f = 0;
    BasString s;
    // For a reference this is the variable's own descriptor. For a temporary it points into the
    // stack item itself, so it holds only until something is pushed over that item.
    const BasArray* array = nullptr;

    bool IsNumber() const { return tag == stk::kInt || tag == stk::kFloat; }
    bool IsString() const { return tag == stk::kString || tag == stk::kStringTemp; }
    bool IsArray() const { return bas_is_array_tag(tag); }
    bool IsTemp() const { return tag == stk::kIntArrayTemp || tag == stk::kFloatArrayTemp || tag == stk::kStringArrayTemp; }
    bool IsIntKind() const { return tag == stk::kInt || tag == stk::kIntArray || tag == stk::kIntArrayTemp; }
    bool IsStringArray() const { return tag == stk::kStringArray || tag == stk::kStringArrayTemp; }
    bool IsNumericArray() const { return IsArray() && !IsStringArray(); }
    // A plain number ignores k and answers the same value each time, which lets one loop serve
    // array with array and array with number. Array tags run integer, float, string, each followed
    // by its temporary form, so the comparison with kIntArrayTemp picks both integer forms.
    // Callers must have ruled strings out.
    double Float(int32_t k) const
    {
        if (!IsArray()) return tag == stk::kInt ? i : f;
        if (tag <= stk::kIntArrayTemp) return reinterpret_cast<const int32_t*>(array->data)[k];
        return reinterpret_cast<const double*>(array->data)[k];
    }
    int32_t Int(int32_t k) const
    {
        if (!IsArray()) return tag == stk::kInt ? i : bas_float_to_int(f);
        if (tag <= stk::kIntArrayTemp) return reinterpret_cast<const int32_t*>(array->data)[k];
        return bas_float_to_int(reinterpret_cast<const double*>(array->data)[k]);
    }
    // Hands out length and pointer only; the text still belongs to the variable or the stack item.
    BasString Str(int32_t k) const { return IsArray() ? reinterpret_cast<const BasString*>(array->data)[k] : s; }
};

// The stack grows downwards, so the item under the top one starts at p plus the size worked out
// here. PopBoth relies on the same size to take the item off.
Operand Peek(BYTE* p)
{
    Operand o;
    o.tag = *reinterpret_cast<const int32_t*>(p);
    switch (o.tag) {
    case stk::kInt: o.i = reinterpret_cast<StackInt*>(p)->value, o.size = sizeof(StackInt); break;
    case stk::kFloat: o.f = reinterpret_cast<StackFloat*>(p)->value, o.size = sizeof(StackFloat); break;
    case stk::kString:
    case stk::kStringTemp: {
        auto* item = reinterpret_cast<StackString*>(p);
        o.s = BasString{item->length, item->text};
        o.size = sizeof(StackString);
        break;
    }
    case stk::kIntArray:
    case stk::kFloatArray:
    case stk::kStringArray:
        o.array = static_cast<const BasArray*>(reinterpret_cast<StackArrayRef*>(p)->descriptor);
        o.size = sizeof(StackArrayRef);
        break;
    case stk::kIntArrayTemp:
    case stk::kFloatArrayTemp:
    case stk::kStringArrayTemp: {
        o.array = &reinterpret_cast<StackTempArray*>(p)->descriptor;
        // A temporary array is two items in one: the header with its descriptor, then a block with
        // 8 bytes of header and the elements. Both count towards the size, or the elements would
        // be left behind on the stack.
        const auto* block = reinterpret_cast<const StackBlock*>(p + sizeof(StackTempArray));
        o.size = sizeof(StackTempArray) + 8 + static_cast<size_t>(block->size);
        break;
    }
    default: bas_internal_error("evaluate");
    }
    return o;
}

// Releases what an operand owns; called after its item has been taken off the stack and before
// anything new is pushed over it.
void Release(const Operand& o)
{
    // Only the temporary string forms own text that must be freed. A numeric temporary needs
    // nothing here, since its elements go with the stack space they lie in.
    if (o.tag == stk::kStringTemp) bas_string_free(static_cast<DWORD>(o.s.length), o.s.text);
    if (o.tag == stk::kStringArrayTemp)
        bas_string_free_array(reinterpret_cast<BasString*>(o.array->data), static_cast<DWORD>(o.array->count * sizeof(BasString)));
}

void NeedSameDims(const Operand& l, const Operand& r)
{
    // A plain number or string fits an array of any shape, so shapes are compared only when both
    // sides are arrays.
    if (l.IsArray() && r.IsArray() && !bas_same_dims(*l.array, *r.array)) bas_error(76);
}

// Sums and differences go through unsigned so that they wrap, 2147483647 + 1 giving -2147483648,
// while a product out of range raises error 58.
int32_t IntElement(int op, int32_t a, int32_t b)
{
    switch (op) {
    case 1: return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    case 2: return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
    case 3: {
        // The largest product here is 32767 * 32767 = 1073676289, which fits, so the detour
        // through double is skipped.
        if (a >= 0 && a <= 32767 && b >= 0 && b <= 32767) return a * b;
        const double product = static_cast<double>(a) * static_cast<double>(b);
        // The limit is the same on both sides of zero: 65536 * 32768 and -65536 * 32768 are both
        // refused.
        if (std::fabs(product) > 2147483647.0) bas_error(58);
        return static_cast<int32_t>(product);
    }
    default:  // MOD; -1 is answered directly, the CPU's division would trap on the lowest integer
        if (b == 0) bas_error(55);
        // The remainder takes the sign of the left side: -7 MOD 3 is -1.
        return b == -1 ? 0 : a % b;
    }
}

double FloatElement(int op, double a, double b)
{
    switch (op) {
    case 1: return a + b;
    case 2: return a - b;
    case 3: return a * b;
    default:
        // Division is what arrives here, since NumericArrays sends MOD to IntElement. The
        // comparison catches -0.0 too.
        if (b == 0.0) bas_error(55);
        return a / b;
    }
}

// Takes both operands off the stack and releases what they own; the result is pushed after.
void PopBoth(const Operand& l, const Operand& r)
{
    gBas.stackPointer += r.size + l.size;
    Release(r);
    Release(l);
}

void NumericArrays(int op, const Operand& l, const Operand& r)
{
    // A temporary integer array, or a temporary float array under MOD, cannot be reused as the left side.
    if (l.tag == stk::kIntArrayTemp || (l.tag == stk::kFloatArrayTemp && op == 7)) bas_error(80);
    NeedSameDims(l, r);
    // Copied by value because a temporary's descriptor lies in the stack space that the result
    // will be pushed over. At least one side must be an array: with two plain numbers r.array
    // would be null.
    const BasArray model = l.IsArray() ? *l.array : *r.array;
    // MOD gives integers even from floats, which Int converts first. Division gives floats even
    // from integers, so 7 / 2 is 3.5. The other operators stay integer only when both sides are.
    const bool intResult = op == 7 || (op != 5 && l.IsIntKind() && r.IsIntKind());
    // The elements are worked out beside the stack. An error half-way then leaves both operands in
    // place, and pushing the result cannot overwrite an operand that is still being read.
    std::vector<int32_t> ints;
    std::vector<double> floats;
    if (intResult) ints.resize(static_cast<size_t>(model.count));
    else floats.resize(static_cast<size_t>(model.count));
    for (int32_t k = 0; k < model.count; ++k) {
        if (intResult) ints[static_cast<size_t>(k)] = IntElement(op, l.Int(k), r.Int(k));
        else floats[static_cast<size_t>(k)] = FloatElement(op, l.Float(k), r.Float(k));
    }
    PopBoth(l, r);
    BasArray* result = bas_make_temp_array(intResult ? 2 : 3, model);
    if (intResult) std::memcpy(result->data, ints.data(), ints.size() * sizeof(int32_t));
    else std::memcpy(result->data, floats.data(), floats.size() * sizeof(double));
}

void StringArrays(const Operand& l, const Operand& r)
{
    if (l.tag == stk::kStringArrayTemp && r.IsString()) bas_error(80);
    NeedSameDims(l, r);
    if (r.IsString() && r.s.length == 0 && l.tag == stk::kStringArray) {
        // Nothing to append: the left array itself is the result.
        gBas.stackPointer += r.size;
        Release(r);
        return;
    }
    // With an empty left string the right array is the result, passed on by reference to save a
    // copy. A temporary right array takes the full path below instead.
    if (l.IsString() && l.s.length == 0 && r.tag == stk::kStringArray) {
        // Fetched before the pop; it points at the variable's descriptor, not into the stack item,
        // so it stays usable afterwards.
        void* descriptor = const_cast<BasArray*>(r.array);
        PopBoth(l, r);
        bas_push_array(descriptor, 4);
        return;
    }
    const BasArray model = l.IsArray() ? *l.array : *r.array;
    // The joined texts are kept here because PopBoth frees the texts of temporary operands before
    // the result array is made.
    std::vector<std::string> texts(static_cast<size_t>(model.count));
    for (int32_t k = 0; k < model.count; ++k) {
        const BasString a = l.Str(k);
        const BasString b = r.Str(k);
        if (a.length + b.length > kBasMaxString) bas_error(61);
        texts[static_cast<size_t>(k)].assign(a.text, static_cast<size_t>(a.length)).append(b.text, static_cast<size_t>(b.length));
    }
    PopBoth(l, r);
    BasArray* result = bas_make_temp_array(4, model);
    auto* elements = reinterpret_cast<BasString*>(result->data);
    for (int32_t k = 0; k < model.count; ++k) {
        const std::string& t = texts[static_cast<size_t>(k)];
        // bas_make_temp_array has already set each element to the shared empty text, so an empty
        // result needs no allocation.
        if (t.empty()) continue;
        elements[k].text = bas_string_alloc(static_cast<DWORD>(t.size()));
        std::memcpy(elements[k].text, t.data(), t.size());
        elements[k].length = static_cast<int32_t>(t.size());
    }
}

void MatrixProduct(const Operand& l, const Operand& r)
{
    // Only references are taken on the right, and the tag comparison that follows then rules out a
    // temporary, a plain number or a mixed element type on the left as well.
    if (r.tag != stk::kIntArray && r.tag != stk::kFloatArray) bas_error(70);
    if (l.tag != r.tag) bas_error(r.tag == stk::kIntArray ? 71 : 72);
    const BasArray& a = *l.array;
    const BasArray& b = *r.array;
    if (a.dimensions < 1 || a.dimensions > 2 || b.dimensions < 1 || b.dimensions > 2) bas_error(77);
    // Rows and inner size of the left side, inner size and columns of the right side.
    const int32_t rows = a.dimensions == 2 ? a.size[0] : 1;
    // A one-dimensional left side counts as a single row, a one-dimensional right side as a single
    // column. A 2 by 3 array times 3 elements therefore has rows 2, inner 3 and columns 1.
    const int32_t inner = a.dimensions == 2 ? a.size[1] : a.size[0];
    const int32_t columns = b.dimensions == 2 ? b.size[1] : 1;
    if (b.size[0] != inner) bas_error(77);
    BasArray shape;
    // The result drops the dimension that a vector operand lacks: vector by vector gives one
    // element, 2 by 3 times 3 elements gives a vector of 2, and two matrices give rows by columns.
    if (a.dimensions == 1 && b.dimensions == 1) {
        shape.dimensions = 1, shape.size[0] = 1;
    } else if (a.dimensions == 1) {
        shape.dimensions = 1, shape.size[0] = columns;
    } else if (b.dimensions == 1) {
        shape.dimensions = 1, shape.size[0] = rows;
    } else {
        shape.dimensions = 2, shape.size[0] = rows, shape.size[1] = columns;
    }
    // Multiplied in 64 bits so that the test itself cannot overflow; below the limit the 32-bit
    // product for count is exact.
    if (static_cast<int64_t>(rows) * columns > 0x7FFFFFF) bas_error(89);
    shape.count = rows * columns;
    const bool integers = r.tag == stk::kIntArray;
    std::vector<int32_t> ints(integers ? static_cast<size_t>(shape.count) : 0);
    std::vector<double> floats(integers ? 0 : static_cast<size_t>(shape.count));
    for (int32_t i = 0; i < rows; ++i) {
        for (int32_t j = 0; j < columns; ++j) {
            uint32_t isum = 0;  // integer sums wrap
            double fsum = 0;
            for (int32_t k = 0; k < inner; ++k) {
                // Elements lie row by row. In a 2 by 3 left side, row 1 and k = 2 is element 1 * 3
                // + 2 = 5, while the right side steps down column j by a whole row for each k.
                const int32_t ai = i * inner + k;
                const int32_t bi = k * columns + j;
                if (integers) isum += static_cast<uint32_t>(l.Int(ai)) * static_cast<uint32_t>(r.Int(bi));
                else fsum += l.Float(ai) * r.Float(bi);
            }
            const size_t e = static_cast<size_t>(i * columns + j);
            if (integers) ints[e] = static_cast<int32_t>(isum);
            else floats[e] = fsum;
        }
    }
    PopBoth(l, r);
    BasArray* result = bas_make_temp_array(integers ? 2 : 3, shape);
    if (integers) std::memcpy(result->data, ints.data(), ints.size() * sizeof(int32_t));
    else std::memcpy(result->data, floats.data(), floats.size() * sizeof(double));
}

}  // namespace

// Compares each extent and not the element count, so 6 elements and 2 by 3 do not match.
bool bas_same_dims(const BasArray& a, const BasArray& b)
{
    if (a.dimensions != b.dimensions) return false;
    for (int d = 0; d < a.dimensions; ++d)
        if (a.size[d] != b.size[d]) return false;
    return true;
}

BasArray* bas_make_temp_array(int elementKind, const BasArray& model)
{
    const DWORD elementSize = elementKind == 2 ? 4 : elementKind == 3 ? 8 : sizeof(BasString);
    // Worked out in 64 bits and capped before the narrowing to DWORD, so a huge count ends in
    // error 89 and not in a small block.
    const uint64_t bytes = static_cast<uint64_t>(model.count) * elementSize;
    if (bytes > 0x7FFFFFF0u) bas_error(89);
    // The data block goes on first and the descriptor over it, the layout in which Peek finds the
    // block right behind the header.
    BYTE* data = elementKind == 4 ? bas_push_string_block(static_cast<DWORD>(bytes)) : bas_push_block(static_cast<DWORD>(bytes));
    if (!data) bas_error(89);
    if (gBas.stackPointer - sizeof(StackTempArray) < gBas.stackLimit) {
        // Takes the block off again before the error: 8 bytes of header plus the data rounded up
        // to 8. Three integers are 12 bytes, so 8 + 16 = 24 come off.
        gBas.stackPointer += 8 + ((bytes + 7) & ~uint64_t{7});
        bas_error(89);
    }
    if (elementKind == 4) {
        auto* strings = reinterpret_cast<BasString*>(data);
        for (int32_t k = 0; k < model.count; ++k) strings[k] = BasString{0, bas_empty_text};
    } else {
        std::memset(data, 0, static_cast<size_t>(bytes));
    }
    gBas.stackPointer -= sizeof(StackTempArray);
    auto* item = reinterpret_cast<StackTempArray*>(gBas.stackPointer);
    item->tag = elementKind == 2 ? stk::kIntArrayTemp : elementKind == 3 ? stk::kFloatArrayTemp : stk::kStringArrayTemp;
    item->pad = 0;
    item->descriptor = model;
    // The copied model still points at its own array's elements; this line turns the copy to the
    // new block.
    item->descriptor.data = data;
    return &item->descriptor;
}

void bas_array_binary(int op)
{
    // The right operand was pushed last and is on top, with the left one directly behind it. Both
    // are only looked at here; the function that does the work removes them.
    const Operand r = Peek(gBas.stackPointer);
    const Operand l = Peek(gBas.stackPointer + r.size);
    if (op == 4) {
        MatrixProduct(l, r);
        return;
    }
    // Joining is chosen by the right side first, so the left side still has to be checked: a
    // number raises error 64 and a numeric array error 80.
    if (op == 1 && (r.IsStringArray() || (r.IsString() && l.IsStringArray()))) {
        if (l.IsNumber()) bas_error(64);
        if (!l.IsString() && !l.IsStringArray()) bas_error(80);
        StringArrays(l, r);
        return;
    }
    const bool arithmetic = op == 1 || op == 2 || op == 3 || op == 5 || op == 7;
    if (!arithmetic || r.IsStringArray() || r.IsString()) bas_error(80);
    // A plain string on the left is error 63, while a string array passes this line and is refused
    // by the next with error 80.
    if (l.IsString()) bas_error(63);
    if (!l.IsNumber() && !l.IsNumericArray()) bas_error(80);
    NumericArrays(op, l, r);
}
