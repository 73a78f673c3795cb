/*
 * Passes received serial bytes through a fixed ring with three positions: filling advances write,
 * the event check moves scan just past a delimiter, and taking advances read. The event flag marks
 * a waiting record until it is taken. With a delimiter on, only the bytes up to scan are handed
 * out, so a half-received record stays for a later call.
 */
#include "terminal/basic/basic_com_ring.h"

#include "terminal/basic/basic_run.h"
#include "terminal/basic/basic_resets.h"
#include "terminal/kernel/display/kernel_api.h"

BasicComRing gBasComRing;
std::atomic<int32_t> gFileTransResult{-1};

namespace {

constexpr size_t kMaxRecord = 2048;

int Next(int position) { return (position + 1) % BasicComRing::kSize; }

void ResetRing()
{
    bas_com_ring_reset_positions();
    gBasComRing.data.fill(0);
    gBasComRing.eventFlag = 0;
    gFileTransResult = -1;
}

}  // namespace

void bas_com_ring_reset_positions()
{
    gBasComRing.write = 0;
    gBasComRing.read = 0;
    gBasComRing.scan = 0;
}

void bas_com_ring_run_start() { gBasComRing.eventFlag = 0; }

void bas_com_ring_fill()
{
    char byte = 0;
    while (Kernel_read_com(gBasRun.comTrapPort, &byte) > 0) {
        gBasComRing.data[static_cast<size_t>(gBasComRing.write)] = static_cast<BYTE>(byte);
        gBasComRing.write = Next(gBasComRing.write);
    }
}

bool bas_com_event_check()
{
    BasicComRing& ring = gBasComRing;
    if (!gBasRun.comDelimiterOn) {
        if (ring.write == ring.scan) return false;
        ring.eventFlag = 1;
        return true;
    }
    // Scan stays put until the found record is taken, so one read does not run two records
    // together.
    if (ring.eventFlag) return false;
    while (ring.scan != ring.write) {
        const BYTE byte = ring.data[static_cast<size_t>(ring.scan)];
        ring.scan = Next(ring.scan);
        if (byte == static_cast<BYTE>(gBasRun.comDelimiter)) {
            ring.eventFlag = 1;
            return true;
        }
    }
    return false;
}

std::string bas_com_ring_take()
{
    BasicComRing& ring = gBasComRing;
    bas_com_ring_fill();
    if (!ring.eventFlag && !bas_com_event_check()) return {};
    std::string text;
    if (!gBasRun.comDelimiterOn) {
        while (ring.read != ring.write && text.size() < kMaxRecord) {
            text.push_back(static_cast<char>(ring.data[static_cast<size_t>(ring.read)]));
            ring.read = Next(ring.read);
        }
        // Bytes already taken must not raise the event again, while those left beyond the 2048
        // limit still do.
        ring.scan = ring.read;
    } else {
        while (ring.read != ring.scan) {
            const BYTE byte = ring.data[static_cast<size_t>(ring.read)];
            ring.read = Next(ring.read);
            // Text over the limit is dropped here, as read still runs on to scan.
            if (byte != static_cast<BYTE>(gBasRun.comDelimiter) && text.size() < kMaxRecord) text.push_back(static_cast<char>(byte));
        }
    }
    ring.eventFlag = 0;
    return text;
}

void BasicComRing_ResetGlobals()
{
    ResetRing();
}
