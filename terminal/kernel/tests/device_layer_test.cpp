// The device layer: key scan ring, LEDs, serial channels, radio stand-ins, USB names, timing, memory map.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "devicewindow/device/device_state.h"
#include "terminal/kernel/boot/identity.h"
#include "terminal/boot/terminal_start.h"
#include "terminal/kernel/device/board_stubs.h"
#include "terminal/kernel/device/device_io.h"
#include "terminal/kernel/device/key_scan.h"
#include "terminal/kernel/device/memory_map.h"
#include "terminal/kernel/device/radio_modules.h"
#include "terminal/kernel/device/serial_channels.h"
#include "terminal/kernel/device/tick_counter.h"
#include "terminal/kernel/device/usb.h"

namespace {

// Drives the simulated device layer through its public calls and checks what comes back or what
// the device object then shows. Key masks go into the device's key buffer, a poll moves them into
// the scan ring, and the tests drain that ring; the other tests call an operation and read back
// its state or return code. The device and the module states are global, so the fixture resets the
// terminal around each test. A pressed key is a cleared bit, and all ones means no key.
constexpr DWORD kOne = 0xFFFFFEFF;
constexpr DWORD kTwo = 0xFFFEFFFF;

class DeviceLayerTest : public ::testing::Test {
protected:
    // The reset comes before the test as well as after it, so state left by an earlier fixture in
    // the same process cannot leak in.
    void SetUp() override { Terminal_StopAndReset(); }
    void TearDown() override { Terminal_StopAndReset(); }

    // One device poll that sees `mask` (or no key).
    static void PollWith(DWORD mask)
    {
        // The no-key word is not queued; the poll then sees whatever the device still has waiting.
        if (mask != 0xFFFFFFFFu) mimbrel::TheDevice().Keys().BufferIn(mask);
        KeyScanPoll();
    }

