// A stand-in runtime for the window's tests: records what the window hands it. Built in variants
// that lack one entry (WITHOUT_FN_TERVANE, WITHOUT_SCAN_IS_OPEN, WITHOUT_SET_BARCODE_DATA).
#include <atomic>
#include <mutex>
#include <string>

namespace {

std::atomic<int> startCalls{0};
std::atomic<int> scannerOpen{0};
std::mutex mutex;
std::string startPath;
std::string barcodeText;
int barcodeType = -1;
int barcodeCalls = 0;

}  // namespace

extern "C" {

#ifndef WITHOUT_FN_TERVANE
int fnTervane(char* path)
{
    ++startCalls;
    std::lock_guard lock(mutex);
    startPath = path ? path : "";
    return 0;
}
#endif

#ifndef WITHOUT_SCAN_IS_OPEN
int fnScan_IsOpen(void)
{
    return scannerOpen.load();
}
#endif

#ifndef WITHOUT_SET_BARCODE_DATA
int fnScan_SetBarcodeData(int type, const char* text)
{
    std::lock_guard lock(mutex);
    ++barcodeCalls;
    barcodeType = type;
    barcodeText = text ? text : "";
    return static_cast<int>(barcodeText.size());
}
#endif

// What the tests read back.
int FakeRuntime_StartCalls() { return startCalls.load(); }
void FakeRuntime_SetScannerOpen(int open) { scannerOpen.store(open); }
const char* FakeRuntime_StartPath()
{
    std::lock_guard lock(mutex);
    return startPath.c_str();
}
int FakeRuntime_BarcodeCalls()
{
    std::lock_guard lock(mutex);
    return barcodeCalls;
}
int FakeRuntime_BarcodeType()
{
    std::lock_guard lock(mutex);
    return barcodeType;
}
const char* FakeRuntime_BarcodeText()
{
    std::lock_guard lock(mutex);
    return barcodeText.c_str();
}

}  // extern "C"
