// LCD_STORE, its device mirror, the LCD power mark and the contrast hook; the display's start-up.
#include "terminal/kernel/display/lcd_store.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <span>
#include <vector>

#include "terminal/kernel/boot/kernel_reset.h"
#include "terminal/kernel/boot/task_services.h"
#include "terminal/kernel/device/board_stubs.h"
#include "terminal/kernel/device/device_io.h"
#include "terminal/kernel/display/backlight.h"
#include "terminal/kernel/display/lcd.h"
#include "terminal/kernel/storage/settings.h"

namespace {

constexpr COLORREF kDeviceInk = 0x000000;
constexpr COLORREF kDevicePaper = 0xFFFFFF;
// The device is given the screen at most this often while tasks draw; the device poll task
// hands over what is left within its next pass.
constexpr auto kRefreshPeriod = std::chrono::milliseconds(20);
constexpr int kRun = 8;
static_assert(kLcdWidth % kRun == 0);

struct LCD_STATE {
    std::array<BYTE, kLcdWidth * kLcdHeight> store{};  // LCD_STORE, row-major
    std::array<bool, kLcdHeight> rowChanged{};         // rows changed since they were published
    bool anyChanged = false;
    BYTE powered = 0;
    int appliedContrast = -1;
};

// What the device was last given; only the publisher touches it.
struct PUBLISHED {
    std::array<BYTE, kLcdWidth * kLcdHeight> shown{};
    std::chrono::steady_clock::time_point last{};
};

// storeMutex guards LCD_STORE and its change marks: any task draws, the device poll task
// publishes. It is never held across a device call. publishMutex lets one publisher at a time.
std::mutex storeMutex;
std::mutex publishMutex;
LCD_STATE lcd;
PUBLISHED published;
std::atomic<bool> refreshWanted{false};

void ResetLcd()
{
    std::scoped_lock lock(storeMutex, publishMutex);
    lcd = LCD_STATE{};
    published = PUBLISHED{};
    refreshWanted.store(false);
}

bool OnScreen(int x, int y) { return x >= 0 && y >= 0 && x < kLcdWidth && y < kLcdHeight; }

void StoreLocked(int x, int y, BYTE value)
{
    BYTE& at = lcd.store[static_cast<size_t>(y * kLcdWidth + x)];
    if (at == value) return;
    at = value;
    lcd.rowChanged[static_cast<size_t>(y)] = true;
    lcd.anyChanged = true;
}

void StoreRowLocked(int x, int y, std::span<const BYTE> values, bool invert)
{
    const size_t row = static_cast<size_t>(y * kLcdWidth);
    if (!invert && x >= 0 && x + static_cast<int>(values.size()) <= kLcdWidth) {
        // Most rows of a block are as they were: one comparison, one copy when not.
        BYTE* at = lcd.store.data() + row + static_cast<size_t>(x);
        if (std::memcmp(at, values.data(), values.size()) == 0) return;
        std::memcpy(at, values.data(), values.size());
        lcd.rowChanged[static_cast<size_t>(y)] = true;
        lcd.anyChanged = true;
        return;
    }
    for (size_t i = 0; i < values.size(); ++i) {
        const int at = x + static_cast<int>(i);
        if (at < 0 || at >= kLcdWidth) continue;
        StoreLocked(at, y, invert ? static_cast<BYTE>(255 - values[i]) : values[i]);
    }
}

bool GroupDiffers(const BYTE* now, const BYTE* shown, int x) { return std::memcmp(now + x, shown + x, kRun) != 0; }

// Store bytes as device colours. Eight at a time over buffers that cannot overlap, so that the
// compiler vectorises it.
void ToDeviceColours(const BYTE* __restrict bytes, COLORREF* __restrict colours, size_t count)
{
    size_t i = 0;
    for (; i + kRun <= count; i += kRun)
        for (size_t k = 0; k < kRun; ++k) colours[i + k] = bytes[i + k] != 0 ? kDeviceInk : kDevicePaper;
    for (; i < count; ++i) colours[i] = bytes[i] != 0 ? kDeviceInk : kDevicePaper;
}

// A run of one row handed to the device: its place on the screen and its colours' place in
// the buffer.
struct DEV_RUN {
    int x;
    int y;
    size_t at;
    size_t count;
};

// This many unchanged groups of eight pixels in a row end a run: sending them would cost more
// than the next run's device call.
constexpr int kGapGroups = 2;

// The runs where row y differs from what the device was shown, each trimmed to its first and
// last changed pixel; what they cover becomes shown.
void CollectRuns(int y, const BYTE* now, BYTE* shown, std::vector<DEV_RUN>& runs, std::vector<COLORREF>& colours)
{
    int x = 0;
    for (;;) {
        while (x < kLcdWidth && !GroupDiffers(now, shown, x)) x += kRun;
        if (x == kLcdWidth) return;
        int first = x;
        int end = x + kRun;
        for (int gap = 0; (x += kRun) < kLcdWidth;) {
            if (GroupDiffers(now, shown, x)) {
                end = x + kRun;
                gap = 0;
            } else if (++gap == kGapGroups) {
                break;
            }
        }
        while (now[first] == shown[first]) ++first;
        while (now[end - 1] == shown[end - 1]) --end;
        const size_t count = static_cast<size_t>(end - first);
        runs.push_back({first, y, colours.size(), count});
        colours.resize(colours.size() + count);
        ToDeviceColours(now + first, colours.data() + colours.size() - count, count);
        std::memcpy(shown + first, now + first, count);
    }
}

// Hands the changed pixels to the device, a run at a time, and refreshes it. The task
// does not park meanwhile, so a suspended drawer never keeps the screen from the others.
void Publish(std::unique_lock<std::mutex>& publishing)
{
    static thread_local std::vector<COLORREF> colourBuffer;
    static thread_local std::vector<DEV_RUN> runBuffer;
    std::vector<COLORREF>& colours = colourBuffer;
    std::vector<DEV_RUN>& runs = runBuffer;
    colours.clear();
    runs.clear();
    {
        std::lock_guard lock(storeMutex);
        if (lcd.anyChanged) {
            for (int y = 0; y < kLcdHeight; ++y) {
                if (!lcd.rowChanged[static_cast<size_t>(y)]) continue;
                lcd.rowChanged[static_cast<size_t>(y)] = false;
                const size_t row = static_cast<size_t>(y * kLcdWidth);
                CollectRuns(y, lcd.store.data() + row, published.shown.data() + row, runs, colours);
            }
            lcd.anyChanged = false;
        }
    }
    refreshWanted.store(false);
    published.last = std::chrono::steady_clock::now();
    {
        TaskParkingHold noParking;
        for (const DEV_RUN& run : runs) Dev_SetPixelRun(run.x, run.y, std::span(colours).subspan(run.at, run.count));
        Dev_Refresh();
    }
    publishing.unlock();
    Task_EndIfDeleted();
}

}  // namespace

