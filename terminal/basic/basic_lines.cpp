// Line search, line references and renumbering of the loaded program.
#include "terminal/basic/basic_lines.h"

#include "terminal/basic/basic_errors.h"
#include "terminal/basic/basic_keywords.h"
#include "terminal/basic/basic_state.h"
#include "terminal/basic/basic_tokens.h"

namespace {

// Where a search for line references in the source part stands (renumbering's pairing step).
BYTE* NextSourceRef(BYTE* p, BYTE* end)
{
    while (p < end) {
        if (*p == tok::kLineRef) return p;
        // Quoted text is skipped whole, since a byte inside it could equal kLineRef without being
        // a reference.
        if (*p == '"') {
            ++p;
            while (p < end && *p != '"') ++p;
        }
        ++p;
    }
    return nullptr;
}

}  // namespace

BYTE* bas_find_line(unsigned number)
{
    BYTE* rec = gBas.programStart;
    while (!bas_is_end_marker(rec) && bas_line_number(rec) < number) rec += bas_line_length(rec);
    return rec;
}

BYTE* bas_find_line_of(const BYTE* address)
{
    if (!address || !gBas.programStart || address < gBas.programStart || address >= gBas.programEnd) return nullptr;
    BYTE* rec = gBas.programStart;
    while (!bas_is_end_marker(rec)) {
        BYTE* next = rec + bas_line_length(rec);
        if (address >= rec && address < next) return rec;
        rec = next;
    }
    return nullptr;
}

// Overwrites the reference in place: its 16-bit line number gives way to the 32-bit offset of the
// target's executable part, so the next run needs no search.
BYTE* bas_resolve_line_ref(BYTE* reference)
{
    const unsigned number = bas_get16(reference + 1);
    BYTE* rec = bas_find_line(number);
    if (bas_is_end_marker(rec) || bas_line_number(rec) != number) bas_error(12, static_cast<int>(number));
    BYTE* target = bas_line_exec(rec);
    reference[0] = tok::kLineRefResolved;
    bas_put32(reference + 1, bas_offset_of(target));
    return target;
}

// Returns the start of the following token. Operand bytes can look like tokens, so walkers depend
// on these lengths; a new token with operands needs its case here, or the walk loses step.
BYTE* bas_skip_token(BYTE* p)
{
    const BYTE c = *p;
    switch (c) {
    case tok::kVarUnresolved:
    case 0x03: case 0x04: case 0x05: case 0x06: case 0x07: case 0x08: case 0x09: case 0x0A:
    case tok::kInt32:
    case tok::kString:
    case tok::kStringQuotes:
    case tok::kLineRef:
    case tok::kLineRefResolved:
    case tok::kNameRef:
    case tok::kIf: case tok::kIfBlock: case tok::kIfLine: case 0x90: case 0x91:
        return p + 5;
    case tok::kStaticVar:
    case tok::kStaticIndirect:
    case tok::kIntSmall:
    case tok::kExtended:
        return p + 2;
    case tok::kFailedLine:
        // The same byte is a two-byte failure mark or the one-byte RESTART.
        return bas_is_failed_line(p) ? p + 2 : p + 1;
    case tok::kGosubName:
    case tok::kGosubNameResolved:
    case tok::kLabel:
        return p + 6;
    case tok::kFloat:
        return p + 9;
    case tok::kElse: case tok::kElseResolved: case tok::kElseBlock: case tok::kElseBlockResolved:
    case tok::kWhile: case tok::kWhileResolved: case 0xC5: case 0xC6: case tok::kStar: case 0xE9: case 0xEA:
        return p + 3;
    case tok::kGoto:
        // One byte for the token itself plus a five-byte name reference.
        return p[1] == tok::kNameRef ? p + 6 : p + 1;
    default:
        break;
    }
    if (c == ' ' || c == '"' || c == 0x7F || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
        (c >= 'a' && c <= 'z'))
        bas_error(7);
    return p + 1;
}

