// The symbol table: hashed chains of variable records, array creation and definitions found by
// scanning the program once.
#include "terminal/basic/basic_variables.h"

#include <array>
#include <cstring>

#include "terminal/basic/basic_chars.h"
#include "terminal/basic/basic_errors.h"
#include "terminal/basic/basic_eval.h"
#include "terminal/basic/basic_keywords.h"
#include "terminal/basic/basic_state.h"
#include "terminal/basic/basic_tokens.h"
#include "terminal/basic/basic_resets.h"

int32_t gBasStatic[kStaticVariables] = {};

namespace {

constexpr int kChains = 64;
constexpr int kSavedPositions = 10;
constexpr uint8_t kNameMarker = 0xFE;

// One table serves variables and definitions. It holds pointers into the BASIC heap and into the
// program text, so it has to be cleared whenever either of them is replaced.
struct SymbolTable {
    std::array<BasVariable*, kChains> chains{};
    BYTE* scanPosition = nullptr;  // next record a definition scan looks at
    std::array<BYTE*, kSavedPositions> saved{};
    int savedCount = 0;
};
SymbolTable table;

void ResetVariables()
{
    table = SymbolTable{};
    for (int32_t& v : gBasStatic) v = 0;
    // Element 0 starts at 0x90A and not at zero; bas_reset_static_variables has to leave the same
    // values.
    gBasStatic[0] = 0x90A;
}

// The stored name already has "(" for "[", so only the incoming character is converted. The final
// test for the zero rejects a stored name that is merely longer, such as "AB%" when "AB" is
// sought.
bool SameName(const BasVariable* v, const char* name, int length)
{
    for (int i = 0; i < length; ++i) {
        char c = name[i];
        if (c == '[') c = '(';
        if (v->name[i] != c) return false;
    }
    return v->name[length] == '\0';
}

BasVariable* Lookup(const char* name, int length, uint32_t hash)
{
    for (BasVariable* v = table.chains[hash % kChains]; v; v = v->next)
        if (v->hash == hash && SameName(v, name, length)) return v;
    return nullptr;
}

// Adds a record without looking for an existing one. A second record of the same name would go to
// the head of the chain and hide the first, so callers look the name up beforehand.
BasVariable* NewRecord(const char* name, int length, int32_t kind, uint32_t hash)
{
    auto* record = reinterpret_cast<BasVariable*>(bas_heap_alloc_aligned(sizeof(BasVariable)));
    char* stored = reinterpret_cast<char*>(bas_heap_alloc(static_cast<DWORD>(length + 1)));
    for (int i = 0; i < length; ++i) stored[i] = name[i] == '[' ? '(' : name[i];
    stored[length] = '\0';
    // Construction clears the whole record, so it must come before the fields are set. The record
    // joins its chain last, when both allocations have succeeded and the name is complete.
    new (record) BasVariable{};
    record->kind = kind;
    record->hash = hash;
    record->name = stored;
    BasVariable*& head = table.chains[hash % kChains];
    record->next = head;
    head = record;
    return record;
}

// The body of a definition: after the name and its optional "()", past ":" and empty lines.
void ResolveDefinition(BasVariable* record)
{
    // The errors below move gBas.token to the faulty place in the definition, so the caller's
    // position is kept first.
    bas_save_position();
    BYTE* p = record->value.nameReference;  // the 0xFE in the executable part
    // Steps over the 0xFE marker and its four-byte operand.
    p += 5;
    if (*p == '(') {
        if (p[1] != ')') {
            gBas.token = p + 1;
            bas_error(50);
        }
        p += 2;
    }
    if (*p == ':') ++p;
    // When nothing follows the name on its line, the body starts on a later one: p + 1 is the next
    // line record, and its executable part is tried in turn. Reaching the end of the program means
    // there is no body, error 5.
    while (*p == tok::kEndOfLine) {
        BYTE* next = p + 1;
        if (bas_is_end_marker(next)) {
            gBas.token = p;
            bas_error(5);
        }
        p = bas_line_exec(next);
    }
    auto* def = reinterpret_cast<BasDefinition*>(bas_heap_alloc_aligned(sizeof(BasDefinition)));
    new (def) BasDefinition{};
    def->bodyStart = p;
    // The kind tells which member of value is in use, so both change together. Later calls find
    // kDefinition and skip this work.
    record->kind = vkind::kDefinition;
    record->value.definition = def;
    bas_restore_position();
}

}  // namespace

// "[" counts as "(", so both spellings reach the same chain. For "A%": 65, then 65 * 5 = 325, and
// 325 ^ 37 = 352, which is chain 352 % 64 = 32. Characters from 0x80 up are sign-extended before
// the XOR.
uint32_t bas_var_hash(const char* name, int length)
{
    uint32_t h = 0;
    for (int i = 0; i < length; ++i) {
        char c = name[i] == '[' ? '(' : name[i];
        h = (h * 5) ^ static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
    }
    return h;
}

