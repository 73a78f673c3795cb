// The battery monitor: a ring of readings averaged every 30 s into a level for the status bar.
#include <mutex>
#include <numeric>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/boot/power.h"
#include "terminal/kernel/device/board_stubs.h"

namespace {

// Both countdowns count Battery_Poll calls made without external power: after ResetLocked the 30th
// takes the first sample, then every 300th.
constexpr int kFirstPollCountdown = 30;
constexpr int kPollCountdown = 300;
constexpr DWORD kLevel3 = 744;
constexpr DWORD kLevel2 = 716;
constexpr DWORD kLevel1 = 688;

// Polled by the housekeeping task, read by the device poll task and the status bar.
std::mutex batteryMutex;
BATTERY_STATE battery;

void ResetBatteryState()
{
    std::lock_guard lock(batteryMutex);
    battery = BATTERY_STATE{};
}


// Needs batteryMutex already held, as a std::mutex must not be locked twice by one thread.
// externalPower survives the clearing because it records the supply and not a reading.
void ResetLocked()
{
    const int externalPower = battery.externalPower;
    battery = BATTERY_STATE{};
    battery.externalPower = externalPower;
    battery.pollCountdown = kFirstPollCountdown;
    battery.level = kBatteryUnknown;
}

void SampleLocked(DWORD reading)
{
    // Once the ring is full, index points at the oldest reading, so this overwrites it and count
    // stays at the ring size.
    battery.readings[static_cast<size_t>(battery.index)] = reading;
    battery.index = (battery.index + 1) % kBatteryRingSize;
    if (battery.count < kBatteryRingSize) ++battery.count;
}

// The limits are inclusive: readings 750 and 730 average 740, below 744 but at least 716, so the
// level is 2.
int LevelOf(DWORD average)
{
    if (average >= kLevel3) return 3;
    if (average >= kLevel2) return 2;
    if (average >= kLevel1) return 1;
    return 0;
}

bool ExternalPowerPresent()
{
    return BoardStubZero() != 0;
}

}  // namespace

int BatteryReadLevelRaw()
{
    return Board_ReadBattery();
}

int Battery_GetLevel()
{
    std::lock_guard lock(batteryMutex);
    return battery.level;
}

void Battery_Reset()
{
    std::lock_guard lock(batteryMutex);
    ResetLocked();
}

// Only fills the ring; average and level stay as they are until Battery_Poll next takes a sample
// of its own.
void Battery_Sample(DWORD reading)
{
    std::lock_guard lock(batteryMutex);
    SampleLocked(reading);
}

void Battery_Poll()
{
    // Both board values are fetched before the lock, so readers of the level don't wait for them.
    const int external = ExternalPowerPresent() ? 1 : 0;
    const DWORD reading = static_cast<DWORD>(BatteryReadLevelRaw());
    std::lock_guard lock(batteryMutex);
    // Losing external power drops the older readings and restarts the countdown at 30; this same
    // call already counts it down to 29.
    if (battery.externalPower == 1 && external == 0) ResetLocked();
    battery.externalPower = external;
    if (external == 1) {
        battery.level = kBatteryCharging;
        return;
    }
    if (--battery.pollCountdown >= 1) return;
    battery.pollCountdown = kPollCountdown;
    SampleLocked(reading);
    // The division below can't be by zero, since SampleLocked has just made count at least 1.
    const DWORD sum = std::accumulate(battery.readings.begin(), battery.readings.begin() + battery.count, DWORD{0});
    battery.average = sum / static_cast<DWORD>(battery.count);
    battery.level = LevelOf(battery.average);
}

BATTERY_STATE Battery_GetState()
{
    std::lock_guard lock(batteryMutex);
    return battery;
}

void Battery_ResetGlobals()
{
    ResetBatteryState();
}
