// The error table and the one routine every failure of loading or running goes through.
#include "terminal/basic/basic_errors.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "terminal/basic/basic_glue.h"
#include "terminal/basic/basic_kernel_calls.h"
#include "terminal/basic/basic_state.h"
#include "terminal/basic/basic_statements.h"
#include "terminal/basic/basic_variables.h"
#include "terminal/basic/basic_resets.h"
#include "terminal/kernel/display/text_blocks.h"
#include "terminal/kernel/display/text_output.h"
#include "terminal/kernel/storage/file_api.h"

namespace {

// severity, ERR number, message (printf format).
constexpr std::array<BasicError, kBasErrorRows> kErrors{{
    {0, 0, "No error"},  // 0
    {3, 0, "Unsupported BASIC feature found"},  // 1
    {3, 0, "Unsupported BASIC statement type found"},  // 2
    {3, 0, "This version of the interpreter does not support graphics"},  // 3
    {3, 0, "VDU commands cannot be used as output is not to a screen"},  // 4
    {2, 16, "Syntax error"},  // 5
    {2, 0, "Silly!"},  // 6
    {2, 0, "Interpreting error"},  // 7
    {2, 17, "Escape"},  // 8
    {3, 0, "STOP"},  // 9
    {2, 0, "Line is longer than 2048 characters"},  // 10
    {2, 0, "Line number is outside the range 0..65279"},  // 11
    {2, 41, "Cannot find line %d"},  // 12
    {2, 26, "Cannot find variable '%s'"},  // 13
    {2, 14, "Cannot find array '%s)'"},  // 14
    {2, 29, "Cannot find function 'FN%s'"},  // 15
    {2, 29, "Cannot find procedure 'PROC%s'"},  // 16
    {2, 31, "There are too many parameters in the call to '%s'"},  // 17
    {2, 31, "There are not enough parameters in the call to '%s'"},  // 18
    {2, 31, "Parameter no. %d is not a valid 'RETURN' parameter"},  // 19
    {2, 31, "Call to built-in function has too many parameters"},  // 20
    {2, 31, "Call to built-in function does not have enough parameters"},  // 21
    {3, 0, "Program execution has run into a PROC or FN"},  // 22
    {3, 10, "There is not enough memory to create array '%s)'"},  // 23
    {3, 10, "There is not enough memory to create a byte array"},  // 24
    {2, 10, "Dimension of array '%s)' is negative"},  // 25
    {2, 10, "Array '%s)' has too many dimensions"},  // 26
    {2, 10, "Array '%s)' has already been created"},  // 27
    {2, 15, "Array index value of %d is out of range in reference to '%s)'"},  // 28
    {2, 15, "Number of array indexes in reference to '%s)' is wrong"},  // 29
    {2, 15, "The dimension number in call to 'DIM()' is out of range"},  // 30
    {2, 14, "The dimensions of array '%s)' have not been defined"},  // 31
    {2, 0, "Address is out of range"},  // 32
    {1, 0, "Value entered is not a legal token value"},  // 33
    {1, 28, "Warning: bad hexadecimal constant"},  // 34
    {1, 28, "Warning: bad binary constant"},  // 35
    {1, 20, "Warning: exponent is too large"},  // 36
    {2, 0, "Variable name expected"},  // 37
    {2, 4, "'=' missing or syntax error in statement has misled interpreter"},  // 38
    {2, 27, "',' missing"},  // 39
    {2, 27, "'(' missing"},  // 40
    {2, 27, "')' missing"},  // 41
    {1, 9, "Warning: '\"' missing"},  // 42
    {2, 9, "'\"' missing"},  // 43
    {2, 45, "'#' missing"},  // 44
    {2, 49, "Cannot find matching 'ENDIF' for this 'IF' or 'ELSE'"},  // 45
    {2, 49, "Cannot find 'ENDWHILE' matching this 'WHILE'"},  // 46
    {2, 47, "Cannot find 'ENDCASE'"},  // 47
    {2, 48, "'OF' missing"},  // 48
    {2, 36, "'TO' missing"},  // 49
    {2, 27, "',' or ')' expected"},  // 50
    {2, 46, "Not in a 'WHILE' loop"},  // 51
    {2, 43, "Not in a 'REPEAT' loop"},  // 52
    {2, 32, "Not in a 'FOR' loop"},  // 53
    {2, 33, "Variable after 'NEXT' is not the control variable of the current 'FOR' loop"},  // 54
    {2, 18, "Division by zero"},  // 55
    {2, 21, "Tried to take square root of a negative number"},  // 56
    {2, 22, "Tried to take log of zero or a negative number"},  // 57
    {2, 20, "Number is out of range"},  // 58
    {2, 40, "'ON' statement index value of %d is out of range"},  // 59
    {2, 20, "Floating point exception"},  // 60
    {2, 19, "Character string is too long"},  // 61
    {2, 0, "Unrecognisable operand"},  // 62
    {2, 6, "Type mismatch: \nnumber wanted"},  // 63
    {2, 6, "Type mismatch: \nstring wanted"},  // 64
    {2, 6, "Type mismatch: \nnumber wanted for PROC/FN parameter no. %d"},  // 65
    {2, 6, "Type mismatch: \nstring wanted for PROC/FN parameter no. %d"},  // 66
    {2, 6, "Type mismatch: \nnumeric variable wanted"},  // 67
    {2, 6, "Type mismatch: \nstring variable wanted"},  // 68
    {2, 6, "Type mismatch: \nnumber or string wanted"},  // 69
    {2, 6, "Type mismatch: \narray wanted"},  // 70
    {2, 6, "Type mismatch: integer array wanted"},  // 71
    {2, 6, "Type mismatch: floating point array wanted"},  // 72
    {2, 6, "Type mismatch: string array wanted"},  // 73
    {2, 6, "Type mismatch: numeric array wanted"},  // 74
    {2, 6, "Type mismatch: array must have only one dimension"},  // 75
    {2, 6, "Type mismatch: arrays must have the same dimensions"},  // 76
    {2, 6, "Type mismatch: cannot perform matrix multiplication on these arrays"},  // 77
    {2, 0, "Type mismatch: cannot swap variables or arrays of different types"},  // 78
    {2, 0, "Type mismatch: cannot compare these operands"},  // 79
    {2, 0, "Arithmetic operations cannot be performed on these operands"},  // 80
    {2, 0, "Syntax error in expression"},  // 81
    {2, 38, "RETURN encountered outside a subroutine"},  // 82
    {2, 0, "Functions cannot be used as PROCs"},  // 83
    {2, 0, "PROCs cannot be used as functions"},  // 84
    {2, 13, "ENDPROC encountered outside a PROC"},  // 85
    {2, 7, "'=' (function return) encountered outside a function"},  // 86
    {2, 12, "LOCAL found outside a PROC or FN"},  // 87
    {2, 0, "There are no more 'DATA' statements to read"},  // 88
    {3, 0, "The interpreter has run out of memory"},  // 89
    {2, 0, "'CASE' statement has too many 'WHEN' clauses"},  // 90
    {2, 0, "'SYS' statement has too many parameters"},  // 91
    {3, 0, "Arithmetic stack overflow"},  // 92
    {3, 0, "Expression is too complex to evaluate"},  // 93
    {1, 0, "Value of HIMEM must be in the range END to end of the Basic workspace"},  // 94
    {1, 0, "Value of LOMEM must be in the range TOP to end of the Basic workspace"},  // 95
    {1, 0, "Value of PAGE must lie in the Basic workspace"},  // 96
    {2, 0, "LOMEM cannot be changed in a PROC or FN"},  // 97
    {2, 0, "HIMEM cannot be changed in a PROC, FN or any other program structure"},  // 98
    {2, 0, "Invalid option found after 'TRACE'"},  // 99
    {2, 0, "'RESTORE ERROR' information is not the top item on the Basic stack"},  // 100
    {2, 42, "'RESTORE DATA' information is not the top item on the Basic stack"},  // 101
    {2, 0, "'SPC()' or 'TAB()' found outside an 'INPUT' or 'PRINT' statement"},  // 102
    {2, 0, "Screen mode descriptor is invalid"},  // 103
    {2, 0, "Screen mode is not available"},  // 104
    {1, 0, "Library '%s' has already been loaded. Command ignored"},  // 105
    {2, 0, "Cannot find library '%s'"},  // 106
    {3, 0, "There is not enough memory to load library '%s'"},  // 107
    {2, 0, "'LIBRARY LOCAL' can only be used at the start of a library"},  // 108
    {2, 0, "File name missing"},  // 109
    {3, 0, "Cannot find file '%s'"},  // 110
    {2, 0, "Cannot open file '%s' for output"},  // 111
    {2, 0, "Cannot open file '%s' for update"},  // 112
    {2, 0, "Cannot write to file as it has been opened for input only"},  // 113
    {2, 0, "Unable to read from file"},  // 114
    {2, 0, "Unable to write to file"},  // 115
    {2, 0, "Have reached end of file"},  // 116
    {3, 0, "Could not read file '%s'"},  // 117
    {3, 0, "Could not create file '%s'"},  // 118
    {3, 0, "Could not finish writing to file '%s'"},  // 119
    {3, 0, "Basic program file '%s' is empty"},  // 120
    {3, 0, "Hit problem with file '%s'"},  // 121
    {3, 0, "Unexpected signal (&%x) received"},  // 122
    {2, 0, "OS command failed"},  // 123
    {3, 0, "Handle is invalid or file associated with it has been closed"},  // 124
    {3, 0, "The file pointer cannot be changed"},  // 125
    {3, 0, "The file pointer's value cannot be found"},  // 126
    {3, 0, "The size of the file cannot be found"},  // 127
    {3, 0, "The maximum allowed number of files is already open"},  // 128
    {3, 0, "Amount of memory requested exceeds what is available"},  // 129
    {3, 0, "The interpreter has gone wrong at line %d in %s"},  // 130
    {3, 0, "This Basic command cannot be used in a running program"},  // 131
    {3, 0, "Line number went outside the range 0..65279 when renumbering program"},  // 132
    {1, 0, "Warning: line number is outside the range 0..65279"},  // 133
    {1, 0, "Warning: could not find line %d when renumbering program"},  // 134
    {1, 0, "Line numbers have been added to the program"},  // 135
    {1, 0, "Warning: number of '(' in line exceeds the number of ')'"},  // 136
    {1, 0, "Warning: number of '(' in line is less than the number of ')'"},  // 137
    {1, 0, "Warning: '(' and ')' are nested incorrectly"},  // 138
    {1, 0, "Memory available for Basic programs is now %d bytes"},  // 139
    {1, 0, "Note: one open file has been closed"},  // 140
    {1, 0, "Note: %d open files have been closed"},  // 141
    {3, 0, "Edit session failed (%s)"},  // 142
    {2, 0, "OSCLI failed (%s)"},  // 143
    {3, 0, "This build of the interpreter does not support gzipped programs"},  // 144
    {1, 0, "Warning: floating point number format is not known"},  // 145
    {2, 0, "%s"},  // 146
}};

// The line and module given to error 130 when an out-of-range number is raised.
constexpr int kInternalErrorLine = 171;

// The last error raised, filled by Raise and read by bas_report_error and the accessors at the
// end. It outlives the BasicRunEnd throw, so the error can still be queried or printed again after
// the run has ended.
struct ErrorState {
    // The row's ERR number, not the row index. Rows share it: 63 to 77 all give 6, and many rows
    // give 0, so 0 here does not prove that no error happened.
    int err = 0;
    // Program line of the error, or 0 when no line was found; bas_report_error tests for that 0.
    int erl = 0;
    // Index into kErrors, which tells apart the rows that share an ERR number.
    int number = 0;
    // The message with its arguments already filled in, without the line number, which is added
    // only when it is printed.
    std::string text;
};
ErrorState state;

// Assigning a fresh object returns every field to its default, so a field added to ErrorState
// later is reset here as well.
void ResetErrors() { state = ErrorState{}; }

// Needs gBas.token as it was at the failure, so it has to run before Raise sets that pointer to
// null.
int LineOfCurrentPosition()
{
    if (!gBas.workspaceBase) return 0;
    if (const BYTE* rec = bas_find_line_of(gBas.token)) return bas_line_number(rec);
    // The token is in no program line here, so the top saved position is tried, and the error is
    // put down to that line instead.
    if (const BYTE* saved = bas_saved_position_top()) {
        if (const BYTE* rec = bas_find_line_of(saved)) return bas_line_number(rec);
    }
    // Neither position belongs to a program line; the report then falls back to gBas.sourceLine or
    // prints no line at all.
    return 0;
}

// Resets text blocks 1 to 15 before clearing, so the report starts on an emptied screen. Whatever
// the program had displayed is not restored, even after a warning that lets it continue.
void ClearForReport()
{
    for (int id = 1; id <= 15; ++id) Kernel_ResetTextBlock(id);
    Lcd_ClearScreen();
}

// Formats, records, shows and, from severity 2 up, ends the run by throwing BasicRunEnd; it
// returns only for lower severities. The number indexes kErrors unchecked, so callers must pass a
// valid row. With clear false, text already on the screen stays above the report.
void Raise(int number, va_list args, bool clear = true)
{
    if (clear) ClearForReport();
    const BasicError& row = kErrors[static_cast<size_t>(number)];
    char text[512];
    // The arguments must match the row's conversions in type and order. Row 28 wants an int and
    // then a C string: 7 and "A(" give "Array index value of 7 is out of range in reference to
    // 'A()'", the closing bracket coming from the row. Anything beyond 511 characters is cut off.
    std::vsnprintf(text, sizeof text, row.message, args);
    state.text = text;
    state.number = number;
    state.err = row.errNumber;
    state.erl = LineOfCurrentPosition();
    // Prints from state, so all four fields have to be set before this call.
    bas_report_error();
    bas_wait_key();
    // Row 34 has severity 1 and returns here, leaving files and the program position untouched.
    // Row 5 has severity 2 and goes on to end the run; severities 2 and 3 are treated alike.
    if (row.severity < 2) return;
    Kernel_fcloseAll();
    // The position and the GOSUB frame belong to the run being ended, so both are dropped before
    // the throw. The line number was already taken from the token above.
    gBas.token = nullptr;
    gBas.gosubFrame = nullptr;
    throw BasicRunEnd{};
}

// Error 130 after the out-of-range line, on the screen that line was printed on.
[[noreturn]] void RaiseSubstitute(int dummy, ...)
{
    va_list args;
    va_start(args, dummy);
    Raise(130, args, false);
    va_end(args);
    // Row 130 has severity 3, so Raise has already thrown; this throw keeps the noreturn promise
    // explicit.
    throw BasicRunEnd{};
}

}  // namespace