// Definitions are forgotten along with variables, so the scan must start again at the first line.
// The gBasStatic values are kept.
void bas_clear_variables()
{
    table = SymbolTable{};
    table.scanPosition = gBas.programStart;
}

void bas_reset_static_variables()
{
    for (int32_t& v : gBasStatic) v = 0;
    gBasStatic[0] = 0x90A;
}

BasVariable* bas_find_variable(const char* name, int length)
{
    return Lookup(name, length, bas_var_hash(name, length));
}

BasVariable* bas_create_variable(const char* name, int length)
{
    bool array = length > 0 && (name[length - 1] == '(' || name[length - 1] == '[');
    // The type suffix stands before the bracket of an array name: in "A$(" the length is 3 and the
    // suffix is at index 1. A name without a suffix ends in error 5.
    const int suffixAt = length - 1 - (array ? 1 : 0);
    const char suffix = suffixAt >= 0 ? name[suffixAt] : '\0';
    int32_t kind;
    switch (suffix) {
    case '%':
    case '&': kind = vkind::kInt; break;
    case '!': kind = vkind::kFloat; break;
    case '$': kind = vkind::kString; break;
    default: bas_error(5);
    }
    // Each array kind is its scalar kind plus 8. The array itself stays null until bas_dim_array
    // builds it.
    if (array) kind += 8;
    BasVariable* record = NewRecord(name, length, kind, bas_var_hash(name, length));
    if (kind == vkind::kString) record->value.s = BasString{0, bas_empty_text};
    else if (kind == vkind::kFloat) record->value.f = 0.0;
    else if (kind == vkind::kInt) record->value.i = 0;
    else record->value.array = nullptr;
    return record;
}

// Expects gBas.token on the first bound, past the opening bracket, and leaves it past the closing
// one. The record receives its array only at the very end, so a failed DIM leaves its value as it
// was.
void bas_dim_array(BasVariable* record)
{
    if (record->kind < vkind::kIntArray || record->kind > vkind::kStringArray) bas_internal_error("variables");
    const std::string shown = bas_name_for_message(record->name, static_cast<int>(std::strlen(record->name)));
    int32_t sizes[kMaxDimensions];
    int dimensions = 0;
    if (*gBas.token == ')') bas_error(5);
    for (;;) {
        const int32_t value = bas_eval_int_arg();
        if (value < 0) bas_error(25, shown.c_str());
        if (dimensions == kMaxDimensions) bas_error(26, shown.c_str());
        // Bounds are inclusive and indexes start at 0: bounds 2,3 give sizes 3 and 4, so 12
        // elements, or 96 bytes for a float array.
        sizes[dimensions++] = value + 1;
        const BYTE c = *gBas.token;
        if (c == ',') {
            ++gBas.token;
            continue;
        }
        if (c == ')' || c == ']') {
            ++gBas.token;
            break;
        }
        bas_error(50);
    }
    int64_t count = 1;
    for (int d = 0; d < dimensions; ++d) {
        count *= sizes[d];
        // Checked after every factor, so the 64-bit product cannot overflow before the test sees
        // it.
        if (count > 0x7FFFFFFF) bas_error(23, shown.c_str());
    }
    const DWORD elementSize = record->kind == vkind::kIntArray ? 4 : record->kind == vkind::kFloatArray ? 8 : sizeof(BasString);
    auto* descriptor = reinterpret_cast<BasArray*>(bas_heap_try_alloc_aligned(sizeof(BasArray)));
    const uint64_t bytes = static_cast<uint64_t>(count) * elementSize;
    // The size is compared in 64 bits before it is narrowed to a DWORD; otherwise 0x20000000
    // floats would wrap to a request for 0 bytes.
    BYTE* data = descriptor && bytes < gBas.workspaceSize ? bas_heap_try_alloc_aligned(static_cast<DWORD>(bytes)) : nullptr;
    if (!descriptor || !data) bas_error(23, shown.c_str());
    new (descriptor) BasArray{};
    descriptor->dimensions = dimensions;
    descriptor->count = static_cast<int32_t>(count);
    descriptor->data = data;
    for (int d = 0; d < dimensions; ++d) descriptor->size[d] = sizes[d];
    std::memset(data, 0, static_cast<size_t>(bytes));
    if (record->kind == vkind::kStringArray) {
        auto* strings = reinterpret_cast<BasString*>(data);
        // Zeroed memory already serves numbers and string lengths, but each string also needs a
        // valid text pointer.
        for (int32_t i = 0; i < count; ++i) strings[i].text = bas_empty_text;
    }
    record->value.array = descriptor;
}

