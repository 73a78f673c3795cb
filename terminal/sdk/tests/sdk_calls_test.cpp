// The SDK inside the runtime: the kernel API table, the scan key's barcode entry, and the calls
// that do more than forward (number text, the RF tag call, the engine type, the heap's size).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "devicewindow/device/device_observer.h"
#include "devicewindow/device/device_state.h"
#include "terminal/boot/terminal_start.h"
#include "terminal/harness/headless_terminal.h"
#include "terminal/harness/waits.h"
#include "terminal/kernel/boot/beeper.h"
#include "terminal/kernel/boot/clock.h"
#include "terminal/kernel/boot/heap.h"
#include "terminal/kernel/comms/linking_port.h"
#include "terminal/kernel/comms/number_text.h"
#include "terminal/kernel/comms/radio.h"
#include "terminal/kernel/comms/remote_link.h"
#include "terminal/kernel/comms/remote_port.h"
#include "terminal/kernel/datamagic/data_magic.h"
#include "terminal/kernel/device/tick_counter.h"
#include "terminal/kernel/display/font_slots.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/display/lcd_store.h"
#include "terminal/kernel/storage/file_api.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/kernel/tests/display_fixture.h"
#include "terminal/menus/boot_state.h"
#include "terminal/scan/scan_engine.h"
#include "terminal/sdk/kernel_api_table.h"
#include "terminal/sdk/sdk_runtime.h"