bool bas_is_failed_line(const BYTE* p)
{
    const BYTE n = p[1];
    // All three bytes must fit: the mark, one of these error codes, and the end of the line right
    // after it.
    return p[0] == tok::kFailedLine && (n == 5 || n == 11 || n == 40 || n == 41 || n == 43 || n == 81) && p[2] == 0;
}

// First renumbering pass: points each reference at the target's record, not its executable part,
// so the new number can be read from there later. A reference to an absent line keeps its number
// for the second pass to report.
void bas_resolve_line_refs(BYTE* record)
{
    BYTE* p = bas_line_exec(record);
    while (*p != tok::kEndOfLine) {
        if (*p == tok::kLineRef || *p == tok::kLineRefResolved) {
            BYTE* target = nullptr;
            if (*p == tok::kLineRef) {
                const unsigned number = bas_get16(p + 1);
                BYTE* rec = bas_find_line(number);
                if (!bas_is_end_marker(rec) && bas_line_number(rec) == number) target = rec;
            } else {
                // Still the record's offset from an earlier pass.
                target = bas_address_of(static_cast<uint32_t>(bas_get32(p + 1)));
            }
            if (target) {
                p[0] = tok::kLineRefResolved;
                bas_put32(p + 1, bas_offset_of(target));
            }
        }
        p = bas_skip_token(p);
    }
}

// Second pass, run after the numbers have changed. It pairs the references of the executable part
// with those in the source part by order, so both must hold them in the same sequence.
void bas_renumber_line_refs(BYTE* record)
{
    BYTE* exec = bas_line_exec(record);
    BYTE* source = NextSourceRef(record + 6, exec);
    for (BYTE* p = exec; *p != tok::kEndOfLine; p = bas_skip_token(p)) {
        if (*p != tok::kLineRef && *p != tok::kLineRefResolved) continue;
        if (!source) bas_internal_error("tokens");
        if (*p == tok::kLineRefResolved) {
            BYTE* target = bas_address_of(static_cast<uint32_t>(bas_get32(p + 1)));
            bas_put16(source + 1, bas_line_number(target));
            // Changes the record's offset into that of its executable part, the form
            // bas_resolve_line_ref also leaves.
            bas_put32(p + 1, bas_offset_of(bas_line_exec(target)));
        } else {
            // The token pointer stands on the reference while the error is raised and is then put
            // back; the loop goes on, and the source keeps the old number.
            BYTE* saved = gBas.token;
            gBas.token = p;
            bas_raise_error(134, static_cast<int>(bas_get16(p + 1)));
            gBas.token = saved;
        }
        // A source reference takes three bytes: the token and a 16-bit number.
        source = NextSourceRef(source + 3, exec);
    }
}

void bas_renumber(BYTE* programStart, unsigned first, unsigned step, bool referencesNameNewNumbers)
{
    // Numbers the records in order and tells whether the end was reached before the numbers passed
    // kBasMaxLineNumber.
    auto number = [&](unsigned from, unsigned by) {
        unsigned n = from;
        BYTE* rec = programStart;
        while (!bas_is_end_marker(rec) && n <= kBasMaxLineNumber) {
            bas_set_line_number(rec, n);
            n += by;
            rec += bas_line_length(rec);
        }
        return bas_is_end_marker(rec);
    };
    if (referencesNameNewNumbers) number(first, step);
    for (BYTE* rec = programStart; !bas_is_end_marker(rec); rec += bas_line_length(rec)) bas_resolve_line_refs(rec);
    bool reachedEnd = number(first, step);
    // When the step is too wide for the program, numbering starts over from 1 in steps of 1.
    if (!reachedEnd && step != 1) reachedEnd = number(1, 1);
    for (BYTE* rec = programStart; !bas_is_end_marker(rec); rec += bas_line_length(rec)) bas_renumber_line_refs(rec);
    // Raised last, so the references have been rewritten even when the numbers ran out.
    if (!reachedEnd) bas_error(132);
}
