// Arming event traps: the factor keywords ESC, KEY(, TIMER(, COM(, READER(, HOUR and MINUTE, and
// the event form of ON that arms a trap and, when the trap has fired, enters its handler.
#include <array>
#include <string>

#include "terminal/basic/basic_errors.h"
#include "terminal/basic/basic_eval.h"
#include "terminal/basic/basic_event_traps.h"
#include "terminal/basic/basic_glue.h"
#include "terminal/basic/basic_keywords.h"
#include "terminal/basic/basic_stack.h"
#include "terminal/basic/basic_state.h"
#include "terminal/basic/basic_statements.h"
#include "terminal/basic/basic_tokens.h"
#include "terminal/basic/basic_variables.h"
#include "terminal/kernel/boot/clock.h"
#include "terminal/basic/basic_resets.h"
#include "terminal/kernel/display/kernel_api.h"

namespace {

namespace kw {
inline constexpr BYTE kCom = 0x8D;
inline constexpr BYTE kHour = 0x8F;
inline constexpr BYTE kMinute = 0x95;
inline constexpr BYTE kEsc = 0x9D;
inline constexpr BYTE kReader = 0xA8;
inline constexpr BYTE kTimer = 0xB8;
inline constexpr BYTE kKey = 0xBB;
}  // namespace kw

// What the keyword told the ON statement that evaluated it.
struct Arming {
    BYTE* onToken = nullptr;       // set only while ON evaluates its event keyword
    int trapNumber = -1;           // the trap the keyword and its first argument name, -1 none
    BYTE* afterKeyword = nullptr;  // past the keyword and its arguments
};
Arming arming;

void ResetArming() { arming = Arming{}; }

// Clears the ON context however the evaluation ends, errors included.
struct ArmingScope {
    explicit ArmingScope(BYTE* onToken)
    {
        arming = Arming{};
        arming.onToken = onToken;
    }
    ~ArmingScope() { arming.onToken = nullptr; }
    ArmingScope(const ArmingScope&) = delete;
    ArmingScope& operator=(const ArmingScope&) = delete;
};

constexpr uint32_t Bit(int t) { return 1u << t; }
bool IsActive(int t) { return (gBasTraps.active & Bit(t)) != 0; }

// FN + digit runs one of these in the FN task: a pending word for the next poll, nothing more.
template <int Digit>
void FnKeyEvent()
{
    bas_trap_set_pending(trap::kFnFirst + Digit);
}
constexpr std::array<void (*)(), 10> kFnKeyEvents = {&FnKeyEvent<0>, &FnKeyEvent<1>, &FnKeyEvent<2>, &FnKeyEvent<3>,
                                                     &FnKeyEvent<4>, &FnKeyEvent<5>, &FnKeyEvent<6>, &FnKeyEvent<7>,
                                                     &FnKeyEvent<8>, &FnKeyEvent<9>};

// The character after an argument; a statement end is never stepped over.
void PassOne()
{
    if (!bas_is_statement_end(*gBas.token)) ++gBas.token;
}

void Arm(int t, BYTE* handlerPosition, int32_t timerTicks)
{
    EventTrap& record = gBasTraps.traps[static_cast<size_t>(t)];
    const bool active = IsActive(t);
    if (!active) {
        gBasTraps.enabled |= Bit(t);
        record.handlerPosition = handlerPosition;
        record.repeat = 0;
        if (t == trap::kEsc) record.entry = 0;
        if (t >= trap::kFnFirst && t < trap::kFnFirst + 10)
            Kernel_FNKey_SetUserDef(static_cast<short>(t - trap::kFnFirst), kFnKeyEvents[static_cast<size_t>(t - trap::kFnFirst)]);
        if (t == trap::kMinute) gBasTraps.rememberedMinute = ClockGetMinute();
        if (t == trap::kHour) gBasTraps.rememberedHour = ClockGetHour();
    } else if (record.entry == 0) {
        record.handlerPosition = handlerPosition;
    }
    if (t >= trap::kTimerFirst && t < trap::kTimerFirst + trap::kTimers && !(active && record.entry == 1)) {
        TrapTimer& timer = gBasTraps.timers[static_cast<size_t>(t - trap::kTimerFirst)];
        timer.deadline = bas_ticks(1, timerTicks);
        timer.period = timerTicks;
    }
}

// One factor keyword. Inside ON it arms its trap with the ON token as the handler position and
// stays on its own token; anywhere else it only reads its arguments and gives 1, because a
// handler position that is no ON statement would send the program into the middle of a line.
void EventKeyword()
{
    BYTE* const keyword = gBas.token;
    ++gBas.token;
    int onTrap = -1;
    bool arms = true;
    int32_t ticks = 0;
    switch (*keyword) {
    case kw::kEsc: onTrap = trap::kEsc; break;
    case kw::kMinute: onTrap = trap::kMinute; break;
    case kw::kHour: onTrap = trap::kHour; break;
    case kw::kKey: {
        const int32_t n = bas_eval_int_arg();
        PassOne();
        if (n >= 0 && n <= 9) onTrap = trap::kFnFirst + n;
        break;
    }
    case kw::kTimer: {
        const int32_t n = bas_eval_int_arg();
        PassOne();
        ticks = bas_eval_int_arg();
        PassOne();
        if (n >= 1 && n <= trap::kTimers) onTrap = trap::kTimerFirst + n - 1;
        arms = ticks >= 1;
        break;
    }
    case kw::kCom:
        // The port of the COM trap is the one SET_COM( names; this argument is read and not used.
        bas_eval_int_arg();
        PassOne();
        onTrap = trap::kCom;
        break;
    default:  // READER(
        bas_eval_int_arg();
        PassOne();
        onTrap = trap::kReader;
        break;
    }
    if (arming.onToken) {
        if (onTrap >= 0 && arms) Arm(onTrap, arming.onToken, ticks);
        arming.trapNumber = onTrap;
        arming.afterKeyword = gBas.token;
        gBas.token = keyword;
    }
    bas_push_int(1);
}

BYTE* StatementEnd(BYTE* p)
{
    while (!bas_is_statement_end(*p)) p = bas_skip_token(p);
    return p;
}

// The GOSUB-name marker of KEY(, TIMER(, COM( and READER(, searched no further than the end of
// the ON statement; nullptr when the statement names no SUB.
BYTE* FindGosubMarker(BYTE* p)
{
    for (; !bas_is_statement_end(*p); p = bas_skip_token(p)) {
        if (*p == tok::kGosubName || *p == tok::kGosubNameResolved) return p;
    }
    return nullptr;
}

BasVariable* ResolveHandler(BYTE* marker)
{
    BYTE* const nameRef = marker + 1;
    if (*marker == tok::kGosubName) {
        if (*nameRef != tok::kNameRef) bas_error(83);
        if (nameRef[5] == '(') {
            gBas.token = nameRef + 5;
            bas_error(5);
        }
        const char* name = reinterpret_cast<const char*>(nameRef - bas_get32(nameRef + 1) + 1);
        BasVariable* definition = bas_find_definition(name, bas_ident_length(name));
        marker[0] = tok::kGosubNameResolved;
        bas_put32(nameRef + 1, bas_offset_of(definition));
        return definition;
    }
    return reinterpret_cast<BasVariable*>(bas_address_of(static_cast<uint32_t>(bas_get32(nameRef + 1))));
}

// Calls the SUB named at the marker so that its RETURN comes back where the trap interrupted.
void CallHandler(const EventTrap& record, BYTE* marker)
{
    BasVariable* definition = ResolveHandler(marker);
    gBas.token = marker + 6;
    if (*gBas.token == '(') {
        const int length = static_cast<int>(std::char_traits<char>::length(definition->name)) - 1;
        bas_error(17, bas_name_for_message(definition->name + 1, length).c_str());
    }
    bas_check_statement_end();
    if (record.returnPosition) gBas.token = record.returnPosition;
    bas_push_gosub(gBas.token);
    gBas.token = definition->value.definition->bodyStart;
}

void Enter(int t, BYTE* keyword, BYTE* afterKeyword)
{
    EventTrap& record = gBasTraps.traps[static_cast<size_t>(t)];
    const bool plainKeyword = *keyword == kw::kEsc || *keyword == kw::kHour || *keyword == kw::kMinute;
    BYTE* const at = plainKeyword ? afterKeyword : FindGosubMarker(afterKeyword);
    if (at && (*at == tok::kGosubName || *at == tok::kGosubNameResolved)) {
        CallHandler(record, at);
        return;
    }
    if (plainKeyword && (*at == tok::kGoto || *at == tok::kGosub)) {
        // The plain jump: no RETURN hands this trap back, so it stays active.
        gBas.token = at;
        if (*at == tok::kGoto) bas_statement_goto();
        else bas_statement_gosub();
        return;
    }
    // No SUB named: the statement only arms, and the event returns at once to where it struck.
    gBas.token = record.returnPosition ? record.returnPosition : StatementEnd(afterKeyword);
    bas_trap_return_from(t);
}

}  // namespace