namespace {

using namespace std::chrono_literals;

// Turns a pointer into the plain number that ApiTable_Slot answers. The parameter is a Target*, so
// one template takes both routines and data. SDK_CodeBuf and its like are passed without an
// ampersand because the table holds the address they point at, not the address of the pointer
// itself.
template <typename Target>
std::uintptr_t Address(Target* target)
{
    return reinterpret_cast<std::uintptr_t>(target);
}

int FilledSlots()
{
    // Each comparison adds 1 for a slot that is not zero. The walk goes in steps of the slot size,
    // so it covers the whole table, including the gaps between families.
    int filled = 0;
    for (int offset = 0; offset < kApiTableBytes; offset += kApiTableSlotBytes) filled += ApiTable_Slot(offset) != 0;
    return filled;
}

TEST(KernelApiTable, EachBlockStartsAndEndsWithItsRoutineAndTheRestIsEmpty)
{
    // The table is a global that outlives a test, so the count starts from a reset; otherwise
    // slots filled earlier in the process would hide a build that writes too few.
    Terminal_StopAndReset();
    EXPECT_EQ(FilledSlots(), 0);
    ApiTable_Build();

    // One expected slot: its byte offset in the table and the address it must hold, where 0 means
    // that the slot must stay empty.
    struct Place {
        int offset;
        std::uintptr_t expected;
    };
    // Mostly the first and last slot of each block, plus the exceptions inside them. Neighbouring
    // slots are four bytes apart, and one routine may fill two of them, as Kernel_USB_ReadWrite
    // does at 2208 and 2212. A routine added to or moved within the table needs its offset changed
    // here and, if the number of filled slots changes, the total below too.
    const Place places[] = {
        {0, Address(&Kernel_Ini_Search)},
        {60, Address(&Kernel_ReadRecord)},
        {240, Address(&Bt_Start)},
        {272, Address(&Bt_SetLocalSetting)},
        {276, Address(&Bt_Inquiry)},
        {288, Address(&Bt_WaitConnect)},
        {480, Address(SDK_CodeBuf)},
        {512, Address(SDK_Suffix)},
        {520, Address(&Kernel_Decode)},
        {568, Address(SDK_CodeType)},
        {572, Address(&SDK_Scanner_GetType)},
        {720, Address(&Kernel_beeper_status)},
        {736, Address(&Kernel_GetBuzzerVol)},
        {840, Address(&Kernel_DayOfWeek)},
        {848, Address(&Kernel_set_time)},
        {960, Address(File_ErrorWord())},
        {1140, Address(&Kernel_DeleteDIR)},
        {1280, Address(&Kernel_set_led)},
        {1424, Address(&SDK_lcd_backlit_Setlv)},  // the keypad backlight is the LCD's
        {1432, Address(&Kernel_lcd_backlit_SetTimer)},
        {1516, Address(&Kernel_scanf_DataMagic)},
        {1640, Address(&Kernel_clr_eol)},
        {1720, Address(&SDK_show_image_bmp)},
        {1880, Address(&Kernel_DefineTextBlock)},
        {1908, Address(&Kernel_SwitchTextBlock)},
        {2040, Address(&Kernel_DispFont_SetFont)},
        {2044, Address(&Kernel_DispFont_GetFontInfo)},
        {2160, Address(&Kernel_clear_com)},
        {2208, Address(&Kernel_USB_ReadWrite)},
        {2212, Address(&Kernel_USB_ReadWrite)},
        {2216, Address(&Kernel_USB_Flush)},
        {2400, Address(&Kernel_RemoteLink)},
        {2492, Address(&Kernel_RemotePort_FileTran_Info)},
        {2520, Address(Kernel_TicksWord())},
        {2524, Address(Kernel_SecondsWord())},
        {2572, 0},  // the reserved system slot
        {2584, Address(&Bios_GetDcInAlwaysOn)},
        {2840, Address(&Kernel_Tfree)},
        {2856, Address(&Kernel_FreeHeapSize)},
        {3000, Address(&Vibrator_Stop)},
        {3012, Address(&Vibrator_GetTime)},
        {3160, Address(&Kernel_prc_menu)},
        {3184, Address(&Kernel_DataMagic_Run)},
        {3480, Address(&Kernel_itoa)},
        {3488, Address(&Kernel_ultoa)},
        {3640, Address(&Kernel_LinkingPort_Open)},
        {3680, Address(&Kernel_LinkingPort_Write)},
        {3684, Address(&Kernel_LinkingPort_Write)},
        {3692, Address(&Kernel_LinkingPort_Read)},
        {3696, Address(&Kernel_LinkingPort_Read)},
        {3840, 0},  // no RF module driver yet
        {3920, Address(&RFHost_Open)},
        {3932, Address(&SDK_RFHost_CallTagID)},
        {4876, 0},
    };
    for (const Place& place : places) EXPECT_EQ(ApiTable_Slot(place.offset), place.expected) << "offset " << place.offset;
    // Every family's slots, less the reserved one and the routines no driver has yet: a block
    // that overlapped another would lose slots here.
    EXPECT_EQ(FilledSlots(), 262);
    // Offset 522 lies inside the slot that starts at 520, so the lookup must answer 0 and not
    // round down to Kernel_Decode. The next check asks for the first offset past the end.
    EXPECT_EQ(ApiTable_Slot(522), 0u) << "between slots";
    EXPECT_EQ(ApiTable_Slot(kApiTableBytes), 0u);

    // The reset must empty a full table as well, which the first reset cannot show if the table
    // was already empty.
    Terminal_StopAndReset();
    EXPECT_EQ(FilledSlots(), 0);
}

TEST(NumberText, WritesEachRadixAsTheCLibraryDoes)
{
    // One signature serves all three converters, so the value travels as a long and the lambdas
    // below cast it to the type each call takes. They capture nothing, which is what lets them
    // convert to this plain function pointer.
    struct Case {
        char* (*convert)(long, char*, int);
        long value;
        int radix;
        const char* expected;
    };
    const auto itoa = [](long v, char* b, int r) { return SDK_itoa(static_cast<int>(v), b, r); };
    const auto ltoa = [](long v, char* b, int r) { return SDK_ltoa(v, b, r); };
    // The cast wraps a negative value: -1 becomes the largest unsigned long, 18446744073709551615,
    // which the table expects in radix 10.
    const auto ultoa = [](long v, char* b, int r) { return SDK_ultoa(static_cast<unsigned long>(v), b, r); };
    // The lowest values are written as a subtraction because 9223372036854775808 does not fit a
    // long before the minus sign applies. Digits above 9 are lower-case letters, so 35 in radix 36
    // is z. Only radix 10 writes a minus sign.
    const Case cases[] = {
        {itoa, 0, 10, "0"},
        {itoa, -42, 10, "-42"},
        {itoa, -2147483647L - 1, 10, "-2147483648"},
        {itoa, -1, 16, "ffffffff"},  // two's complement of the int in any other radix
        {itoa, 35, 36, "z"},
        {itoa, 5, 2, "101"},
        {ltoa, -9223372036854775807L - 1, 10, "-9223372036854775808"},
        {ltoa, -1, 16, "ffffffffffffffff"},
        {ultoa, -1, 10, "18446744073709551615"},
        {itoa, 7, 1, ""},  // a radix outside 2..36 leaves an empty text
        {ultoa, 7, 37, ""},
    };
    for (const Case& c : cases) {
        // Eighty characters leave room for the longest possible result, 64 binary digits and the
        // terminator. The x fill shows a missing terminator, which matters most for the refused
        // radixes: their empty text must be written and not merely left over.
        char buffer[80];
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(c.convert(c.value, buffer, c.radix), buffer);
        EXPECT_STREQ(buffer, c.expected) << c.value << " radix " << c.radix;
    }
    EXPECT_EQ(SDK_itoa(1, nullptr, 10), nullptr);
}

// A 1-bit BMP file image of width x 2 pixels, all black, whose file header holds fileSize.
std::vector<BYTE> BlackBmp(int width, DWORD fileSize)
{
    constexpr int kRows = 2;
    // Rows of a BMP are padded to four bytes. For a width of 8 this gives (8 + 31) / 32 * 4 = 4
    // bytes a row, so two rows take 8 bytes and the file is 62 + 8 = 70 bytes long.
    const int stride = (width + 31) / 32 * 4;
    std::vector<BYTE> image(62 + static_cast<size_t>(stride * kRows), 0);
    // BMP fields are little-endian: the lowest byte goes to the lowest address, whatever the byte
    // order of the host.
    auto put32 = [&](size_t at, DWORD value) {
        for (int i = 0; i < 4; ++i) image[at + static_cast<size_t>(i)] = static_cast<BYTE>(value >> (8 * i));
    };
    image[0] = 'B';
    image[1] = 'M';
    // The size is stored as given, even when it disagrees with the real length of the vector; that
    // disagreement is what the cases below try out.
    put32(2, fileSize);
    // The rows start at 62: 14 bytes of file header, 40 of info header and 8 for the two palette
    // entries.
    put32(10, 62);
    put32(14, 40);
    put32(18, static_cast<DWORD>(width));
    put32(22, kRows);
    // One colour plane and one bit per pixel. Both are 16-bit fields whose high byte is already 0.
    image[26] = 1;
    image[28] = 1;
    put32(58, 0x00FFFFFF);  // palette: black, then white; the rows stay 0, black
    return image;
}

class SdkImage : public DisplayTest {};

TEST_F(SdkImage, TheImageLengthComesFromItsHeaders)
{
    struct Case {
        const char* why;
        std::vector<BYTE> image;
        bool drawn;
    };
    // Only the first signature byte differs from the image that is drawn, so nothing else can be
    // the reason for refusing it.
    std::vector<BYTE> notBmp = BlackBmp(8, 70);
    notBmp[0] = 'X';
    // An 8 x 2 image ends at byte 70. A stated size of 64 leaves only 2 of the 8 row bytes inside
    // the file, so nothing may be drawn, not even the first row.
    const Case cases[] = {
        {"the file size covers the rows", BlackBmp(8, 70), true},
        {"a file size of 0: the rows end the image", BlackBmp(8, 0), true},
        {"a file size that cuts the rows", BlackBmp(8, 64), false},
        {"not a BMP file", notBmp, false},
    };
    for (const Case& c : cases) {
        // Clears the ink of the case before; without it a refused image would seem drawn because
        // the previous one still shows.
        Lcd_ResetDisplay();
        SDK_show_image_bmp(0, 0, 8, 2, c.image.data());
        Lcd_PublishPending();
        // The two pixels are opposite corners of the 8 x 2 image, so both rows and both ends of a
        // row are covered.
        EXPECT_EQ(DeviceInk(0, 0), c.drawn) << c.why;
        EXPECT_EQ(DeviceInk(7, 1), c.drawn) << c.why;
    }
    // A null image has no result to compare: the call only has to return.
    SDK_show_image_bmp(0, 0, 8, 2, nullptr);
}

// Runs a whole headless terminal and listens to the device as an observer, so a test can count how
// often the window is asked for a barcode. The fixture registers a pointer to itself, and TearDown
// must take it back before the object is destroyed.
class SdkInTerminal : public ::testing::Test, private mimbrel::DeviceObserver {
protected:
    void SetUp() override { mimbrel::TheDevice().AddObserver(this); }
    void TearDown() override
    {
        mimbrel::TheDevice().RemoveObserver(this);
        terminal.Shutdown();
    }

