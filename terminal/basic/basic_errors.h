// The numbered error table, raising errors and warnings, ERR and ERL.
#pragma once

#include <string_view>

struct BasicError {
    int severity;  // 0 (row 0), 1 warning, 2 error, 3 fatal
    int errNumber;
    const char* message;
};

inline constexpr int kBasErrorRows = 147;
const BasicError& bas_error_row(int number);

// Thrown to the run loop's error point: the end of the program, END, or an error of severity 2/3.
struct BasicRunEnd {};

// Formats the row's message with the arguments, reports it and waits for a key. Returns for
// warnings; for severities 2 and 3 ends the run.
void bas_raise_error(int number, ...);
// The same for callers that know the row is an error: never returns.
[[noreturn]] void bas_error(int number, ...);
// Error 130 with the fixed line and the module name.
[[noreturn]] void bas_internal_error(const char* module);

void bas_report_error();

// The last error: ERR, ERL, number and formatted text; cleared at every run's set-up.
int bas_err();
int bas_erl();
int bas_last_error_number();
std::string_view bas_error_text();
void bas_reset_errors();