// Looks in the table first and reads the program only as far as needed. Definitions passed on the
// way are recorded unresolved, so later calls find them without another scan, and their bodies are
// checked only when they are used.
BasVariable* bas_find_definition(const char* name, int length)
{
    // The stored name begins with the name marker so that definitions never meet variables.
    char key[258];
    key[0] = static_cast<char>(kNameMarker);
    length = std::min(length, 256);
    std::memcpy(key + 1, name, static_cast<size_t>(length));
    const int keyLength = length + 1;
    const uint32_t hash = bas_var_hash(key, keyLength);
    BasVariable* found = Lookup(key, keyLength, hash);
    if (!found) {
        BYTE* rec = table.scanPosition ? table.scanPosition : gBas.programStart;
        while (!bas_is_end_marker(rec)) {
            BYTE* exec = bas_line_exec(rec);
            // Advancing before the line is examined lets the next scan resume after it, whichever
            // way the loop is left.
            rec += bas_line_length(rec);
            const bool sub = exec[0] == tok::kSub && (exec[1] == tok::kGosubName || exec[1] == tok::kGosub);
            const bool label = exec[0] == tok::kLabel;
            if (!sub && !label) continue;
            BYTE* ref = sub ? exec + 2 : exec + 1;
            if (*ref != tok::kNameRef) continue;
            // The operand is the distance back from the marker into the source form; the name
            // begins one byte after that place.
            const char* defName = reinterpret_cast<const char*>(ref - bas_get32(ref + 1) + 1);
            const int defLength = bas_ident_length(defName);
            char defKey[258];
            defKey[0] = static_cast<char>(kNameMarker);
            const int n = std::min(defLength, 256);
            std::memcpy(defKey + 1, defName, static_cast<size_t>(n));
            const uint32_t defHash = bas_var_hash(defKey, n + 1);
            if (Lookup(defKey, n + 1, defHash)) continue;  // the first definition of a name counts
            BasVariable* record = NewRecord(defKey, n + 1, vkind::kUnresolvedDefinition, defHash);
            record->value.nameReference = ref;
            if (n + 1 == keyLength && std::memcmp(defKey, key, static_cast<size_t>(keyLength)) == 0) {
                table.scanPosition = rec;
                found = record;
                break;
            }
        }
        if (!found) {
            // The whole program has now been read, so another unknown name fails without a new
            // scan.
            table.scanPosition = rec;
            bas_error(15, std::string(name, static_cast<size_t>(length)).c_str());
        }
    }
    if (found->kind == vkind::kUnresolvedDefinition) ResolveDefinition(found);
    return found;
}

void bas_save_position()
{
    if (table.savedCount == kSavedPositions) bas_error(93);
    table.saved[static_cast<size_t>(table.savedCount++)] = gBas.token;
}

// Positions come back in reverse order of saving. With none saved, gBas.token stays where it is.
void bas_restore_position()
{
    if (table.savedCount > 0) gBas.token = table.saved[static_cast<size_t>(--table.savedCount)];
}

const BYTE* bas_saved_position_top()
{
    return table.savedCount > 0 ? table.saved[static_cast<size_t>(table.savedCount - 1)] : nullptr;
}

std::string bas_name_for_message(const char* name, int length)
{
    std::string out;
    if (length > 0 && static_cast<BYTE>(name[0]) == tok::kSub) {
        out = "PROC";
        ++name;
        --length;
    }
    // Stops at the first control character, the terminating zero included, so the length may be an
    // upper limit. "PROC" counts towards the 255 characters.
    for (int i = 0; i < length && static_cast<BYTE>(name[i]) >= 0x20 && out.size() < 255; ++i) out += name[i];
    if (out.size() >= 255) out += "...";
    return out;
}

// Gives the length the variable functions expect, with suffix and bracket included: 3 for "A$(1)"
// and 2 for "A$", which are therefore two separate variables.
int bas_name_length(const char* name)
{
    int n = bas_ident_length(name);
    const char c = name[n];
    if (c == '%' || c == '&' || c == '!' || c == '$') ++n;
    if (name[n] == '(' || name[n] == '[') ++n;
    return n;
}

void bas_stray_operand() { bas_internal_error("variables"); }

const char* bas_source_operand(const BYTE* marker, uint32_t distance)
{
    const int64_t room = marker - gBas.programStart;
    // A distance of 0 would give the marker itself, and one above room a place before the program.
    // A distance equal to room is allowed and gives the first byte.
    if (distance == 0 || static_cast<int64_t>(distance) > room) bas_internal_error("variables");
    return reinterpret_cast<const char*>(marker - distance);
}

void BasicVariables_ResetGlobals()
{
    ResetVariables();
}
