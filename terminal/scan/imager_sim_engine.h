// The imager engine of the simulator: answers the terminal's packets as the engine does and
// sends the barcode handed over by the window as decode data.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "terminal/scan/imager_port.h"

// The engine id the window's barcodes are sent under (Code 128: it carries any text).
inline constexpr BYTE kSimEngineSymbology = 3;
// The engine's revision answer, before the terminal strips its blanks.
inline constexpr char kSimEngineRevision[] = "PAABLS00-004-R02   F S";

class SimulatedImagerEngine : public ImagerEnginePeer {
public:
    void PowerOn() override;
    void PowerOff() override;
    void FromTerminal(BYTE value) override;
    int ToTerminal() override;
    void DropPending() override;

    // Back to a powered-down engine.
    void Reset();

private:
    void Answer(const std::vector<BYTE>& packet);
    void Queue(BYTE opcode, BYTE status, const std::vector<BYTE>& data);
    void QueueHandedOverBarcode();

    bool powered_ = false;
    bool scanning_ = false;
    std::vector<BYTE> incoming_;
    std::deque<BYTE> outgoing_;
    // The window's barcode whose packets lead outgoing_, and how many of their bytes the terminal
    // has not read yet. The driver clears its receive side around every scan enable and disable,
    // which the scanner task's reads race with: a barcode dropped before the terminal read it
    // whole is sent again, as a code held in front of a reader is read again.
    std::string barcodeInFlight_;
    std::size_t barcodeBytesUnread_ = 0;
    std::string barcodeToResend_;
};

SimulatedImagerEngine& Imager_SimulatedEngine();
