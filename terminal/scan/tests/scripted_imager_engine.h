// An imager engine for tests on the driver's byte pipe: it records the packets the terminal
// sends and hands out the bytes a test queued, with gaps of empty reads where asked.
#pragma once

#include <deque>
#include <vector>

#include "terminal/scan/imager_packet.h"
#include "terminal/scan/imager_port.h"

class ScriptedImagerEngine : public ImagerEnginePeer {
public:
    ScriptedImagerEngine() { ImagerPort_Attach(this); }
    ~ScriptedImagerEngine() override { ImagerPort_Attach(nullptr); }
    ScriptedImagerEngine(const ScriptedImagerEngine&) = delete;
    ScriptedImagerEngine& operator=(const ScriptedImagerEngine&) = delete;

    // An engine packet with its checksum: length, opcode, source 0, status, data.
    static std::vector<BYTE> Packet(BYTE opcode, BYTE status, const std::vector<BYTE>& data)
    {
        std::vector<BYTE> packet = {static_cast<BYTE>(4 + data.size()), opcode, 0x00, status};
        packet.insert(packet.end(), data.begin(), data.end());
        packet.resize(packet.size() + 2);
        EngineAppendChecksum(packet, static_cast<int>(packet.size() - 2));
        return packet;
    }
    static std::vector<BYTE> Ack() { return Packet(kImagerOpAck, 0, {}); }

    // Bytes the terminal reads next; a gap is a run of empty reads between them.
    void Send(const std::vector<BYTE>& bytes) { outgoing.insert(outgoing.end(), bytes.begin(), bytes.end()); }
    void Gap(int emptyReads)
    {
        for (int i = 0; i < emptyReads; ++i) outgoing.push_back(-1);
    }
    // Replies queued one per packet the terminal sends (acknowledgements of decodes excepted).
    void ReplyToNextPackets(std::vector<std::vector<BYTE>> replies) { this->replies.assign(replies.begin(), replies.end()); }

    // The packets received whole, and the acknowledgements among them.
    std::vector<std::vector<BYTE>> received;
    int acks = 0;
    bool busy = false;
    bool keepPending = false;  // ignore receive-ring clears (bytes queued before a send)

    void FromTerminal(BYTE value) override
    {
        incoming.push_back(value);
        if (incoming.size() < std::size_t{incoming[0]} + 2) return;
        received.push_back(incoming);
        incoming.clear();
        if (received.back().size() > 1 && received.back()[1] == kImagerOpAck) {
            ++acks;
            return;
        }
        if (!replies.empty()) {
            Send(replies.front());
            replies.pop_front();
        }
    }
    int ToTerminal() override
    {
        if (outgoing.empty()) return -1;
        const int value = outgoing.front();
        outgoing.pop_front();
        return value;
    }
    void DropPending() override
    {
        if (!keepPending) outgoing.clear();
    }
    int BusyLine() override { return busy ? 1 : 0; }
    void SetBaud(DWORD baud) override { bauds.push_back(baud); }
    void PowerOn() override { ++powerOns; }
    void PowerOff() override { ++powerOffs; }
    void TriggerLine(int asserted) override { trigger = asserted; }

    std::vector<DWORD> bauds;
    int powerOns = 0;
    int powerOffs = 0;
    int trigger = 0;

    std::deque<int> outgoing;

private:
    std::vector<BYTE> incoming;
    std::deque<std::vector<BYTE>> replies;
};
