// The one device: buttons, LEDs, LCD refresh, shaking and message boxes, told to the observers.
#include "devicewindow/device/device_state.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace mimbrel {

// Holds the single device that the window and the runtime share. Button presses go in through the
// key ring or the bound runtime entries; LED, refresh, shake and message calls go out to the
// observers. State is stored before observers are told, so a callback can already read the new
// value. Construct and BindRuntime must come before PressPower, which hands over the stored path
// and needs all three entries.
Device& TheDevice()
{
    // Never destroyed: task threads may still call in while the process exits.
    static Device* device = new Device;
    return *device;
}

// Indexes 0 to 15 pass unchanged, 16 becomes 18 and 20 becomes 22; types 16 and 17 are skipped.
int ScanTypeOfIndex(int index)
{
    return index <= 15 ? index : index + 2;
}

void Device::Construct(int mode, std::string programPath)
{
    mode_ = mode;
    programPath_ = std::move(programPath);
    Reset();
}

void Device::BindRuntime(const RuntimeEntries& entries)
{
    runtime_ = entries;
}

bool Device::RuntimeBound() const
{
    return runtime_.fnTervane && runtime_.fnScan_IsOpen && runtime_.fnScan_SetBarcodeData;
}

void Device::PressPower(ScanKeyMask held)
{
    // Testing and disarming in one atomic step lets only one of two simultaneous presses through;
    // Reset arms the button again.
    if (!powerArmed_.exchange(false)) return;
    if (!RuntimeBound()) return;
    // Must be stored before the runtime is entered, because it reads these keys at its start.
    powerOnKeys_.store(held);
    // Keys pressed while the terminal was off reach nothing; the ones still held are in held.
    keys_.Reset();
    // The runtime keeps at most 255 characters; it gets its own writable copy.
    std::vector<char> path(programPath_.begin(), programPath_.end());
    path.push_back('\0');
    runtime_.fnTervane(path.data());
    Refresh();
}

bool Device::PressKey(DeviceKey key)
{
    return keys_.BufferIn(MaskOfKey(key));
}

void Device::Scan()
{
    if (!RuntimeBound() || runtime_.fnScan_IsOpen() == 0) return;
    int index = 0;
    std::string text;
    bool confirmed = false;
    for (DeviceObserver* observer : ObserversCopy()) {
        if (observer->RunScanDialog(index, text)) {
            confirmed = true;
            break;
        }
    }
    // A confirmed dialog with empty text or an index outside 0 to 20 counts as no scan.
    if (!confirmed || text.empty() || index < 0 || index >= kScanTypeCount) return;
    if (text.size() > kScanTextMax) text.resize(kScanTextMax);
    runtime_.fnScan_SetBarcodeData(ScanTypeOfIndex(index), text.c_str());
}

void Device::SetLed(int which, int frame)
{
    // LEDs are numbered from 1 but stored from 0; values out of range change nothing and notify
    // nobody.
    if (which < 1 || which > 3 || frame < 0 || frame > 4) return;
    ledFrames_[which - 1].store(frame);
    for (DeviceObserver* observer : ObserversCopy()) observer->OnLedChanged(which, frame);
}

int Device::LedFrame(int which) const
{
    return which >= 1 && which <= 3 ? ledFrames_[which - 1].load() : 0;
}

void Device::Refresh()
{
    refreshes_.fetch_add(1);
    for (DeviceObserver* observer : ObserversCopy()) observer->OnLcdRefresh();
}

void Device::Shake(int ms)
{
    // A request of 250 ms shakes for 350; 0 stays 0 and means no visible shaking.
    const int duration = ms != 0 ? ms + 100 : 0;
    shakeDurationMs_.store(duration);
    for (DeviceObserver* observer : ObserversCopy()) observer->OnShake(duration);
}

void Device::ShakeStop()
{
    shakeDurationMs_.store(0);
    for (DeviceObserver* observer : ObserversCopy()) observer->OnShakeStop();
}

void Device::MessageBox(std::string_view caption, std::string_view text)
{
    const auto observers = ObserversCopy();
    if (observers.empty()) {
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(caption.size()), caption.data(),
                     static_cast<int>(text.size()), text.data());
        return;
    }
    for (DeviceObserver* observer : observers) observer->OnMessageBox(caption, text);
}

void Device::AddObserver(DeviceObserver* observer)
{
    std::lock_guard lock(observersMutex_);
    // Adding an observer twice has no effect, so it gets each event once.
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void Device::RemoveObserver(DeviceObserver* observer)
{
    std::lock_guard lock(observersMutex_);
    std::erase(observers_, observer);
}

// The lock covers only the copying. Callbacks run without it, so an observer may add or remove
// observers from inside one without deadlock.
std::vector<DeviceObserver*> Device::ObserversCopy() const
{
    std::lock_guard lock(observersMutex_);
    return observers_;
}

// Observers are not told of the reset.
void Device::Reset()
{
    powerArmed_.store(true);
    powerOnKeys_.store(kNoKey);
    keys_.Reset();
    lcd_.Clear();
    for (auto& frame : ledFrames_) frame.store(0);
    shakeDurationMs_.store(0);
    refreshes_.store(0);
}

}  // namespace mimbrel
