// Fuzzes the interpreter with program text: tokenised and run as Run Program runs it, each run
// held to a statement budget, every key wait answered, and nothing that reaches beyond the
// terminal (PC files) or only waits (WAIT, beep patterns).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "terminal/basic/basic_errors.h"
#include "terminal/basic/basic_eval.h"
#include "terminal/basic/basic_glue.h"
#include "terminal/basic/basic_run.h"
#include "terminal/basic/basic_state.h"
#include "terminal/basic/basic_statements.h"
#include "terminal/fuzz/fuzz_terminal.h"
#include "terminal/kernel/boot/beeper.h"
#include "terminal/kernel/display/keypad.h"

namespace {

constexpr int kStatementBudget = 20000;
constexpr int kRingKeys = 99;
constexpr BYTE kWait = 0xE8;
constexpr BYTE kCopyToTerminal = 0xC8;
constexpr BYTE kBackupToPc = 0xBC;

BasStatementHandler original[256];
int statements = 0;

// Every statement counts against the budget and finds ESC keys in the ring for whatever it may
// wait on (menus, line input, the Remote Link screen).
void Counted()
{
    if (++statements > kStatementBudget) bas_end_program();
    if (Key_RingIsEmpty())
        for (int k = 0; k < kRingKeys; ++k) Key_Push(kKeyEsc, 0);
    original[*gBas.token]();
}

// WAIT with its argument read and its time not spent.
void WaitWithoutWaiting()
{
    ++gBas.token;
    bas_eval_int_arg();
    bas_check_statement_end();
}

// PC paths lie outside the terminal: a fuzzed program must not write the fuzzer's disk.
void RefusedPcCopy() { bas_error(5); }

void Quiet(DWORD) {}
void QuietOff() {}

int AnswerEnt() { return 13; }

void WrapStatements()
{
    static const bool captured = [] {
        for (int t = 0; t < 256; ++t) original[t] = bas_statement_handler(static_cast<BYTE>(t));
        original[kWait] = &WaitWithoutWaiting;
        original[kCopyToTerminal] = &RefusedPcCopy;
        original[kBackupToPc] = &RefusedPcCopy;
        return true;
    }();
    (void)captured;
    for (int t = 0; t < 256; ++t) bas_set_statement(static_cast<BYTE>(t), &Counted);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static const bool started = [] {
        FuzzTerminal_Start();
        return true;
    }();
    (void)started;
    FuzzTerminal_Tidy();
    Beeper_SetPatternOutput(BeepPatternOutput{&Quiet, &QuietOff, &Quiet});
    bas_set_key_source(&AnswerEnt);
    WrapStatements();
    statements = 0;
    bas_run_text(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
