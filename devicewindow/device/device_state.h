// The one device: LCD pixels, LEDs, key ring, shaking, the Power and Scan buttons and the runtime binding.
#pragma once

#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "devicewindow/device/device_observer.h"
#include "devicewindow/device/key_ring.h"
#include "devicewindow/device/key_table.h"
#include "devicewindow/device/lcd_pixels.h"

namespace mimbrel {

// The runtime's three entries, bound by name by the window or directly by a test.
struct RuntimeEntries {
    int (*fnTervane)(char* path) = nullptr;
    int (*fnScan_IsOpen)() = nullptr;
    int (*fnScan_SetBarcodeData)(int type, const char* text) = nullptr;
};

inline constexpr int kScanTextMax = 255;
inline constexpr int kScanTypeCount = 21;

class Device {
public:
    // What the window's constructor records: its mode and the program path.
    void Construct(int mode, std::string programPath);

    void BindRuntime(const RuntimeEntries& entries);
    bool RuntimeBound() const;
    const RuntimeEntries& Runtime() const { return runtime_; }

    // The Power key: starts the runtime once, with the program path. held is the key scan word
    // of the keys held down meanwhile (kNoKey: none), which the runtime reads at its start.
    void PressPower(ScanKeyMask held = kNoKey);
    ScanKeyMask PowerOnKeys() const { return powerOnKeys_.load(); }
    bool PowerArmed() const { return powerArmed_.load(); }
    // A keypad key: its mask into the key ring. False when the ring is full.
    bool PressKey(DeviceKey key);
    // The Scan key (also SimDevice_Scan): the Scan dialog while the runtime's scanner is open.
    void Scan();

    KeyRing& Keys() { return keys_; }
    LcdPixels& Lcd() { return lcd_; }
    std::uint64_t RefreshCount() const { return refreshes_.load(); }

    void SetLed(int which, int frame);
    int LedFrame(int which) const;
    void Refresh();
    void Shake(int ms);
    void ShakeStop();
    int ShakeDurationMs() const { return shakeDurationMs_.load(); }
    void MessageBox(std::string_view caption, std::string_view text);

    void AddObserver(DeviceObserver* observer);
    void RemoveObserver(DeviceObserver* observer);

    int Mode() const { return mode_; }
    const std::string& ProgramPath() const { return programPath_; }

    // Back to the state of a freshly constructed window (observers and binding stay).
    void Reset();

private:
    std::vector<DeviceObserver*> ObserversCopy() const;

    int mode_ = 0;
    std::string programPath_;
    std::atomic<bool> powerArmed_{true};
    std::atomic<ScanKeyMask> powerOnKeys_{kNoKey};
    KeyRing keys_;
    LcdPixels lcd_;
    std::array<std::atomic<int>, 3> ledFrames_{};
    std::atomic<int> shakeDurationMs_{0};
    std::atomic<std::uint64_t> refreshes_{0};
    RuntimeEntries runtime_;
    mutable std::mutex observersMutex_;
    std::vector<DeviceObserver*> observers_;
};

// The library-wide device, which every device-interface function acts on.
Device& TheDevice();

// The barcode type handed over for a Scan dialog index: the index for 0..15, the index + 2 above.
int ScanTypeOfIndex(int index);

}  // namespace mimbrel
