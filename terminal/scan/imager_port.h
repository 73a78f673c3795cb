// The imager engine's serial channel and control lines as the driver sees them, with the engine
// at the far end: the simulated engine by default, a scripted one in tests.
#pragma once

#include <cstdint>

#include "platform/types/types.h"

// The engine on the other end of the channel. Bytes written by the terminal arrive through
// FromTerminal; ToTerminal hands out the engine's next byte, or -1 when none is there yet.
class ImagerEnginePeer {
public:
    virtual ~ImagerEnginePeer() = default;
    virtual void PowerOn() {}
    virtual void PowerOff() {}
    virtual void SetBaud(DWORD /*baud*/) {}
    virtual void FromTerminal(BYTE value) = 0;
    virtual int ToTerminal() = 0;
    // The bytes already sent to the terminal but not yet read are dropped (receive ring cleared).
    virtual void DropPending() = 0;
    virtual int BusyLine() { return 0; }
    virtual int StatusLine() { return 0; }
    virtual void TriggerLine(int /*asserted*/) {}
};

// The engine the port talks to; nullptr restores the simulated engine.
void ImagerPort_Attach(ImagerEnginePeer* peer);
ImagerEnginePeer& ImagerPort_Peer();

// Opens the engine channel at the baud with line settings 0, 0, 0, 3 and clears its receive ring.
void ImagerPort_Open(DWORD baud);
void ImagerPort_Close();
void ImagerPort_ClearReceive();
void ImagerPort_Write(BYTE value);
// The next received byte, or -1 when nothing is there.
int ImagerPort_Read();
int ImagerPort_BusyLine();
int ImagerPort_StatusLine();
// The host request line: pulled before a send, released after.
void ImagerPort_Request(int pulled);
void ImagerPort_Trigger(int asserted);
void ImagerPort_PowerLines(int on);
