// The device interface's C functions, over the one device and its task emulation.
#include "simdevice.h"

#include <cstdarg>
#include <cstdio>
#include <exception>
#include <span>

#include "devicewindow/device/device_state.h"
#include "devicewindow/device/device_texts.h"
#include "devicewindow/device/serial_port.h"
#include "devicewindow/device/task_emulation.h"

using mimbrel::TheDevice;
using mimbrel::TheTasks;

namespace {

// Every call from a task is a point where a suspended task parks.
void Park()
{
    // Most wrappers below call this inside their guard and before the device is touched, so a
    // parked task has not yet begun the requested work.
    TheTasks().Checkpoint();
}

// Nothing may leave a C function as an exception.
template <typename F>
auto Guard(F&& body, decltype(body()) failure) noexcept -> decltype(body())
{
    try {
        return body();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "device interface: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "device interface: unknown failure\n");
    }
    // Reached after either catch: the error has gone to stderr and the caller sees just the
    // failure value it chose.
    return failure;
}

template <typename F>
void GuardVoid(F&& body) noexcept
{
    // Guard needs a value to return, so the body is wrapped in a lambda that yields a dummy 0.
    Guard([&] { body(); return 0; }, 0);
}

}  // namespace

extern "C" {

void DebugMessageBox(const char* format, ...)
{
    // Zero-filled, so a null format still shows a box, with empty text.
    char text[256] = {};
    if (format != nullptr) {
        // The arguments are formatted before Park, while the caller's pointers are known to be
        // current; a task parked there shows the text as it was at the call.
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);  // cut to 255 characters
        va_end(args);
    }
    GuardVoid([&] {
        Park();
        TheDevice().MessageBox(mimbrel::texts::kDebugCaption, text);
    });
}

void SimDevice_LED(int which, int state)
{
    GuardVoid([&] {
        Park();
        TheDevice().SetLed(which, state);
    });
}

void SimDevice_LCD_SetPixelIndex(int x, int y, int colour)
{
    GuardVoid([&] {
        Park();
        TheDevice().Lcd().Set(x, y, static_cast<COLORREF>(colour));
    });
}

void SimDevice_LCD_SetPixelRun(int x, int y, const unsigned int* colours, int count)
{
    GuardVoid([&] {
        Park();
        // The count is tested before the cast to size_t, where a negative value would turn into a
        // huge length.
        if (colours == nullptr || count <= 0) return;
        TheDevice().Lcd().SetRun(x, y, std::span<const COLORREF>(colours, static_cast<size_t>(count)));
    });
}

unsigned int SimDevice_LCD_GetPixelIndex(int x, int y)
{
    return Guard([&] {
        Park();
        // A failure returns paper, the same answer as for a pixel outside the screen.
        return TheDevice().Lcd().Get(x, y);
    }, mimbrel::kLcdPaper);
}

void SimDevice_LCD_Reflash(void)
{
    GuardVoid([] {
        Park();
        TheDevice().Refresh();
    });
}

unsigned int SimDevice_Keypad_GetPowerOnKeys(void)
{
    // This call does not park, unlike the scan key read below.
    return Guard([] { return TheDevice().PowerOnKeys(); }, mimbrel::kNoKey);
}

unsigned int SimDevice_Keypad_GetScanKey(void)
{
    return Guard([] {
        Park();
        // This consumes from the ring, so it belongs to the ring's single reader. A failure reads
        // as no key pressed.
        return TheDevice().Keys().GetScanKey();
    }, mimbrel::kNoKey);
}

void SimDevice_Scan(void)
{
    GuardVoid([] {
        Park();
        TheDevice().Scan();
    });
}

void SimDevice_Shake(int t)
{
    GuardVoid([&] {
        Park();
        // The argument is scaled by ten: t = 5 passes 50 to the device.
        TheDevice().Shake(t * 10);
    });
}

void SimDevice_ShakeStop(void)
{
    GuardVoid([] {
        Park();
        TheDevice().ShakeStop();
    });
}

void SimDevice_OSTaskCreate(void* task, void* pdata, void* /*ptos*/, int prio)
{
    GuardVoid([&] {
        Park();
        // The stack pointer argument is ignored. An exception during creation is logged and not
        // reported, as the function returns nothing.
        TheTasks().Create(reinterpret_cast<mimbrel::TaskEntry>(task), pdata, prio);
    });
}

int SimDevice_OSTaskSuspend(int prio)
{
    return Guard([&] {
        Park();
        // The task parks first if it is itself suspended, and then acts on prio. A 0 also stands
        // for an exception, here and in the resume and delete calls.
        return TheTasks().Suspend(prio);
    }, 0);
}

int SimDevice_OSTaskResume(int prio)
{
    return Guard([&] {
        Park();
        return TheTasks().Resume(prio);
    }, 0);
}

int SimDevice_OSTaskDel(int prio)
{
    return Guard([&] {
        Park();
        return TheTasks().Delete(prio);
    }, 0);
}

int SimDevice_OSTimeDlyHMSM(int hours, int minutes, int seconds, int ms)
{
    // Widening hours first keeps the whole sum in 64 bits: 600 hours is 2,160,000,000 ms, too much
    // for a 32-bit int. One hour, one minute, one second and 1 ms give 3,661,001.
    const std::int64_t total =
        ((static_cast<std::int64_t>(hours) * 60 + minutes) * 60 + seconds) * 1000 + ms;
    GuardVoid([&] { TheTasks().Delay(total); });
    // The result is 0 even when the delay failed and was logged.
    return 0;
}

void SimDevice_OSTimeDly(int ms)
{
    GuardVoid([&] { TheTasks().Delay(ms); });
}

int SimDevice_OpenCOM_Port(int n)
{
    // The serial wrappers do not park; they go straight to the port functions, which do their own
    // locking.
    return Guard([&] { return mimbrel::OpenComPort(n); }, 0);
}

unsigned long SimDevice_SDK_WriteFile(unsigned char* data, unsigned long n)
{
    return Guard([&] { return mimbrel::WriteComPort(data, n); }, 0UL);
}

unsigned long SimDevice_SDK_ReadFile(unsigned char* data, unsigned long n)
{
    return Guard([&] { return mimbrel::ReadComPort(data, n); }, 0UL);
}

void SimDevice_CloseCOM_Port(void)
{
    GuardVoid([] { mimbrel::CloseComPort(); });
}

int SimDevice_OSTaskEnding(void)
{
    return TheTasks().Ending() ? 1 : 0;
}

void SimDevice_OSTaskHoldParking(int hold)
{
    // Any nonzero hold counts as true.
    GuardVoid([&] { TheTasks().HoldParking(hold != 0); });
}

}  // extern "C"