// Reads a row without raising anything. Row 0, "No error", is allowed here, unlike in
// bas_raise_error, and a number outside the table yields row 130. The reference stays valid
// because the table is constant.
const BasicError& bas_error_row(int number)
{
    if (number < 0 || number >= kBasErrorRows) return kErrors[130];
    return kErrors[static_cast<size_t>(number)];
}

// Returns to the caller after a warning row, so code following the call must be able to continue;
// severities 2 and 3 leave by BasicRunEnd. Strings must be passed as C strings, since they travel
// through variable arguments.
void bas_raise_error(int number, ...)
{
    va_list args;
    va_start(args, number);
    if (number < 1 || number >= kBasErrorRows) {
        va_end(args);
        // The substituted row is formatted with a fixed line and module of its own.
        ClearForReport();
        // For number 500 the screen shows "Out of range error number 500" and below it the report
        // of row 130, which is why the substitute is raised without clearing again.
        Lcd_Printf("Out of range error number %d\r\n", number);
        RaiseSubstitute(0, kInternalErrorLine, "errors");
    }
    try {
        Raise(number, args);
    } catch (...) {
        // Raise leaves by exception for severity 2 and up, so va_end is needed here as well as on
        // the normal path; the rethrow passes the same exception on.
        va_end(args);
        throw;
    }
    va_end(args);
}