void bas_statement_on_event()
{
    BYTE* const onToken = gBas.token;
    BYTE* const keyword = onToken + 1;
    {
        const ArmingScope scope(onToken);
        gBas.token = keyword;
        bas_eval_factor();
        bas_pop_int();
    }
    const int t = arming.trapNumber;
    BYTE* const afterKeyword = arming.afterKeyword;
    if (t < 0) {
        gBas.token = StatementEnd(afterKeyword);
        return;
    }
    EventTrap& record = gBasTraps.traps[static_cast<size_t>(t)];
    const bool dispatched = gBasTraps.dispatched[static_cast<size_t>(t)];
    gBasTraps.dispatched[static_cast<size_t>(t)] = false;
    if (IsActive(t) && gBasTraps.unlocked && record.entry == 1) {
        record.entry = 0;
        if (bas_trap_enabled(t)) {
            Enter(t, keyword, afterKeyword);
            return;
        }
    }
    // Reached from the trap's own firing while events are locked: back to the interrupted
    // place, the trap waiting for UNLOCK. Reached any other way the statement only arms.
    if (!gBasTraps.unlocked && dispatched && IsActive(t) && record.entry == 1 && record.returnPosition) {
        gBasTraps.deferred |= Bit(t);
        gBas.token = record.returnPosition;
        return;
    }
    gBas.token = StatementEnd(afterKeyword);
}

void bas_install_trap_keywords()
{
    for (BYTE token : {kw::kCom, kw::kHour, kw::kMinute, kw::kEsc, kw::kReader, kw::kTimer, kw::kKey})
        bas_set_factor_handler(token, &EventKeyword);
}

void BasicTrapArming_ResetGlobals()
{
    ResetArming();
}