void Lcd_SetPixel(int x, int y, BYTE value)
{
    if (!OnScreen(x, y)) return;
    std::lock_guard lock(storeMutex);
    StoreLocked(x, y, value);
}

void Lcd_StoreRow(int x, int y, std::span<const BYTE> values, bool invert)
{
    if (y < 0 || y >= kLcdHeight) return;
    std::lock_guard lock(storeMutex);
    StoreRowLocked(x, y, values, invert);
}

void Lcd_StoreArea(std::span<const BYTE> image, int left, int top, int right, int bottom, bool invert)
{
    if (image.size() < static_cast<size_t>(kLcdWidth * kLcdHeight)) return;
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, kLcdWidth);
    bottom = std::min(bottom, kLcdHeight);
    if (right <= left || bottom <= top) return;
    // One lock for the whole area: a block is flushed after every character printed.
    std::lock_guard lock(storeMutex);
    for (int y = top; y < bottom; ++y)
        StoreRowLocked(left, y, image.subspan(static_cast<size_t>(y * kLcdWidth + left), static_cast<size_t>(right - left)), invert);
}

BYTE Lcd_GetPixel(int x, int y)
{
    if (!OnScreen(x, y)) return kPaper;
    std::lock_guard lock(storeMutex);
    return lcd.store[static_cast<size_t>(y * kLcdWidth + x)];
}

void Lcd_Refresh()
{
    std::unique_lock publishing(publishMutex, std::try_to_lock);
    // Another task is handing the screen over, or one did a moment ago: the device poll task's
    // next pass takes this refresh. Outside every task (tests, tools) each refresh publishes.
    const bool inTask = Task_CurrentPriority() != kNoTaskPriority;
    if (!publishing || (inTask && std::chrono::steady_clock::now() - published.last < kRefreshPeriod)) {
        refreshWanted.store(true);
        return;
    }
    Publish(publishing);
}

void Lcd_PublishPending()
{
    {
        std::lock_guard lock(storeMutex);
        if (!lcd.anyChanged && !refreshWanted.load()) return;
    }
    std::unique_lock publishing(publishMutex);
    Publish(publishing);
}

void Lcd_PowerOn()
{
    if (lcd.powered == 0) BoardStubEmpty();  // display-on hook
    lcd.powered = 1;
}

void Lcd_PowerOff()
{
    BoardStubEmpty();  // display-off hook
    lcd.powered = 0;
}

int Lcd_IsPowered() { return lcd.powered; }

void Lcd_Init()
{
    Lcd_PowerOn();
    Lcd_SetContrast(static_cast<int>(Bios_GetLcdContrast()));
    BoardStubEmpty();  // the board's frame-buffer hook takes LCD_STORE
}

void Lcd_SetContrast(int value)
{
    if (value < 0 || value > 10) return;
    BoardStubEmpty();  // contrast hook
    lcd.appliedContrast = value;
}

int Lcd_GetAppliedContrast() { return lcd.appliedContrast; }

void Lcd_BootInit()
{
    Lcd_PowerOn();
    Backlight_PrepareLcd();
    Lcd_SetContrast(static_cast<int>(Bios_GetLcdContrast()));
}

void LcdStore_ResetGlobals()
{
    ResetLcd();
}
