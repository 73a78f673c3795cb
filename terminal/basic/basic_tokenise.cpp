// One source line to a ProgramLine record: keywords to tokens (source form), then the compact
// markers the statement loop reads (executable form).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "terminal/basic/basic_chars.h"
#include "terminal/basic/basic_errors.h"
#include "terminal/basic/basic_keywords.h"
#include "terminal/basic/basic_state.h"
#include "terminal/basic/basic_tokens.h"

namespace {

// Builds the record in two passes that share one write offset. SourceForm copies the text behind
// the header with keywords, names and operators turned into tokens; ExecutableForm reads that copy
// back from the record and appends compact markers. Names and string texts stay in the source form
// and their markers hold the distance back to them, so both forms have to stay together. Warnings
// are raised at once, while the first error number waits in the Tokeniser until bas_tokenise_line
// replaces the executable form with it.
constexpr int kMaxWord = 25;
// Bytes 0 and 1 hold the line number, 2 and 3 the record's length, 4 and 5 the offset of the
// executable form; the source form starts at 6.
constexpr int kHeader = 6;
constexpr int kWarnNumberFormat = 145;

// State of one line. `write` is an offset into the record and runs through both passes; `read`
// walks the source text and is used by the first pass only.
struct Tokeniser {
    BYTE* record = nullptr;
    int write = 0;
    const BYTE* read = nullptr;
    // True where a statement may begin: there "*" opens a star line and brackets are not counted.
    bool statementStart = true;
    // True until something other than a blank has been copied; it separates a block ELSE from one
    // inside a line.
    bool firstItem = true;
    // Set by keywords that take line numbers, so that digits after them become a reference and not
    // a number.
    bool lineNumberMayFollow = false;
    // One balance for "(", "[" and keywords that end in "("; it goes negative at a closer without
    // an opener.
    int parens = 0;
    int error = 0;

