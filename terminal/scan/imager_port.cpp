// The imager engine's channel and lines: the UART's settings record plus the engine at the far end.
#include "terminal/scan/imager_port.h"

#include <atomic>
#include <mutex>

#include "terminal/kernel/device/serial_channels.h"
#include "terminal/scan/imager_sim_engine.h"

namespace {

std::atomic<ImagerEnginePeer*> attached{nullptr};
// The scanner task and the application task may both reach the engine (a scan enable racing a
// configuration); the byte queues of the far end are kept whole.
std::mutex portMutex;

constexpr DWORD kStopBitsSetting = 3;

}  // namespace

void ImagerPort_Attach(ImagerEnginePeer* peer) { attached.store(peer); }

ImagerEnginePeer& ImagerPort_Peer()
{
    ImagerEnginePeer* peer = attached.load();
    return peer ? *peer : Imager_SimulatedEngine();
}

void ImagerPort_Open(DWORD baud)
{
    Uart_OpenEngine(baud, 0, 0, 0, kStopBitsSetting);
    const std::lock_guard lock(portMutex);
    ImagerEnginePeer& peer = ImagerPort_Peer();
    peer.SetBaud(baud);
    UartRingResetEngine();
    peer.DropPending();
}

void ImagerPort_Close() { Uart_CloseEngine(); }

void ImagerPort_ClearReceive()
{
    const std::lock_guard lock(portMutex);
    UartRingResetEngine();
    ImagerPort_Peer().DropPending();
}

void ImagerPort_Write(BYTE value)
{
    const std::lock_guard lock(portMutex);
    Uart_WriteByte(kUartEngine, value);
    ImagerPort_Peer().FromTerminal(value);
}

int ImagerPort_Read()
{
    const std::lock_guard lock(portMutex);
    return ImagerPort_Peer().ToTerminal();
}

int ImagerPort_BusyLine()
{
    const std::lock_guard lock(portMutex);
    return ImagerPort_Peer().BusyLine();
}

int ImagerPort_StatusLine()
{
    const std::lock_guard lock(portMutex);
    return ImagerPort_Peer().StatusLine();
}

void ImagerPort_Request(int) {}

void ImagerPort_Trigger(int asserted)
{
    const std::lock_guard lock(portMutex);
    ImagerPort_Peer().TriggerLine(asserted);
}

void ImagerPort_PowerLines(int on)
{
    const std::lock_guard lock(portMutex);
    if (on) ImagerPort_Peer().PowerOn();
    else ImagerPort_Peer().PowerOff();
}
