// The settings record: its layout against the byte offsets, factory values, the three copies,
// loading, upgrading and rebuilding, the setters' ranges, equipment ID and password.
#include <cstring>
#include <string>
#include <vector>

#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/storage/bios_internal.h"
#include "terminal/kernel/storage/factory_secrets.h"
#include "terminal/kernel/storage/flash.h"
#include "terminal/kernel/storage/settings.h"
#include "kernel_globals_fixture.h"

namespace {

// Views the record as raw bytes, so the layout is tested by offset and a moved field can't hide
// behind its name.
const BYTE* Bytes(const BIOS_SETTING& r) { return reinterpret_cast<const BYTE*>(&r); }

DWORD WordAt(const BIOS_SETTING& r, size_t offset)
{
    DWORD w;
    // Copying avoids reading the bytes through a pointer of another type. The word comes out in
    // the machine's own byte order.
    std::memcpy(&w, Bytes(r) + offset, 4);
    return w;
}

std::string TextAt(const BIOS_SETTING& r, size_t offset, size_t size)
{
    const char* p = reinterpret_cast<const char*>(Bytes(r) + offset);
    // The length is bounded by the field's size, so a text that fills its field without a
    // terminator is not read past its end.
    return std::string(p, strnlen(p, size));
}

// Writes a whole record image into the flash at the record's place.
void PutIntoFlash(const BIOS_SETTING& record)
{
    // A failed assertion in a helper leaves the helper but not the test that called it, so the
    // test would go on with the old flash contents.
    ASSERT_EQ(Flash_Write(kBiosFlashOffset, Bytes(record), sizeof record), kFlashOk);
}

class SettingsTest : public KernelGlobals {
protected:
    // Flash and identity are prepared before any load, since loading reads the flash and the
    // factory record holds identity data.
    void SetUp() override
    {
        KernelGlobals::SetUp();
        Flash_Init();
        Ident_SetDefaults();
    }
};

TEST_F(SettingsTest, FactoryRecordFieldByFieldAtItsOffsets)
{
    // The argument 1 builds the factory record whatever the flash holds, and saves it. With 0, as
    // in later tests, the record in flash decides.
    Bios_Load(1);
    const BIOS_SETTING& r = Bios_LiveCopy();
    struct Word {
        const char* field;
        size_t offset;
        DWORD value;
    };
    // Port records start at 92 and are 564 bytes each, with the BT part at 8 and the WIFI part at
    // 96. Port 4 thus starts at 92 + 4 * 564 = 2348 and ends at 2912, where a reserved area
    // begins. Reserved words are expected as 0xFFFFFFFF and the message areas as zero, so a
    // shifted field is likely to show up as a wrong filler.
    const Word words[] = {
        {"magic", 0, 0x87654321},
        {"word 1", 4, 0},
        {"reserved 8", 8, 0xFFFFFFFF},
        {"UI language", 88, 1033},
        {"port 0 interface", 92, 2},
        {"port 0 baud", 96, 0},
        {"port 0 BT inquiry", 92 + 8 + 36, 3},
        {"port 0 BT max responses", 92 + 8 + 40, 10},
        {"port 0 BT security", 92 + 8 + 44, 0},
        {"port 0 WIFI DHCP", 92 + 96, 1},
        {"port 0 WIFI scale", 92 + 96 + 88, 2},
        {"port 0 WIFI option", 92 + 96 + 92, 1},
        {"port 0 WIFI connect port", 92 + 96 + 116, 2000},
        {"port 0 WIFI network type", 92 + 96 + 204, 0},
        {"port 0 reserved", 92 + 304, 0xFFFFFFFF},
        {"port 1 interface", 92 + 564, 0},
        {"port 4 interface", 92 + 4 * 564, 0},
        {"reserved 2912", 2912, 0xFFFFFFFF},
        {"BT local inquiry", 2992 + 44, 3},
        {"BT local max responses", 2992 + 48, 10},
        {"BT local applied port", 2992 + 52, 0},
        {"BT local word 36", 2992 + 36, 0xFFFFFFFF},
        {"WIFI local DHCP", 3172, 1},
        {"WIFI local flags", 3172 + 92, 0xFFFFFFE4},
        {"WIFI local word 96", 3172 + 96, 1},
        {"WIFI local connect port", 3172 + 212, 2000},
        {"WIFI local applied port", 3172 + 236, 0},
        {"RF region", 3436, 2},
        {"contrast", 3692, 5},
        {"LCD backlight level", 3696, 0},
        {"LCD backlight time", 3700, 20},
        {"keypad backlight level", 3704, 0},
        {"keypad backlight time", 3708, 20},
        {"key click", 3712, 1},
        {"buzzer", 3716, 2},
        {"vibrator", 3720, 1},
        {"power-on state", 3724, 0},
        {"auto power-off", 3728, 180},
        {"time format", 3732, 0},
        {"status bar", 3736, 1},
        {"DC-in always on", 3760, 0},
        {"reserved 3764", 3764, 0xFFFFFFFF},
        {"reserved 5724", 5724, 0xFFFFFFFF},
        {"message history", 8016, 0},
        {"message queue", 12832, 0},
        {"stored message length", 16036, 0},
    };
    for (const Word& w : words) EXPECT_EQ(WordAt(r, w.offset), w.value) << w.field << " at " << w.offset;

    struct Text {
        const char* field;
        size_t offset;
        size_t size;
        std::string value;
    };
    // The size is the field's full width and bounds the read. The equipment ID is the last four
    // digits of the 12345678 that also serves as the BT name.
    const Text texts[] = {
        {"equipment ID", 3740, 12, "5678"},
        {"port 0 BT address", 92 + 8, 16, "0A0B0C0D0E0F"},
        {"port 0 BT name", 92 + 8 + 16, 20, "12345678"},
        {"port 0 BT peer", 92 + 8 + 52, 16, "000000000000"},
        {"port 0 BT PIN", 92 + 8 + 68, 20, kFactoryBtPin},
        {"port 3 WIFI IP", 92 + 3 * 564 + 96 + 4, 16, "0.0.0.0"},
        {"port 0 WIFI SSID", 92 + 96 + 52, 36, "------"},
        {"port 0 WIFI key", 92 + 96 + 120, 64, kFactoryWifiKey},
        {"port 0 WIFI MAC text", 92 + 96 + 184, 12, ""},
        {"BT local name", 2992 + 16, 20, "12345678"},
        {"BT local PIN", 2992 + 80, 20, kFactoryBtPin},
        {"WIFI local SSID", 3172 + 52, 36, "------"},
        {"WIFI local key 32", 3172 + 100, 32, kFactoryWifiKey},
        {"WIFI local key 64", 3172 + 132, 64, kFactoryWifiKey},
        {"WIFI local connect IP", 3172 + 196, 16, "0.0.0.0"},
    };
    for (const Text& t : texts) EXPECT_EQ(TextAt(r, t.offset, t.size), t.value) << t.field << " at " << t.offset;
    // The password is stored scrambled, so apart from its closing zero byte it is checked through
    // the getter.
    EXPECT_EQ(r.password[5], 0);
    char password[6];
    Bios_GetPassword(password);
    EXPECT_STREQ(password, kFactorySupervisorPassword);
    // Saved: flash holds what the live copy holds.
    EXPECT_EQ(Bios_CompareWithFlash(), 1);
}

TEST_F(SettingsTest, NeverWrittenZeroOrFfAndMarkedRecordsLoadAsFactoryDefaults)
{
    // None of the three fills puts a known magic at the start of the record, so each is treated as
    // no record at all and rebuilt.
    for (BYTE fill : {BYTE{0x00}, BYTE{0xFF}, BYTE{0x5A}}) {
        BIOS_SETTING record;
        std::memset(&record, fill, sizeof record);
        PutIntoFlash(record);
        Bios_Load(0);
        EXPECT_EQ(Bios_LiveCopy().magic, kBiosMagic) << int{fill};
        EXPECT_EQ(Bios_GetLcdContrast(), 5u);
        EXPECT_EQ(Bios_GetAutoPowerOff(), 180u);
        EXPECT_EQ(Bios_GetFileTransInterface(), 2u);
    }
    // The contrast is moved away from its factory value of 5, so that the return to 5 proves the
    // rebuild.
    ASSERT_EQ(Bios_SetLcdContrast(8), 1);
    // The mark replaces the magic in the live copy and in flash alike, so the request survives
    // until the next load. The current values are not reset before then.
    Bios_MarkForDefaults();
    EXPECT_EQ(Bios_LiveCopy().magic, kBiosMagicMarkedForDefaults);
    EXPECT_EQ(Bios_CompareWithFlash(), 1);
    Bios_Load(0);
    EXPECT_EQ(Bios_GetLcdContrast(), 5u);
}

TEST_F(SettingsTest, BootAndApplicationLoads)
{
    Bios_LoadAtBoot();  // nothing in flash: only the basic defaults, in RAM
    EXPECT_EQ(Bios_GetBuzzerVolume(), 2u);
    EXPECT_EQ(Bios_GetLanguage(), 1033u);
    // The basic defaults don't set the current magic. That is how the load for applications can
    // tell that a full factory record is still needed.
    EXPECT_NE(Bios_LiveCopy().magic, kBiosMagic);
    EXPECT_EQ(Bios_CompareWithFlash(), 0);
    Bios_LoadForApp();  // the factory defaults, saved
    EXPECT_EQ(Bios_LiveCopy().magic, kBiosMagic);
    EXPECT_EQ(Bios_CompareWithFlash(), 1);
    // The factory value is 1, so reading 0 after the load shows that the saved record was taken
    // and not rebuilt.
    ASSERT_EQ(Bios_SetKeyClick(0), 1);
    Bios_SaveToFlash();
    Bios_LoadForApp();  // a current record is kept
    EXPECT_EQ(Bios_GetKeyClick(), 0u);
}

TEST_F(SettingsTest, TheThreeCopies)
{
    Bios_Load(1);
    Bios_RemoteMsgQueue()->count = 3;  // the link task's queue, in the live copy
    // Selecting the edit copy fills it from the live copy, and from then on the setters and
    // getters work on it. The message queue is the exception: its pointer still leads into the
    // live copy.
    Bios_SelectCopy(1);
    EXPECT_EQ(Bios_IsEditMode(), 1);
    EXPECT_EQ(&Bios_CurrentRecord(), &Bios_EditCopy());
    EXPECT_EQ(Bios_CcdSettingA(), &Bios_EditCopy().ccdA);
    // This pointer leads into the flash image, not into the edit copy as the one for ccdA does.
    EXPECT_EQ(Bios_CcdSettingBImage(), &Bios_FlashImage().ccdB);
    EXPECT_EQ(std::memcmp(&Bios_EditCopy(), &Bios_LiveCopy(), kBiosEditableBytes), 0);
    EXPECT_EQ(Bios_RemoteMsgQueue(), &Bios_LiveCopy().msgQueue);

    // A program's change reaches the edit copy only.
    ASSERT_EQ(Bios_SetBuzzerVolume(3), 1);
    EXPECT_EQ(Bios_LiveCopy().buzzerVolume, 2u);
    // Meanwhile the link task queues another message.
    Bios_RemoteMsgQueue()->count = 4;
    // The commit must leave the queue alone. The edit copy was filled when the count was 3 and the
    // link task has since made it 4, so copying the whole record back would lose a message.
    Bios_CommitEditCopy();
    EXPECT_EQ(Bios_LiveCopy().buzzerVolume, 3u);
    EXPECT_EQ(Bios_LiveCopy().msgQueue.count, 4u);  // not the program-start snapshot
    EXPECT_EQ(Bios_CompareWithFlash(), 1);           // the commit saved

    // A load in edit mode reloads the live copy from flash and copies it over the edit copy.
    ASSERT_EQ(Bios_SetVibratorTimer(9), 1);
    Bios_Load(0);
    EXPECT_EQ(Bios_IsEditMode(), 1);
    EXPECT_EQ(Bios_GetVibratorTimer(), 1u);
    EXPECT_EQ(Bios_GetBuzzerVolume(), 3u);

    Bios_SelectCopy(0);
    EXPECT_EQ(Bios_IsEditMode(), 0);
    EXPECT_EQ(&Bios_CurrentRecord(), &Bios_LiveCopy());
}

// An old record as a terminal of an older layout could hold it.
BIOS_SETTING OldRecord(DWORD magic)
{
    // This puts the factory record into the live copy and the flash, so callers must store the
    // returned record after this call, and set anything they need in the live copy after it too.
    Bios_Load(1);
    BIOS_SETTING r = Bios_LiveCopy();
    r.magic = magic;
    // Valid and broken values are mixed on purpose. Contrast 7 is in range, while volume 9 and
    // power-off 29, one below the least nonzero value, are not.
    r.lcdContrast = 7;
    r.buzzerVolume = 9;
    r.autoPowerOff = 29;
    std::memcpy(r.equipmentId, "12A4", 5);
    std::strcpy(r.ports[0].bt.pinCode, "4321");
    // A space makes the PIN invalid, and the g below makes the address invalid because it is no
    // hex digit. Port 0 gets a good PIN, to show that the ports are repaired one by one.
    std::strcpy(r.ports[1].bt.pinCode, "12 4");
    std::strcpy(r.ports[2].bt.linkAddress, "00000000000g");
    r.ports[0].wifi.connectPort = 1;
    r.ports[0].interface = 0;
    r.ports[3].comBaudIndex = 6;
    r.wifiLocal.flags |= kWifiFlagAdHoc;
    r.msgQueue.count = 2;
    r.hostMessage.length = 50;
    r.rfRegion = 1;
    return r;
}

TEST_F(SettingsTest, AnOldRecordIsRepairedFieldByField)
{
    BIOS_SETTING old = OldRecord(kBiosMagicOld2);
    // Setting the password is how the test gets its scrambled bytes, which are then copied into
    // the old record. It has to follow OldRecord, whose factory load would overwrite it.
    ASSERT_EQ(Bios_SetPassword("Ab3#z"), 5);
    std::memcpy(old.password, Bios_LiveCopy().password, sizeof old.password);
    PutIntoFlash(old);
    Bios_Load(0);
    const BIOS_SETTING& r = Bios_LiveCopy();
    EXPECT_EQ(r.magic, kBiosMagic);
    EXPECT_EQ(r.lcdContrast, 7u);     // valid: kept
    EXPECT_EQ(r.buzzerVolume, 2u);    // repaired
    EXPECT_EQ(r.autoPowerOff, 180u);  // repaired
    // The letter in 12A4 makes the repair fall back to 0000, not to the digits of the serial
    // number.
    EXPECT_STREQ(r.equipmentId, "0000");
    EXPECT_STREQ(r.ports[0].bt.pinCode, "4321");
    EXPECT_STREQ(r.ports[1].bt.pinCode, kFactoryBtPin);
    EXPECT_STREQ(r.ports[2].bt.linkAddress, "000000000000");
    EXPECT_EQ(r.ports[0].wifi.connectPort, 2000u);
    // A repair doesn't always restore the factory value: the factory record has interface 2 for
    // port 0, but an old record with 0 gets 1.
    EXPECT_EQ(r.ports[0].interface, 1u);  // COM
    EXPECT_EQ(r.ports[3].comBaudIndex, 0u);
    EXPECT_EQ(r.wifiLocal.flags & kWifiFlagAdHoc, 0u);
    EXPECT_EQ(r.msgQueue.count, 2u);  // kept for 0x12345679
    EXPECT_EQ(r.hostMessage.length, 50u);
    EXPECT_EQ(r.rfRegion, 1u);
    char password[6];
    Bios_GetPassword(password);
    EXPECT_STREQ(password, "Ab3#z");  // a valid stored password is kept
    // The repaired record is written back, so the next load finds the current magic.
    EXPECT_EQ(Bios_CompareWithFlash(), 1);
}

TEST_F(SettingsTest, TheOldestLayoutLosesItsQueueAndAnUnreadablePasswordIsReset)
{
    BIOS_SETTING old = OldRecord(kBiosMagicOld1);
    std::memset(old.password, 0, sizeof old.password);  // unscrambles to unprintable bytes
    old.hostMessage.length = 104;
    PutIntoFlash(old);
    // The load for applications upgrades an old record as well; it doesn't just keep a current one
    // or build a new one.
    Bios_LoadForApp();
    const BIOS_SETTING& r = Bios_LiveCopy();
    EXPECT_EQ(r.magic, kBiosMagic);
    EXPECT_EQ(r.msgQueue.count, 0u);
    EXPECT_EQ(r.hostMessage.length, 0u);
    char password[6];
    Bios_GetPassword(password);
    // Zero bytes unscramble to characters that can't be typed, so keeping them would lock the
    // settings. The factory password takes their place.
    EXPECT_STREQ(password, kFactorySupervisorPassword);
}

TEST_F(SettingsTest, SettersAcceptTheirRangesOnly)
{
    Bios_Load(1);
    // Each row calls the setter, checks its answer, and then checks what the getter reads.
    struct Case {
        int (*set)(int);
        DWORD (*get)();
        int value;
        int result;
        DWORD stored;
    };
    // The rows share one record and run in order, so a refused value must leave what the row
    // before stored. Power-off shows it: 29 is refused and 180 stays, 0 and 30 are accepted, then
    // 65536 is refused and 30 stays. Zero is allowed although 1 to 29 lie below the range. Moving
    // a row can change the stored value that later rows expect.
    const Case cases[] = {
        {Bios_SetAutoPowerOff, Bios_GetAutoPowerOff, 29, 0, 180},
        {Bios_SetAutoPowerOff, Bios_GetAutoPowerOff, 0, 1, 0},
        {Bios_SetAutoPowerOff, Bios_GetAutoPowerOff, 30, 1, 30},
        {Bios_SetAutoPowerOff, Bios_GetAutoPowerOff, 65536, 0, 30},
        {Bios_SetLcdContrast, Bios_GetLcdContrast, 0, 0, 5},
        {Bios_SetLcdContrast, Bios_GetLcdContrast, 10, 1, 10},
        {Bios_SetBacklightTimer, Bios_GetKeypadBacklightTimer, 70000, 0, 20},
        {Bios_SetBacklightTimer, Bios_GetKeypadBacklightTimer, 65535, 1, 65535},
        {Bios_SetBacklightLevel, Bios_GetKeypadBacklightLevel, 2, 1, 2},
        {Bios_SetBacklightLevel, Bios_GetLcdBacklightLevel, 4, 0, 2},
        {Bios_SetBuzzerVolume, Bios_GetBuzzerVolume, -1, 0, 2},
        {Bios_SetVibratorTimer, Bios_GetVibratorTimer, 255, 1, 255},
        {Bios_SetVibratorTimer, Bios_GetVibratorTimer, 256, 0, 255},
        {Bios_SetRfRegion, Bios_GetRfRegion, 0, 0, 2},
        {Bios_SetRfRegion, Bios_GetRfRegion, 1, 1, 1},
        {Bios_SetLanguage, Bios_GetLanguage, 0, 0, 1033},
        {Bios_SetLanguage, Bios_GetLanguage, 2052, 1, 2052},
        {Bios_SetStatusBar, Bios_GetStatusBar, 2, 0, 1},
        {Bios_SetTimeFormat, Bios_GetTimeFormat, 1, 1, 1},
        {Bios_SetKeyClick, Bios_GetKeyClick, 5, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.set(c.value), c.result) << c.value;
        EXPECT_EQ(c.get(), c.stored) << c.value;
    }
    EXPECT_EQ(Bios_GetLcdBacklightLevel(), 2u);  // set together with the keypad's
    EXPECT_EQ(Bios_SetDcInAlwaysOn(1), 1);
    EXPECT_EQ(Bios_GetDcInAlwaysOn(), 1);
}

TEST_F(SettingsTest, PortRecordsZeroToFourOnly)
{
    Bios_Load(1);
    // The whole record is kept for comparison, because a write past the array would damage other
    // fields: a port 5 would start at 92 + 5 * 564 = 2912, in the reserved area.
    const BIOS_SETTING before = Bios_LiveCopy();
    PORT_SETTING port{};
    port.interface = 1;
    port.comBaudIndex = 4;
    EXPECT_EQ(Bios_SetPort(&port, 5), 0);
    EXPECT_EQ(Bios_SetPort(&port, -1), 0);
    EXPECT_EQ(std::memcmp(&before, &Bios_LiveCopy(), sizeof before), 0);
    EXPECT_EQ(Bios_SetPort(&port, 4), 1);
    PORT_SETTING back{};
    EXPECT_EQ(Bios_GetPort(&back, 4), 1);
    EXPECT_EQ(back.comBaudIndex, 4u);
    EXPECT_EQ(Bios_GetPort(&back, 5), 0);
    // Port 4 is the last in the array, so this checks that writing it doesn't run on into the BT
    // settings at 2992.
    EXPECT_EQ(std::memcmp(&before.btLocal, &Bios_LiveCopy().btLocal, sizeof before.btLocal), 0);
}

TEST_F(SettingsTest, EquipmentIdAndPassword)
{
    struct Case {
        const char* serial;
        const char* id;
    };
    // The ID is the last four digits, filled up with zeros on the left, and a leading 9 becomes 0:
    // 9123 gives 0123, and thirteen nines give 0999. A serial that is empty, has letters or runs
    // to sixteen digits gives 0000.
    const Case cases[] = {{"12345678", "5678"}, {"9123", "0123"}, {"12", "0012"}, {"", "0000"},
                          {"1234567890123456", "0000"}, {"ABC", "0000"}, {"9999999999999", "0999"}};
    for (const Case& c : cases) {
        char id[5];
        Bios_EquipmentIdFromSerial(c.serial, id);
        EXPECT_STREQ(id, c.id) << c.serial;
    }

    Bios_Load(1);
    // Three characters are not a full ID, so the call changes nothing and the 5678 of the factory
    // record remains.
    Bios_SetEquipmentId("123");
    char id[5];
    Bios_GetEquipmentId(id);
    EXPECT_STREQ(id, "5678");
    Bios_SetEquipmentId("A1B2");
    Bios_GetEquipmentId(id);
    EXPECT_STREQ(id, "A1B2");

    // A password has exactly five characters. Four or six give 0, and an accepted one gives its
    // length, 5.
    EXPECT_EQ(Bios_SetPassword("1234"), 0);
    EXPECT_EQ(Bios_SetPassword("123456"), 0);
    // Every printable character in every position comes back, and none scrambles to a zero byte.
    for (int c = 0x20; c <= 0x7E; ++c) {
        // The same character fills all five places, so one pass of the loop tries it at each
        // position of the scrambling.
        const std::string p(5, static_cast<char>(c));
        ASSERT_EQ(Bios_SetPassword(p.c_str()), 5);
        // The sixth byte holds the closing zero, so a zero among the first five would look like an
        // earlier end of the text.
        for (int i = 0; i < 5; ++i) ASSERT_NE(Bios_LiveCopy().password[i], 0) << c;
        char back[6];
        Bios_GetPassword(back);
        ASSERT_EQ(std::string(back), p);
    }
}

}  // namespace