    // Both passes write through here, so this is the one bounds check; the caller's record must
    // hold kBasRecordBufferSize bytes.
    void Emit(int byte)
    {
        if (write >= kBasRecordBufferSize - 1) bas_error(10);
        record[write++] = static_cast<BYTE>(byte);
    }
    // Raises the warning now and keeps the first error number of the line. An unclosed string
    // inside an open parenthesis warns twice, but the line fails with 43, not 41.
    void Flag(int warning, int errorNumber)
    {
        bas_raise_error(warning);
        if (error == 0) error = errorNumber;
    }
};

// Reads decimal digits of a line number; over 65279 warns and gives 0.
unsigned ReadLineNumber(Tokeniser& t)
{
    unsigned value = 0;
    while (bas_is_digit(*t.read)) {
        value = value * 10 + static_cast<unsigned>(*t.read++ - '0');
        // Testing after each digit keeps the value at 652799 or less, so the multiplication cannot
        // overflow.
        if (value > kBasMaxLineNumber) {
            // The remaining digits are skipped as well, or they would be copied as a number of
            // their own.
            t.Flag(133, 11);
            while (bas_is_digit(*t.read)) ++t.read;
            return 0;
        }
    }
    return value;
}

// Every apostrophe becomes the REM token, also those inside the comment; the executable pass stops
// at the first one.
void CopyRestAsComment(Tokeniser& t)
{
    while (*t.read) {
        t.Emit(*t.read == '\'' ? tok::kRem : *t.read);
        ++t.read;
    }
}

void CopyName(Tokeniser& t)
{
    while (bas_is_ident_char(*t.read)) t.Emit(*t.read++);
}

// Copies an identifier: a static integer as it stands, a label, or a variable behind 0x01.
void Identifier(Tokeniser& t)
{
    const BYTE* start = t.read;
    // "A%" is a static integer, while "A%(" and "A%[" are arrays and take the variable path below.
    const bool isStatic = ((bas_is_upper(start[0]) || start[0] == '@') && start[1] == '%' && start[2] != '(' &&
                           start[2] != '[');
    if (isStatic) {
        t.Emit(*t.read++);
        t.Emit(*t.read++);
        return;
    }
    const BYTE* p = start;
    while (bas_is_ident_char(*p)) ++p;
    // The whole name is scanned before anything is emitted, because a label needs its two marker
    // bytes in front of it.
    if (*p == ':') {
        t.Emit(tok::kLabel);
        t.Emit(tok::kNameRef);
        CopyName(t);
        return;  // the ":" is copied next and starts a statement
    }
    t.Emit(tok::kVarUnresolved);
    CopyName(t);
    const BYTE c = *t.read;
    // The type suffix belongs to the name, so it is copied now and not left to be read as an
    // operator or number.
    if (c == '%' || c == '$' || c == '!' || c == '&') t.Emit(*t.read++);
}

// Tries the keyword table at the read position; true when a token was emitted.
bool Keyword(Tokeniser& t)
{
    char word[kMaxWord + 1];
    int length = 0;
    bool paren = false;
    const BYTE* p = t.read;
    while (length < kMaxWord) {
        const int c = *p;
        // After a "(" letters and digits no longer belong to the word: "LEFT$(A" is collected as
        // "LEFT$(".
        const bool wanted = paren ? (c == '$' || c == '(' || c == '_' || c == ' ')
                                  : (bas_is_alnum(c) || c == '$' || c == '(' || c == '_' || c == ' ');
        if (!wanted) break;
        if (c == '(') paren = true;
        word[length++] = static_cast<char>(c);
        ++p;
    }
    word[length] = '\0';
    const bool tooLong = length == kMaxWord;
    // A word that filled the buffer may have been cut, so a point after it does not count as an
    // abbreviation.
    const bool abbreviated = !tooLong && *p == '.';
    // A single letter is a variable unless a point marks it as a short keyword.
    if (length == 1 && !abbreviated) return false;
    if (bas_is_lower(word[0])) return false;
    int row = bas_keyword_index(word[0]);
    if (row == 0xFF) return false;
    const auto keywords = bas_keywords();
    // Rows with the same first letter have to stand together in the table, as the scan stops at
    // the first different one.
    for (; row < static_cast<int>(keywords.size()) && keywords[static_cast<size_t>(row)].name[0] == word[0]; ++row) {
        const BasicKeyword& kw = keywords[static_cast<size_t>(row)];
        const bool shortForm = abbreviated && length < kw.length;
        // A short form is compared over at least the keyword's minimum length. With a minimum of
        // 3, two typed letters give 3, which exceeds the length, and the row is passed over.
        const int compared = shortForm ? std::max(length, kw.minimum) : kw.length;
        // Exact bytes: the generator's mixed-case names (Step%, Date$) stay variables.
        if (std::strncmp(word, kw.name, static_cast<size_t>(compared)) != 0 || compared > length) continue;
        // A keyword that runs on into a longer name is part of that name. This ends the search,
        // not just the row, so a longer keyword has to stand before a shorter one that begins it.
        if (!shortForm && compared < length && bas_is_ident_char(static_cast<BYTE>(word[compared]))) return false;
        t.read += compared;
        // Swallows the point of an abbreviation; the stored token stands for the full keyword.
        if (*t.read == '.') ++t.read;
        // Emit: the extended prefix first; ELSE as the line's first item is the block form.
        if (kw.prefix == 0xFF) t.Emit(0xFF);
        uint8_t code = kw.token;
        if (code == tok::kElse && t.firstItem) code = tok::kElseBlock;
        t.Emit(code);
        if (kw.name[kw.length - 1] == '(') ++t.parens;
        const bool wasFirst = t.firstItem;
        t.firstItem = false;
        t.statementStart = false;
        // A statement follows THEN and an ELSE inside the line, so a "*" after them opens a star
        // line.
        if (kw.prefix == 0 && (code == tok::kThen || (code == tok::kElse && !wasFirst))) t.statementStart = true;
        if (kw.flags & kKwLineNumberFollows) t.lineNumberMayFollow = true;
        if (kw.prefix == 0 && code == tok::kRem) {
            CopyRestAsComment(t);
            return true;
        }
        // The name of a SUB is stored behind a GOSUB token and a name marker, the same pair a call
        // by name has in the source form.
        if (kw.prefix == 0 && code == tok::kSub) {
            while (*t.read == ' ' || *t.read == '\t') t.Emit(*t.read++);
            t.Emit(tok::kGosub);
            t.Emit(tok::kNameRef);
            CopyName(t);
            return true;
        }
        if (kw.prefix == 0 && (code == tok::kGoto || code == tok::kGosub)) {
            // Looks ahead without copying: before a line number the blanks are left to the main
            // loop, which keeps the permission across them.
            const BYTE* q = t.read;
            while (*q == ' ' || *q == '\t') ++q;
            if (bas_is_letter(*q)) {
                t.lineNumberMayFollow = false;
                // Copies a comma-separated list such as "GOTO First, Second", with a name marker
                // before each name.
                for (;;) {
                    while (*t.read == ' ' || *t.read == '\t') t.Emit(*t.read++);
                    if (!bas_is_letter(*t.read)) break;
                    t.Emit(tok::kNameRef);
                    CopyName(t);
                    const BYTE* r = t.read;
                    while (*r == ' ' || *r == '\t') ++r;
                    if (*r != ',') break;
                    while (t.read <= r) t.Emit(*t.read++);
                }
            }
        }
        return true;
    }
    return false;
}

void Number(Tokeniser& t)
{
    const BYTE c = *t.read;
    // "&" starts a hexadecimal and "%" a binary number. The text is copied as it stands; the value
    // is worked out in the executable pass.
    if (c == '&' || c == '%') {
        t.Emit(*t.read++);
        const bool binary = c == '%';
        const BYTE* digits = t.read;
        while (binary ? (*t.read == '0' || *t.read == '1') : bas_is_hex(*t.read)) t.Emit(*t.read++);
        if (t.read == digits) t.Flag(binary ? 35 : 34, 5);
        return;
    }
    while (bas_is_digit(*t.read)) t.Emit(*t.read++);
    if (*t.read == '.') {
        t.Emit(*t.read++);
        while (bas_is_digit(*t.read)) t.Emit(*t.read++);
    }
    // An E before a letter is no exponent, so in "1ELSE" the keyword stays intact.
    if ((*t.read == 'E' || *t.read == 'e') && !bas_is_letter(t.read[1])) {
        t.Emit(*t.read++);
        if (*t.read == '+' || *t.read == '-') t.Emit(*t.read++);
        while (bas_is_digit(*t.read)) t.Emit(*t.read++);
    }
}

void String(Tokeniser& t)
{
    t.Emit(*t.read++);
    int count = 0;
    for (;;) {
        const BYTE c = *t.read;
        if (c == '\0') {
            // The missing quote is reported and added, so the executable pass finds a closed
            // string.
            t.Flag(42, 43);
            t.Emit('"');
            return;
        }
        if (count == kBasMaxString) {
            // Too long: the rest of the line is lost and the string closed here.
            while (*t.read) ++t.read;
            t.Emit('"');
            return;
        }
        if (c == '"') {
            // A doubled quote keeps both bytes but counts as one character, so the limit measures
            // the string's value.
            if (t.read[1] == '"') {
                t.Emit(*t.read++);
                t.Emit(*t.read++);
                ++count;
                continue;
            }
            t.Emit(*t.read++);
            return;
        }
        t.Emit(*t.read++);
        ++count;
    }
}

void CloseParen(Tokeniser& t)
{
    // Catches ")(" as well, whose final balance of 0 would look correct.
    if (--t.parens < 0) {
        t.Flag(138, 40);
    }
}

void SourceForm(Tokeniser& t, bool lineNumberAllowed)
{
    // Marks a line without a number; valid numbers end at 65279, so the two cannot be confused.
    unsigned lineNumber = 0xFFFF;
    while (*t.read == ' ' || *t.read == '\t') ++t.read;
    if (lineNumberAllowed && bas_is_digit(*t.read)) {
        lineNumber = ReadLineNumber(t);
        while (*t.read == ' ' || *t.read == '\t') t.Emit(*t.read++);
    }
    bas_put16(t.record, lineNumber);
    while (*t.read) {
        const BYTE c = *t.read;
        // Blanks and commas keep the permission: in "GOTO 100, 200" both numbers become
        // references.
        const bool keepLineNumber = t.lineNumberMayFollow && (c == ' ' || c == '\t' || c == ',');
        if (bas_is_ident_start(c)) {
            const int upper = bas_is_lower(c) ? c - 32 : c;
            // Cleared before the lookup, because the keyword found may set it again.
            t.lineNumberMayFollow = false;
            if (upper >= 'A' && upper <= 'X' && Keyword(t)) continue;
            Identifier(t);
            t.firstItem = false;
            t.statementStart = false;
            continue;
        }
        if (c == '@' && t.read[1] == '%') {
            Identifier(t);
        } else if (bas_is_digit(c) && t.lineNumberMayFollow) {
            t.Emit(tok::kLineRef);
            const unsigned n = ReadLineNumber(t);
            t.Emit(static_cast<int>(n & 0xFF));
            t.Emit(static_cast<int>(n >> 8));
            t.firstItem = false;
            t.statementStart = false;
            continue;  // a list of references after ON ... GOTO keeps the permission
        } else if (bas_is_digit(c) || c == '&' || c == '%' || c == '.') {
            Number(t);
        } else if (c == '"') {
            String(t);
        } else if (c == '*' && t.statementStart) {
            // The rest of a star line is copied untouched. Elsewhere "*" falls through to the
            // plain copy below.
            t.Emit(tok::kStar);
            while (*t.read) t.Emit(*t.read++);
        } else if (c >= 0x80) {
            // A token already in the text.
            uint8_t prefix = 0;
            if (c >= 0xFC && t.read[1] != 0) prefix = *t.read++;
            const BYTE code = *t.read++;
            // Only plain and 0xFF codes are looked up. Another prefix is flagged like an unknown
            // code, though its bytes are still copied.
            const BasicKeyword* kw = (prefix == 0 || prefix == 0xFF) ? bas_keyword_for_token(prefix, code) : nullptr;
            if (!kw) t.Flag(33, 5);
            if (prefix) t.Emit(prefix);
            t.Emit(code);
        } else {
            const BYTE n1 = t.read[1];
            // The third byte is read only when the second is not the terminator.
            const BYTE n2 = n1 ? t.read[2] : 0;
            if (c == '+' && n1 == '=') {
                t.Emit(tok::kPlusAssign), t.read += 2;
            } else if (c == '-' && n1 == '=') {
                t.Emit(tok::kMinusAssign), t.read += 2;
            } else if (c == '<' && n1 == '<') {
                t.Emit(tok::kShiftLeft), t.read += 2;
            } else if (c == '<' && n1 == '=') {
                t.Emit(tok::kLessEqual), t.read += 2;
            } else if (c == '<' && n1 == '>') {
                t.Emit(tok::kNotEqual), t.read += 2;
            } else if (c == '>' && n1 == '=') {
                t.Emit(tok::kGreaterEqual), t.read += 2;
            } else if (c == '>' && n1 == '>' && n2 == '>') {
                // Has to be tested before ">>", which would otherwise take the first two
                // characters of ">>>".
                t.Emit(tok::kShiftRightLogical), t.read += 3;
            } else if (c == '>' && n1 == '>') {
                t.Emit(tok::kShiftRight), t.read += 2;
            } else if (c == '?') {
                t.Emit(tok::kExtended), t.Emit(tok::kExtQuery), ++t.read;
            } else if (c == '(') {
                ++t.parens, t.Emit(*t.read++);
            } else if (c == ')') {
                CloseParen(t), t.Emit(*t.read++);
            } else if ((c == '[' || c == ']') && !t.statementStart) {
                // Brackets share the balance with parentheses, so "(A]" counts as closed.
                if (c == '[') ++t.parens;
                else CloseParen(t);
                t.Emit(*t.read++);
            } else if (c == '\'') {
                CopyRestAsComment(t);
            } else if (bas_is_control(c)) {
                // A raw 0x01 copied here would later be read as the variable marker.
                t.Emit(' '), ++t.read;
            } else if (c == ':') {
                t.Emit(*t.read++);
                t.statementStart = true;
                t.lineNumberMayFollow = false;
                continue;
            } else {
                t.Emit(*t.read++);
            }
        }
        if (!keepLineNumber) t.lineNumberMayFollow = false;
        // Blanks leave both flags alone, so an indented "*" or ELSE is still recognised as first.
        if (c != ' ' && c != '\t') {
            t.statementStart = false;
            t.firstItem = false;
        }
    }
    t.Emit(0);
}

void PutDistance(Tokeniser& t, int distance, int bytes)
{
    // Low byte first and cut to the given width: 300 in two bytes gives 44, 1.
    for (int i = 0; i < bytes; ++i) t.Emit((distance >> (8 * i)) & 0xFF);
}

// Reads the source form and writes behind it in the same record; the source bytes are not changed.
void ExecutableForm(Tokeniser& t)
{
    const BYTE* s = t.record + kHeader;
    // The number's blanks belong to the source only.
    if (*s == 0) {
        t.Emit(0);
        return;
    }
    bool statementStart = true;
    while (*s) {
        const BYTE c = *s;
        // A comment stays in the source form only.
        if (c == tok::kRem) break;
        if (c == tok::kNameRef) {
            const int at = t.write;
            t.Emit(tok::kNameRef);
            // The distance runs from this marker back to the name marker in the source form, not
            // to the name's first letter as it does for variables.
            PutDistance(t, at - static_cast<int>(s - t.record), 4);
            ++s;
            while (bas_is_ident_char(*s)) ++s;
            if (*s == '%' || *s == '$' || *s == '!' || *s == '&') ++s;
            continue;
        }
        if (c == tok::kExtended) {
            t.Emit(c);
            t.Emit(s[1]);
            // A prefix with no second byte steps one byte, so the loop still meets the terminator.
            s += s[1] ? 2 : 1;
            statementStart = false;
            continue;
        }
        if (c == tok::kStar) {
            // Only the token and two zero bytes go out; the text of the star line stays in the
            // source form.
            t.Emit(c), t.Emit(0), t.Emit(0);
            break;
        }
        if (c >= 0x80) {
            const BYTE* after = s + 1;
            while (*after == ' ' || *after == '\t') ++after;
            // Lets the running code tell a call by name from a call by line number; the name
            // marker follows in the next round.
            if (c == tok::kGosub && after[0] == tok::kNameRef && bas_is_letter(after[1])) t.Emit(tok::kGosubName);
            else t.Emit(c);
            ++s;
            // IF is followed by four bytes, ELSE, block ELSE and WHILE by two, all zero at this
            // stage.
            if (c == tok::kIf) PutDistance(t, 0, 4);
            if (c == tok::kElse || c == tok::kElseBlock || c == tok::kWhile) PutDistance(t, 0, 2);
            statementStart = c == tok::kThen || c == tok::kElse;
            continue;
        }
        if (c == tok::kVarUnresolved) {
            const int at = t.write;
            t.Emit(tok::kVarUnresolved);
            // Points back to the first letter of the name. For "10 X" the name lies at offset 8
            // and this marker at 10, so the distance is 2.
            PutDistance(t, at - static_cast<int>(s + 1 - t.record), 4);
            ++s;
            while (bas_is_ident_char(*s)) ++s;
            if (*s == '%' || *s == '$' || *s == '!' || *s == '&') ++s;
            // The opening parenthesis of an array is dropped but its closer is kept: "A(3)"
            // becomes the variable, the number and ")".
            if (*s == '(' || *s == '[') ++s;
            statementStart = false;
            continue;
        }
        if ((bas_is_upper(c) || c == '@') && s[1] == '%') {
            // "@%" has index 0, "A%" 1 and "Z%" 26.
            const int index = c == '@' ? 0 : c - 'A' + 1;
            s += 2;
            while (*s == ' ' || *s == '\t') ++s;
            // The "!" is only looked at here; it is copied in the next round.
            t.Emit(*s == '!' ? tok::kStaticIndirect : tok::kStaticVar);
            t.Emit(index);
            statementStart = false;
            continue;
        }
        if (c == ')' || c == ']') {
            // Inside a statement both closers become ")", so code reading it has one form to
            // expect.
            t.Emit(c == ']' && !statementStart ? ')' : c);
            ++s;
            while (*s == ' ' || *s == '\t') ++s;
            // Copied here because the number branch would take this point for a number without
            // digits and fail the line.
            if (*s == '.') t.Emit(*s++);
            statementStart = false;
            continue;
        }
        if (c == tok::kLineRef) {
            t.Emit(tok::kLineRef);
            // The reference grows to five bytes: the marker, the line number and two zero bytes.
            t.Emit(s[1]), t.Emit(s[2]), t.Emit(0), t.Emit(0);
            s += 3;
            continue;
        }
        if (bas_is_digit(c) || c == '.' || c == '&' || c == '%') {
            const BasNumber n = bas_scan_number(reinterpret_cast<const char*>(s));
            const BYTE* end = reinterpret_cast<const BYTE*>(n.end);
            const bool loneDot = c == '.' && end == s + 1;
            if (n.error || end == s || loneDot) {
                // "&" and "%" without digits were warned of while the source form was copied.
                if (n.error == 36) bas_raise_error(36);
                // A point with no digit is no number the scanner knows; without this warning a
                // line without a number would silently become END.
                if (loneDot) bas_raise_error(kWarnNumberFormat);
                // An earlier error wins: "&" without digits keeps the 5 it got in the source pass.
                if (t.error == 0) t.error = 81;
                // Guarantees progress; without it the loop would stay on the same byte.
                if (end == s) ++end;
            }
            s = end;
            if (n.isInteger) {
                const int32_t v = n.integer;
                // Integers take the shortest form: 0 and 1 one byte, 2 to 256 two bytes holding
                // the value less one (256 gives 255), others five. 300 is stored as 44, 1, 0, 0
                // behind its marker.
                if (v == 0) t.Emit(tok::kInt0);
                else if (v == 1) t.Emit(tok::kInt1);
                else if (v >= 2 && v <= 256) t.Emit(tok::kIntSmall), t.Emit(v - 1);
                else t.Emit(tok::kInt32), PutDistance(t, v, 4);
            } else if (n.real == 0.0 && !std::signbit(n.real)) {
                // Negative zero does not come here, as the short form would lose its sign.
                t.Emit(tok::kFloat0);
            } else if (n.real == 1.0) {
                t.Emit(tok::kFloat1);
            } else {
                t.Emit(tok::kFloat);
                BYTE bytes[8];
                std::memcpy(bytes, &n.real, 8);
                for (BYTE b : bytes) t.Emit(b);
            }
            statementStart = false;
            continue;
        }
        if (c == '"') {
            const BYTE* text = s + 1;
            const BYTE* p = text;
            int length = 0;
            bool doubled = false;
            for (;;) {
                if (*p == '\0') break;
                if (*p == '"') {
                    if (p[1] == '"') {
                        doubled = true;
                        p += 2;
                        ++length;
                        continue;
                    }
                    break;
                }
                ++p;
                ++length;
            }
            const int at = t.write;
            // A separate marker tells that the text still contains doubled quotes.
            t.Emit(doubled ? tok::kStringQuotes : tok::kString);
            PutDistance(t, at - static_cast<int>(text - t.record), 2);
            // Counts characters of the value, not bytes: "a""b" has length 3 although four bytes
            // lie between the outer quotes.
            PutDistance(t, length, 2);
            // Stays on the terminator when no closing quote was found, so the loop ends there.
            s = *p ? p + 1 : p;
            statementStart = false;
            continue;
        }
        if (c == ' ' || c == '\t') {
            ++s;
            continue;
        }
        if (c == ':') {
            // A run of colons and blanks is reduced to one separator.
            t.Emit(':');
            ++s;
            while (*s == ':' || *s == ' ' || *s == '\t') ++s;
            statementStart = true;
            continue;
        }
        t.Emit(c);
        ++s;
        statementStart = false;
    }
    t.Emit(0);
}

}  // namespace