    static std::vector<int> DrainRing()
    {
        std::vector<int> masks;
        // -1 marks an empty ring. It has the same bits as the no-key word 0xFFFFFFFF, so that word
        // could not be told from the end if it were stored.
        for (int mask = KeyScanRingGet(); mask != -1; mask = KeyScanRingGet()) masks.push_back(mask);
        return masks;
    }
};

// The scan drops a word equal to the last one (a key still held); the device shows a key up
// between two presses of one key, so each press is stored once, in order.
TEST_F(DeviceLayerTest, KeyScanStoresEveryPressOnceInOrder)
{
    PollWith(kOne);
    PollWith(kOne);
    PollWith(kTwo);
    PollWith(kTwo);
    // Polls without a new key let the device work off the queued presses and the key-ups between
    // them, which need more polls than the four above.
    for (int i = 0; i < 6; ++i) PollWith(0xFFFFFFFFu);
    EXPECT_EQ(DrainRing(), (std::vector<int>{static_cast<int>(kOne), static_cast<int>(kOne), static_cast<int>(kTwo),
                                             static_cast<int>(kTwo)}));
    EXPECT_EQ(KeyScanRingGet(), -1);
}

TEST_F(DeviceLayerTest, AFullKeyScanRingRefusesNewMasksAndKeepsThePendingOnes)
{
    // The masks alternate so that none is dropped as a held key. Of the 120 offered, the first 99
    // stay and 21 are refused; i = 0 picks kTwo, hence the front value below.
    for (int i = 0; i < 120; ++i) {
        PollWith(i % 2 ? kOne : kTwo);
    }
    const auto masks = DrainRing();
    ASSERT_EQ(masks.size(), 99u);
    EXPECT_EQ(masks.front(), static_cast<int>(kTwo));
    // The last mask offered was kOne (i = 119), so a poll without a key comes first; otherwise the
    // next kOne could pass for the same key still held.
    PollWith(0xFFFFFFFFu);
    PollWith(kOne);
    EXPECT_EQ(DrainRing().size(), 1u);
}

TEST_F(DeviceLayerTest, LedOperationsDriveTheLeftAndMiddleLeds)
{
    struct Case {
        void (*operation)();
        int led;
        int frame;
    };
    // Order matters: each off call follows an on call for its LED, so frame 0 is a real change and
    // not the reset value.
    const Case cases[] = {
        {Led_StatusGreen, 1, 1}, {Led_StatusRed, 1, 3}, {Led_StatusOrange, 1, 4}, {Led_StatusOff, 1, 0},
        {Led_RadioOn, 2, 2},     {Led_RadioOff, 2, 0},
    };
    for (const Case& c : cases) {
        c.operation();
        EXPECT_EQ(mimbrel::TheDevice().LedFrame(c.led), c.frame);
    }
    EXPECT_EQ(mimbrel::TheDevice().LedFrame(3), 0);
}

TEST_F(DeviceLayerTest, SerialChannelsKeepTheirSettingsAndReceiveNothing)
{
    Uart_OpenCom(115200, 1, 0, 0, 3);
    Uart_OpenEngine(9600, 0, 0, 0, 3);
    EXPECT_TRUE(Uart_Channel(kUartHost).open);
    EXPECT_EQ(Uart_Channel(kUartHost).baud, 115200u);
    EXPECT_EQ(Uart_Channel(kUartHost).line, (std::array<DWORD, 4>{1, 0, 0, 3}));
    EXPECT_EQ(Uart_CloseEngine(), 0);
    EXPECT_FALSE(Uart_Channel(kUartEngine).open);
    Uart_CloseCom();
    EXPECT_FALSE(Uart_Channel(kUartHost).open);
    EXPECT_EQ(Uart_Channel(kUartHost).baud, 0u);
    for (int channel = 1; channel <= 4; ++channel) EXPECT_EQ(Uart_ReadByte(channel), 0xFFFFFFFFu);
}

TEST_F(DeviceLayerTest, BoardSubstitutesAnswerTheirFixedValues)
{
    EXPECT_EQ(BoardStubNone(), 0xFFFFFFFFu);
    EXPECT_EQ(BoardStubFalse(), 0);
    EXPECT_EQ(BoardStubOk(), 1);
    EXPECT_EQ(BoardStubZero(), 0);
    EXPECT_EQ(Board_ReadBattery(), 760);
}

TEST_F(DeviceLayerTest, RadioModuleChecks)
{
    struct Case {
        int result;
        int expected;
    };
    // The calls run in the order written while the array is built; the loop only compares. 1 means
    // accepted and 2 refused, and the pairs sit around limits: mode 3 or 4, PIN length 3 or 4,
    // class length 5 or 6, scan channel 13 or 14.
    const Case cases[] = {
        {BtModule_CheckMode(0), 1},          {BtModule_CheckMode(3), 1},        {BtModule_CheckMode(4), 2},
        {BtModule_CheckSecurity(2), 1},      {BtModule_CheckSecurity(-1), 2},   {BtModule_CheckName(""), 2},
        {BtModule_CheckName("x"), 1},        {BtModule_CheckName("12345678901234567"), 2},
        {BtModule_CheckPin("123"), 2},       {BtModule_CheckPin("1234"), 1},    {BtModule_CheckClass("080110"), 1},
        {BtModule_CheckClass("08011"), 2},   {BtModule_Connect("0A0B0C0D0E0F", nullptr), 4},
        {WifiModuleScan(13, nullptr, nullptr), 1}, {WifiModuleScan(14, nullptr, nullptr), 2},
        {WifiModule_SetSecurity(2, 1, 13), 1}, {WifiModule_SetSecurity(3, 0, 0), 2},
        {WifiModule_SetSecurity(0, 2, 0), 2}, {WifiModule_Check(), 2},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].result, cases[i].expected) << i;
    // Twelve hex digits and the terminating zero.
    char address[13] = {};
    EXPECT_EQ(BtModule_GetAddress(address), 1);
    EXPECT_STREQ(address, "0A0B0C0D0E0F");
    EXPECT_EQ(BtModule_Open(), 1);
    EXPECT_TRUE(BtModule_IsOpen());
    EXPECT_EQ(WifiModuleJoin(nullptr, 0, 0), 1);
    EXPECT_TRUE(WifiModule_IsJoined());
}