// Never returns: unlike bas_raise_error it throws even after a warning row. In that case Raise has
// come back early, so open files and gBas.token stay as they were. The number is not
// range-checked, so it must be a valid row.
void bas_error(int number, ...)
{
    va_list args;
    va_start(args, number);
    try {
        Raise(number, args);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
    // A warning row raised where an error was meant still ends the statement.
    throw BasicRunEnd{};
}

void bas_internal_error(const char* module)
{
    bas_error(130, kInternalErrorLine, module);
}

// Shows the recorded error without changing it, so it can be called again later. After a reset,
// with no source line set, it prints just an empty line.
void bas_report_error()
{
    // Every branch below ends its text with a line break, so the print column kept for the program
    // starts again from 0.
    gBas.printColumn = 0;
    if (state.erl != 0) {
        // The text goes through %s rather than serving as the format itself, so a percent sign
        // brought in by an argument is printed as it is.
        Lcd_Printf("%s at line %d\r\n", state.text.c_str(), state.erl);
    } else if (gBas.sourceLine != 0) {
        // With no program line known, a nonzero gBas.sourceLine gives the number, placed in front
        // in brackets so the two kinds of line can be told apart.
        Lcd_Printf("[Line %d] %s\r\n", gBas.sourceLine, state.text.c_str());
    } else {
        Lcd_Printf("%s\r\n", state.text.c_str());
    }
}

int bas_err() { return state.err; }
int bas_erl() { return state.erl; }
int bas_last_error_number() { return state.number; }
// The view points into state.text, so it must be copied if it is needed beyond the next error or
// reset.
std::string_view bas_error_text() { return state.text; }
void bas_reset_errors() { ResetErrors(); }

// Has the same effect as bas_reset_errors: only the recorded error is cleared, while gBas,
// including its print column and source line, is left alone.
void BasicErrors_ResetGlobals()
{
    ResetErrors();
}
