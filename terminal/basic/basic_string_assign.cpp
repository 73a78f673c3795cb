// Assignments to part of a string (LEFT$(, MID$(, RIGHT$() and to a file's length and position
// (EXT #, PTR #). A string target never changes its length: only characters inside it are written.
#include "terminal/basic/basic_ext_statements.h"

#include <algorithm>
#include <cstring>

#include "terminal/basic/basic_assign.h"
#include "terminal/basic/basic_errors.h"
#include "terminal/basic/basic_eval.h"
#include "terminal/basic/basic_files.h"
#include "terminal/basic/basic_functions.h"
#include "terminal/basic/basic_memory.h"
#include "terminal/basic/basic_state.h"
#include "terminal/basic/basic_statements.h"
#include "terminal/kernel/storage/file_api.h"

namespace {

enum class Part { kLeft, kMid, kRight };

void Expect(BYTE c, int error)
{
    if (*gBas.token != c) bas_error(error);
    ++gBas.token;
}

// The characters of the target as they stand now: a string variable, or a CR-ended text in the
// workspace.
struct TargetText {
    char* text;
    int32_t length;
};

TargetText ReadTarget(const BasLvalue& target)
{
    if (target.kind == lkind::kString) {
        const auto* s = reinterpret_cast<const BasString*>(target.address);
        return {s->text, s->length};
    }
    const int32_t length = bas_workspace_string_length(static_cast<DWORD>(target.offset));
    if (length > 0) bas_check_write(target.offset, length);
    return {reinterpret_cast<char*>(bas_address_of(static_cast<uint32_t>(target.offset))), length};
}

void StringPartAssign(Part part)
{
    ++gBas.token;
    BasLvalue target;
    bas_get_lvalue(target);
    if (target.kind != lkind::kString && target.kind != lkind::kText) bas_error(64);
    int32_t start = 1;
    if (part == Part::kMid) {
        Expect(',', 39);
        start = bas_eval_int_arg();
    }
    int32_t count = kBasMaxString;
    if (*gBas.token == ',') {
        ++gBas.token;
        count = bas_eval_int_arg();
        if (part == Part::kRight) count = std::max(count, 0);
        else if (count < 0) count = kBasMaxString;
        else if (count == 0) count = 1;
    }
    Expect(')', 41);
    Expect('=', 38);
    bas_eval_expr();
    bas_check_statement_end();
    bool temporary = false;
    const BasString value = bas_pop_string_arg(&temporary);

    // The target is read after the value: evaluating it may have moved string memory.
    const TargetText t = ReadTarget(target);
    int32_t from = 0;
    int32_t n = 0;
    switch (part) {
    case Part::kLeft:
        n = std::min({count, value.length, t.length});
        break;
    case Part::kMid:
        from = std::max(start, 1) - 1;
        if (from < t.length) n = std::min({count, value.length, t.length - from});
        break;
    case Part::kRight:
        n = std::min(count, value.length);
        if (n > t.length) n = 0;
        from = t.length - n;
        break;
    }
    // The value may be the target's own text.
    if (n > 0) std::memmove(t.text + from, value.text, static_cast<size_t>(n));
    if (temporary) bas_string_free(static_cast<DWORD>(value.length), value.text);
}

void StatementLeftAssign() { StringPartAssign(Part::kLeft); }
void StatementMidAssign() { StringPartAssign(Part::kMid); }
void StatementRightAssign() { StringPartAssign(Part::kRight); }

// "#handle = value": the handle as one factor, the value as a whole expression.
void FileWordAssign(bool length)
{
    ++gBas.token;
    Expect('#', 44);
    const int handle = bas_eval_int_factor();
    Expect('=', 38);
    const int32_t value = bas_eval_int_arg();
    bas_check_statement_end();
    // A failure leaves its code in the file error word; the statement reports nothing.
    if (length) Kernel_chsize(handle, value);
    else bas_file_setptr(handle, value);
}

void StatementExtAssign() { FileWordAssign(true); }
void StatementPtrAssign() { FileWordAssign(false); }

}  // namespace

void bas_install_string_assign_statements()
{
    bas_set_ext_statement(0x04, &StatementLeftAssign);
    bas_set_ext_statement(0x06, &StatementMidAssign);
    bas_set_ext_statement(0x09, &StatementRightAssign);
    bas_set_ext_statement(0x02, &StatementExtAssign);
    bas_set_ext_statement(0x08, &StatementPtrAssign);
}