int bas_ident_length(const char* name)
{
    int n = 0;
    while (bas_is_ident_char(static_cast<BYTE>(name[n]))) ++n;
    return n;
}

// Fills `record` from a zero-terminated line and returns its length in bytes. A faulty line still
// gives a complete record, so callers learn of the fault from the warnings or when the line runs.
int bas_tokenise_line(const char* source, BYTE* record, bool lineNumberAllowed)
{
    Tokeniser t;
    t.record = record;
    t.write = kHeader;
    t.read = reinterpret_cast<const BYTE*>(source);
    SourceForm(t, lineNumberAllowed);
    // Comes after the whole line has been read; an error found earlier keeps its place, as Flag
    // does not overwrite it.
    if (t.parens < 0) t.Flag(137, 40);
    else if (t.parens > 0) t.Flag(136, 41);
    const int execOffset = t.write;
    bas_put16(record + 4, static_cast<unsigned>(execOffset));
    ExecutableForm(t);
    if (t.error != 0) {
        // A flagged line keeps its source; running it raises its error (or ends a numberless line).
        t.write = execOffset;
        if (bas_line_number(record) == 0xFFFF) {
            t.Emit(tok::kEnd);
        } else {
            t.Emit(tok::kFailedLine);
            t.Emit(t.error);
        }
        t.Emit(0);
    }
    // Stored last, because the failure branch above can shorten the record.
    bas_put16(record + 2, static_cast<unsigned>(t.write));
    return t.write;
}
