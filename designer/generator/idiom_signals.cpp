// Writes the alert block and the indication block.
#include "designer/generator/action_idioms.h"

namespace {

// Turns the project's indication settings into program lines that beep, vibrate and light the LED.
// The three Write functions each pick one entry of the indication list and hand it to the helpers,
// which write nothing for a signal whose flag is off. An empty list writes no lines at all.
void beeper(FormContext& fc, const CIndication& indication)
{
    if (indication.m_bBeeper) fc.out.LineF("BEEP(%u,%u,0,0)", indication.m_nFrequency, indication.m_nDuration);
}

void vibrator(FormContext& fc, const CIndication& indication)
{
    if (indication.m_bVibrator) fc.out.Line("VIBRATOR(1)");
}

void led(FormContext& fc, const CIndication& indication)
{
    if (!indication.m_bLED) return;
    fc.out.Line("LED(2, 3, 30)");
    fc.out.Line("WAIT(100)");
    fc.out.Line("LED(2, 2, 0)");
}

}  // namespace

void WriteAlertBlock(FormContext& fc)
{
    const auto& list = fc.Doc().m_IndicationList;
    if (list.empty()) return;  // a damaged project without indications signals nothing
    beeper(fc, *list.front());
    vibrator(fc, *list.front());
    led(fc, *list.front());
}

void WriteIndicationBlock(FormContext& fc, DWORD indicationId)
{
    const auto& list = fc.Doc().m_IndicationList;
    if (list.empty()) return;
    const CIndication* chosen = list.front().get();
    // Searched from the back, so of two entries with the same id the later one wins. An id that
    // matches no entry leaves the first one chosen.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if ((*it)->m_nId == indicationId) {
            chosen = it->get();
            break;
        }
    }
    led(fc, *chosen);
    vibrator(fc, *chosen);
    beeper(fc, *chosen);
}

void WriteFirstIndicationBlock(FormContext& fc)
{
    const auto& list = fc.Doc().m_IndicationList;
    if (list.empty()) return;
    led(fc, *list.front());
    vibrator(fc, *list.front());
    beeper(fc, *list.front());
}