    // Boots and waits until start-up is over: the application task has loaded its settings,
    // started the PC link (whose frame buffers come from the terminal heap) and shown the user
    // menu. The test thread then calls the SDK as a native program started from that menu would.
    void Boot(char engine = '0')
    {
        terminal.Boot("", engine);
        // The ASSERT macros return from the function they stand in, which is why Boot returns
        // void.
        ASSERT_TRUE(WaitUntil([] { return MainUI_AppStarted() != 0; }));
        ASSERT_TRUE(terminal.WaitForText("User Menu", kGenerousWait)) << terminal.ScreenDump();
    }

    // Atomic, so that a dialog request from a terminal task and a read on the test thread do not
    // race.
    std::atomic<int> scanDialogs{0};
    HeadlessTerminal terminal;

private:
    bool RunScanDialog(int&, std::string&) override
    {
        // Counts the request and answers false with both output arguments untouched, as the tests
        // need only the number of requests.
        ++scanDialogs;
        return false;
    }
};

TEST_F(SdkInTerminal, TheScanKeyOffersTheBarcodeEntryOnlyWhenPressedWithTheScannerOpen)
{
    Boot();
    SDK_Sim_ScanKey_Press(1);
    EXPECT_EQ(scanDialogs, 0) << "the scanner is closed";
    SDK_InitScanner1();
    ASSERT_TRUE(terminal.ReaderOpen());
    // A release with the scanner open must not count. Of the three key calls only the last has
    // both conditions, pressed and open, so the count goes 0, 0, 1.
    SDK_Sim_ScanKey_Press(0);
    EXPECT_EQ(scanDialogs, 0);
    SDK_Sim_ScanKey_Press(1);
    EXPECT_EQ(scanDialogs, 1);
    SDK_HaltScanner1();
    EXPECT_FALSE(terminal.ReaderOpen());
}

TEST_F(SdkInTerminal, TheEngineTypeComesFromTheIdentity)
{
    // The engine is given as the identity's character '2', and SDK_Scanner_GetType answers the
    // number 2.
    Boot('2');
    EXPECT_EQ(SDK_Scanner_GetType(), 2);
    EXPECT_EQ(SDK_TriggerStatus(), 0);
}

TEST_F(SdkInTerminal, TheHeapIsTenMegabytesAndABlockCountsWhileHeld)
{
    Boot();
    EXPECT_EQ(SDK_TotalHeapSize(), 10240);
    // Start-up already holds blocks for the PC link, so the test measures against the used size of
    // this moment and not against 0.
    const int used = SDK_UsedHeapSize();
    void* block = SDK_Tmalloc(64 * 1024);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(SDK_UsedHeapSize(), used + 64);
    EXPECT_EQ(SDK_FreeHeapSize(), 10240 - used - 64);
    SDK_Tfree(block);
    EXPECT_EQ(SDK_UsedHeapSize(), used);
    // A request for 0 bytes answers null and not an empty block.
    EXPECT_EQ(SDK_Tmalloc(0), nullptr);
}

TEST_F(SdkInTerminal, TheTagCallChecksTheAddressThenTheModule)
{
    Boot();
    char address[16];
    // One text for each way to fail: a letter that is no hex digit, no digits, and nine digits
    // where eight is the limit. The module is still closed, so the answer -2 also proves that the
    // address is checked before the module.
    for (const char* bad : {"12G4", "", "123456789"}) {
        std::strcpy(address, bad);
        EXPECT_EQ(SDK_RFHost_CallTagID(address, 1), -2) << bad;
    }
    EXPECT_EQ(SDK_RFHost_CallTagID(nullptr, 1), -2);
    // Upper and lower case digits are both accepted, so from here on the answer depends only on
    // the module: -1 closed, 1 open, and -1 again after the close.
    std::strcpy(address, "1A2b");
    EXPECT_EQ(SDK_RFHost_CallTagID(address, 1), -1) << "closed";
    EXPECT_NE(SDK_RFHost_Open(), 0);
    EXPECT_EQ(SDK_RFHost_CallTagID(address, 1), 1);
    SDK_RFHost_Close();
    EXPECT_EQ(SDK_RFHost_CallTagID(address, 1), -1);
}

TEST_F(SdkInTerminal, ChoosingANativeProgramBuildsTheTable)
{
    Boot();
    ASSERT_TRUE(terminal.WaitForText("  User Menu", 5s)) << terminal.ScreenDump();
    // The file must exist before the program list opens, since the second ENT below chooses it
    // there. Its three bytes are no real program.
    FAT_FILE* file = Kernel_fopen("D:\\Program\\NATIVE.bin", "w");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(Kernel_fwrite("bin", 1, 3, file), 3);
    ASSERT_EQ(Kernel_fclose(file), 0);
    // Booting alone must leave the table empty; otherwise the checks at the end would not prove
    // that choosing the program built it.
    EXPECT_EQ(ApiTable_Slot(520), 0u);

    std::string error;
    ASSERT_TRUE(terminal.PressKeys("ENT", &error)) << error;
    ASSERT_TRUE(terminal.WaitForText("  Select Prog.", 5s)) << terminal.ScreenDump();
    ASSERT_TRUE(terminal.PressKeys("ENT", &error)) << error;
    ASSERT_TRUE(terminal.WaitForText("  User Menu", 5s)) << terminal.ScreenDump();
    // The table is still filled after the terminal has returned to the user menu. One routine and
    // one data address are enough here, as the first test covers the layout.
    EXPECT_EQ(ApiTable_Slot(520), Address(&Kernel_Decode));
    EXPECT_EQ(ApiTable_Slot(960), Address(File_ErrorWord()));
}

}  // namespace
