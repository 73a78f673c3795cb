// Switching event traps: OFF ALL, OFF COM(, OFF ESC, OFF HOUR, OFF KEY(, OFF MINUTE, OFF READER(,
// OFF TIMER(, LOCK and UNLOCK (extended statements 0x10..0x19).
#include "terminal/basic/basic_eval.h"
#include "terminal/basic/basic_event_traps.h"
#include "terminal/basic/basic_keywords.h"
#include "terminal/basic/basic_state.h"
#include "terminal/basic/basic_statements.h"

namespace {

// Past the statement's code. The dispatcher may hand over on the 0xFF byte or on the second
// byte; none of these second bytes is 0xFF, so whichever remain is passed.
void PassCode()
{
    if (*gBas.token == tok::kExtended) ++gBas.token;
    ++gBas.token;
}

// One integer argument and the character after it; a statement end is never stepped over.
int32_t Argument()
{
    const int32_t n = bas_eval_int_arg();
    if (!bas_is_statement_end(*gBas.token)) ++gBas.token;
    return n;
}

void OffAll()
{
    PassCode();
    bas_trap_off_all();
}

void OffCom()
{
    PassCode();
    Argument();
    bas_trap_off(trap::kCom);
}

void OffEsc()
{
    PassCode();
    bas_trap_off(trap::kEsc);
}

void OffHour()
{
    PassCode();
    bas_trap_off(trap::kHour);
}

void OffKey()
{
    PassCode();
    const int32_t n = Argument();
    if (n >= 0 && n <= 9) bas_trap_off(trap::kFnFirst + n);
}

void OffMinute()
{
    PassCode();
    bas_trap_off(trap::kMinute);
}

void OffReader()
{
    PassCode();
    Argument();
    bas_trap_off(trap::kReader);
}

void OffTimer()
{
    PassCode();
    const int32_t n = Argument();
    if (n >= 1 && n <= trap::kTimers) bas_trap_off(trap::kTimerFirst + n - 1);
}

void Lock()
{
    PassCode();
    bas_trap_lock();
}

void Unlock()
{
    PassCode();
    // A deferred handler returns to the statement after UNLOCK.
    bas_trap_unlock();
}

}  // namespace

void bas_install_trap_statements()
{
    bas_set_ext_statement(0x10, &OffAll);
    bas_set_ext_statement(0x11, &OffCom);
    bas_set_ext_statement(0x12, &OffEsc);
    bas_set_ext_statement(0x13, &OffHour);
    bas_set_ext_statement(0x14, &OffKey);
    bas_set_ext_statement(0x15, &OffMinute);
    bas_set_ext_statement(0x16, &OffReader);
    bas_set_ext_statement(0x17, &OffTimer);
    bas_set_ext_statement(0x18, &Lock);
    bas_set_ext_statement(0x19, &Unlock);
}