TEST_F(DeviceLayerTest, WifiModuleNeverAnswersInTheSimulator)
{
    EXPECT_EQ(WifiModule_WaitReady(), 5);
    EXPECT_EQ(WifiModule_EnterCommandMode(0), 4);
}

TEST_F(DeviceLayerTest, UsbModelNamesAndDescriptors)
{
    // The first code gives the hundreds digit directly. The second is looked up: '1' gives 1, '2'
    // gives 3 and '4' gives 6, while '3' has no model and yields an empty name.
    EXPECT_EQ(Usb_ModelName('2', '1'), "QV-4210");
    EXPECT_EQ(Usb_ModelName('0', '0'), "QV-4000");
    EXPECT_EQ(Usb_ModelName('1', '4'), "QV-4160");
    EXPECT_EQ(Usb_ModelName('3', '0'), "");
    EXPECT_EQ(Usb_ModelName('0', '3'), "");

    EXPECT_EQ(Usb_Read(nullptr, 4), 0);
    Ident_SetDefaults();  // as device start-up writes it
    Usb_Open();
    EXPECT_TRUE(Usb_IsOpen());
    // Default identity: engine '0', radio '2', serial "12345678".
    const std::vector<BYTE> product(Usb_ProductDescriptor().begin(), Usb_ProductDescriptor().end());
    // Byte 0 is the total length, 2 + 7 characters * 2 = 16, byte 1 is the USB string descriptor
    // type, and the text follows as UTF-16, low byte first.
    const std::vector<BYTE> expected = {16, 3, 'Q', 0, 'V', 0, '-', 0, '4', 0, '0', 0, '3', 0, '0', 0};
    EXPECT_EQ(product, expected);
    const auto serial = Usb_SerialDescriptor();
    ASSERT_EQ(serial.size(), 18u);
    EXPECT_EQ(serial[0], 18);
    EXPECT_EQ(serial[1], 3);
    EXPECT_EQ(serial[2], '1');
    // Character i sits at 2 + 2 * i, so the eighth is at 16 and its zero high byte at 17.
    EXPECT_EQ(serial[16], '8');
    EXPECT_EQ(serial[17], 0);
    Usb_Close();
    EXPECT_FALSE(Usb_IsOpen());
}

TEST_F(DeviceLayerTest, BusyWaitAndTickCounter)
{
    // The result is what remains of the count: 5 runs down to 0, while a negative count comes back
    // unchanged.
    EXPECT_EQ(BusyWaitDelay(0), 0);
    EXPECT_EQ(BusyWaitDelay(-3), -3);
    EXPECT_EQ(BusyWaitDelay(5), 0);
    TickCounterReset();
    // 99 is a value the counter cannot give so soon after a reset, so an output left unwritten
    // fails the checks.
    DWORD seconds = 99;
    DWORD ticks = 99;
    TickCounterRead(&seconds, &ticks);
    EXPECT_EQ(seconds, 0u);
    EXPECT_LE(ticks, 1u);
}

TEST_F(DeviceLayerTest, MemoryMap)
{
    EXPECT_EQ(Disk_GetSizeC(), 0x1000000u);
    EXPECT_EQ(Disk_GetFlashOffsetD(), 0x68E0000u);
    EXPECT_EQ(Disk_GetSizeD(), 0x1400000u);
    // This size is in kilobytes, unlike the others, which are in bytes.
    EXPECT_EQ(Disk_GetSizeEKb(), 4096u);
    EXPECT_EQ(Heap_GetSize(), 0xA00000u);
    ASSERT_NE(Disk_GetBaseC(), nullptr);
    Disk_GetBaseC()[Disk_GetSizeC() - 1] = 1;  // the whole area is usable
    Heap_GetBase()[Heap_GetSize() - 1] = 1;
}

}  // namespace
