// The supervisor menu as a supervisor meets it: powered on with its keys held, the password at
// its door, and each item of its menus read back on the screen and in the settings record.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>

#include "devicewindow/device/device_state.h"
#include "terminal/harness/headless_terminal.h"
#include "terminal/harness/waits.h"
#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/comms/remote_link.h"
#include "terminal/kernel/display/font_slots.h"
#include "terminal/kernel/display/keypad.h"
#include "terminal/kernel/storage/factory_secrets.h"
#include "terminal/kernel/storage/file_api.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/menus/boot_state.h"
#include "terminal/menus/main_ui.h"
#include "terminal/menus/menu_text_tables.h"
#include "terminal/menus/tests/menu_screen_reads.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kPassword = "24680";
constexpr const char* kHwVersionWithRf = "10000000040";

class SupervisorMenuTest : public ::testing::Test {
protected:
    void TearDown() override { terminal.Shutdown(); }

    // Powers on with the supervisor keys held and waits for the password prompt.
    void PowerOn(char engine = '0')
    {
        terminal.Boot("", engine, kComboSupervisor);
        ASSERT_TRUE(WaitFor("Input password")) << Screen();
        ASSERT_EQ(Bios_SetPassword(kPassword), 5);
    }

    // Past the password into the Supervisor Menu.
    void Enter()
    {
        Type(kPassword);
        Keys("ENT");
        ASSERT_TRUE(WaitFor("  Supervisor Menu")) << Screen();
    }

    void OpenSetting()
    {
        Open(3, "  Setting");
    }

    bool WaitFor(const std::string& text, std::chrono::milliseconds most = 30s) const
    {
        return terminal.WaitForText(text, most);
    }

    // Each key once the terminal has read the one before it and drawn what it asked.
    void Keys(const std::string& names) { ASSERT_TRUE(menu_test::PressEachKey(terminal, names)); }

    // Digits and points, a key each.
    void Type(const std::string& text)
    {
        std::string names;
        for (char c : text) names += std::string(1, c) + " ";
        Keys(names);
    }

    // The item's digit highlights it, ENT runs it.
    void Open(int item, const std::string& shows)
    {
        Keys(std::to_string(item) + " ENT");
        ASSERT_TRUE(WaitFor(shows)) << shows << "\n" << Screen();
        Settle();
    }

    // Waits until the LCD has not been refreshed for 80 ms (at most 2 s).
    static void Settle() { menu_test::SettleLcd(); }

    // The text row whose cells are inverted (the highlighted menu line), -1 when none.
    static int HighlightedRow() { return menu_test::HighlightedRow(); }

    static bool WaitHighlighted(int row) { return menu_test::WaitHighlighted(row, 30s); }

    // Waits until the row starts with the text: the rows below a title are drawn after it.
    bool RowStartsWith(int row, const std::string& text) const
    {
        return WaitUntil([&] { return Row(row).rfind(text, 0) == 0; });
    }
    bool RowBlank(int row) const { return Row(row).find_first_not_of(' ') == std::string::npos; }
    // A row of the screen once it has stopped changing: the engine may still be drawing below.
    std::string Row(int row) const { return terminal.StableScreenText().at(static_cast<size_t>(row)); }
    std::string Screen() const { return terminal.ScreenDump(); }

    HeadlessTerminal terminal;
};

TEST_F(SupervisorMenuTest, OnlyTheStoredPasswordOpensTheMenu)
{
    PowerOn();
    EXPECT_EQ(MainUI_GetBootMode(), kBootSupervisor);
    // ESC and an empty entry ask again; there is no way round the prompt.
    Keys("ESC ENT 1 ESC");
    Settle();
    EXPECT_TRUE(RowStartsWith(0, "Input password")) << Screen();
    EXPECT_FALSE(terminal.ScreenShows("Supervisor")) << Screen();

    // A wrong password, and one that is the right one but short: an error, then the prompt again.
    for (const char* wrong : {"13579", "2468"}) {
        Type(wrong);
        Keys("ENT");
        ASSERT_TRUE(WaitFor("Password error..")) << wrong << "\n" << Screen();
        EXPECT_FALSE(terminal.ScreenShows(wrong)) << "the typed password is never shown";
        Keys("ENT");
        Settle();
        EXPECT_TRUE(RowBlank(5)) << Screen();
        EXPECT_TRUE(RowStartsWith(0, "Input password")) << Screen();
    }

    // While it is typed, only stars show.
    Type(kPassword);
    Settle();
    EXPECT_TRUE(RowStartsWith(1, "*****")) << Screen();
    EXPECT_FALSE(terminal.ScreenShows(kPassword));
    Keys("ENT");
    ASSERT_TRUE(WaitFor("  Supervisor Menu")) << Screen();
    EXPECT_TRUE(RowStartsWith(1, "1.Remote Link")) << Screen();
    EXPECT_TRUE(RowStartsWith(2, "2.Format Disk")) << Screen();
    EXPECT_TRUE(RowStartsWith(3, "3.Setting")) << Screen();
    EXPECT_TRUE(RowStartsWith(4, "4.Information")) << Screen();
    EXPECT_EQ(RemoteLink_RealTimeOn(), 1) << "the background link runs behind the menu";
}

TEST_F(SupervisorMenuTest, RemoteLinkAndEnvironmentOfferTheSupervisorsItems)
{
    PowerOn();
    Enter();
    Open(1, "  Remote Link");
    EXPECT_TRUE(RowStartsWith(3, "3.Remote I/F Set")) << Screen();
    Keys("ESC");
    ASSERT_TRUE(WaitFor("  Supervisor Menu")) << Screen();
    OpenSetting();
    Open(4, "  Environment");
    EXPECT_TRUE(RowStartsWith(7, "7.Power on")) << Screen();
    EXPECT_TRUE(RowStartsWith(8, "8.Status bar")) << Screen();
}

TEST_F(SupervisorMenuTest, EquipmentIdTakesFourDigitsUpTo8999)
{
    PowerOn();
    Enter();
    OpenSetting();
    Bios_SetEquipmentId("1234");
    struct Case {
        const char* typed;    // keys, ending in ENT or ESC
        const char* message;  // shown before the key that returns, or nullptr
        const char* stored;
    };
    const Case cases[] = {
        {"0 0 0 0 ENT", nullptr, "0000"},
        {"8 9 9 9 ENT", nullptr, "8999"},
        {"9 0 0 0 ENT", "EID error.", "8999"},
        {"1 2 . 4 ENT", "EID error.", "8999"},
        {"1 2 3 ENT", "Need 4 characters...", "8999"},
        {"5 5 ESC", nullptr, "8999"},
        {"ENT", nullptr, "8999"},
    };
    for (const Case& c : cases) {
        Open(1, "  Equipment ID");
        Keys(c.typed);
        if (c.message) {
            ASSERT_TRUE(WaitFor(c.message)) << c.typed << "\n" << Screen();
            EXPECT_TRUE(RowStartsWith(5, c.message)) << Screen();
            Keys("ENT");
        }
        ASSERT_TRUE(WaitFor("1.Equipment ID")) << c.typed << "\n" << Screen();
        char id[5] = {};
        Bios_GetEquipmentId(id);
        EXPECT_STREQ(id, c.stored) << c.typed;
    }
    Open(1, "  Equipment ID");
    EXPECT_TRUE(RowStartsWith(1, "Current:8999")) << Screen();
    EXPECT_TRUE(terminal.ScreenShows("0000 ~ 8999")) << Screen();
    Keys("ESC");
}

TEST_F(SupervisorMenuTest, PasswordChangeNeedsFiveCharactersTwiceAlike)
{
    PowerOn();
    Enter();
    OpenSetting();
    struct Case {
        const char* first;
        const char* confirm;  // nullptr: not asked
        const char* message;
        const char* stored;
    };
    const Case cases[] = {
        {"1 2 3 4 ENT", nullptr, "Need 5 characters..", kPassword},
        {"1 3 5 7 9 ENT", "1 3 5 7 8 ENT", "Error password.", kPassword},
        {"1 3 5 7 9 ENT", "ESC", nullptr, kPassword},
        {"ESC", nullptr, nullptr, kPassword},
        {"1 3 5 7 9 ENT", "1 3 5 7 9 ENT", nullptr, "13579"},
    };
    for (const Case& c : cases) {
        Open(2, "  Set password");
        EXPECT_TRUE(RowStartsWith(1, "Enter new password:")) << Screen();
        Keys(c.first);
        if (c.confirm) {
            ASSERT_TRUE(WaitFor("Confirm password:")) << Screen();
            EXPECT_FALSE(terminal.ScreenShows("1357")) << "stars only\n" << Screen();
            Keys(c.confirm);
        }
        if (c.message) {
            ASSERT_TRUE(WaitFor(c.message)) << c.first << "\n" << Screen();
            Keys("ENT");
        }
        ASSERT_TRUE(WaitFor("2.BIOS Password")) << c.first << "\n" << Screen();
        char stored[6] = {};
        Bios_GetPassword(stored);
        EXPECT_STREQ(stored, c.stored) << c.first << " / " << (c.confirm ? c.confirm : "");
    }
}

TEST_F(SupervisorMenuTest, FactoryDefaultsAskFirst)
{
    PowerOn();
    Enter();
    OpenSetting();
    ASSERT_EQ(Bios_SetKeyClick(0), 1);
    ASSERT_EQ(Bios_SetRfRegion(1), 1);
    Open(3, "  BIOS default");
    EXPECT_TRUE(RowStartsWith(1, "All settings will")) << Screen();
    EXPECT_TRUE(RowStartsWith(3, "1:Yes  2:No")) << Screen();
    // Other keys are ignored; 2 and ESC leave without a change.
    Keys("3 ENT");
    Settle();
    EXPECT_TRUE(RowStartsWith(0, "  BIOS default")) << Screen();
    Keys("2");
    ASSERT_TRUE(WaitFor("3.BIOS default")) << Screen();
    Open(3, "  BIOS default");
    Keys("ESC");
    ASSERT_TRUE(WaitFor("3.BIOS default")) << Screen();
    EXPECT_EQ(Bios_GetRfRegion(), 1u);

    Open(3, "  BIOS default");
    Keys("1");
    ASSERT_TRUE(WaitFor("3.BIOS default", 10s)) << Screen();
    EXPECT_EQ(Bios_GetRfRegion(), 2u);
    char stored[6] = {};
    Bios_GetPassword(stored);
    EXPECT_STREQ(stored, kFactorySupervisorPassword);
}

TEST_F(SupervisorMenuTest, FormatDiskAsksAndFormats)
{
    PowerOn();
    Enter();
    Open(2, "  Format disk");
    EXPECT_TRUE(RowStartsWith(2, "2.Format D")) << Screen();
    // The simulated board always has its SD card.
    EXPECT_TRUE(RowStartsWith(3, "3.Format E(SD card)")) << Screen();

    FAT_FILE* file = Kernel_fopen("C:\\Data\\keep.txt", "w");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(Kernel_fwrite("x", 1, 1, file), 1);
    // "1.No" returns to the drive menu and keeps the file.
    Open(1, "  Format disk C??");
    Keys("1 ENT");
    ASSERT_TRUE(WaitFor("  Format disk")) << Screen();
    Settle();
    EXPECT_FALSE(terminal.ScreenShows("C??"));
    // An open file refuses the format: a failure, never "Format ok...".
    Open(1, "  Format disk C??");
    Keys("2 ENT");
    ASSERT_TRUE(WaitFor("Disk format fail.")) << Screen();
    EXPECT_TRUE(RowStartsWith(0, "  Format C disk")) << Screen();
    EXPECT_FALSE(terminal.ScreenShows("Format ok..."));
    Keys("ENT");
    ASSERT_TRUE(WaitFor("1.Format C")) << Screen();
    ASSERT_EQ(Kernel_fclose(file), 0);

    Open(1, "  Format disk C??");
    Keys("2 ENT");
    ASSERT_TRUE(WaitFor("Format ok...", 10s)) << Screen();
    Keys("ENT");
    ASSERT_TRUE(WaitFor("1.Format C")) << Screen();
    EXPECT_FALSE(terminal.ReadFile("C:\\Data\\keep.txt").has_value());
    file = Kernel_fopen("C:\\Data\\new.txt", "w");
    EXPECT_NE(file, nullptr) << "the standard folders are back";
    if (file) Kernel_fclose(file);
}

TEST_F(SupervisorMenuTest, ScannerOpensTheReaderSettings)
{
    PowerOn();
    Enter();
    OpenSetting();
    Open(5, "1.Reading test");
    Keys("ESC");
    ASSERT_TRUE(WaitFor("5.Scanner")) << Screen();
}

TEST_F(SupervisorMenuTest, LanguageSwitchesEveryMenuText)
{
    PowerOn();
    Enter();
    OpenSetting();
    Open(6, "  Language");
    EXPECT_TRUE(WaitHighlighted(1)) << "English is stored";
    Keys("2 ENT");
    // "  Setting" in Big5, its first character after the two blanks.
    constexpr int kSlotSettingTitle = 326;
    const auto* big5 = reinterpret_cast<const unsigned char*>(kMenuTextsBig5[kSlotSettingTitle]);
    const int code = big5[2] << 8 | big5[3];
    EXPECT_TRUE(WaitUntil([code] { return menu_test::ShowsWideGlyph(16, 0, code); })) << Screen();
    EXPECT_EQ(Bios_GetLanguage(), 1028u);

    Keys("6 ENT");
    EXPECT_TRUE(WaitHighlighted(2)) << "the picker starts at the stored language";
    Keys("1 ENT");
    ASSERT_TRUE(WaitFor("  Setting")) << Screen();
    EXPECT_EQ(Bios_GetLanguage(), 1033u);
}

// The language is kept over a power cycle: the power-off saves the record, and the terminal
// comes up with the user menu in Traditional Chinese.
TEST_F(SupervisorMenuTest, TheChosenLanguageIsKeptOverAPowerCycle)
{
    PowerOn();
    Enter();
    OpenSetting();
    Open(6, "  Language");
    Keys("2 ENT");
    ASSERT_TRUE(WaitUntil([] { return Bios_GetLanguage() == 1028u; }));
    terminal.PowerCycle();
    // "  使用者選單" in Big5: its first two characters after the blanks.
    EXPECT_TRUE(WaitUntil([] { return menu_test::ShowsWideGlyph(16, 0, 0xA8CF) && menu_test::ShowsWideGlyph(32, 0, 0xA5CE); }))
        << Screen();
    EXPECT_EQ(Bios_GetLanguage(), 1028u);
}

TEST_F(SupervisorMenuTest, WithoutRfSevenSettingsAndOneVersionPage)
{
    PowerOn();
    Enter();
    OpenSetting();
    EXPECT_TRUE(RowStartsWith(7, "7.Linking port")) << Screen();
    EXPECT_TRUE(RowBlank(8)) << Screen();
    Keys("ESC");
    ASSERT_TRUE(WaitFor("  Supervisor Menu")) << Screen();

    Open(4, "  Version Info.");
    EXPECT_TRUE(RowStartsWith(3, "Kernel :A00-2.02")) << Screen();
    EXPECT_TRUE(RowStartsWith(4, "Scanner:")) << Screen();
    EXPECT_TRUE(RowStartsWith(5, std::string("SN     :") + Ident_GetSerialNumber())) << Screen();
    EXPECT_TRUE(RowStartsWith(7, std::string("HW Int.:") + Ident_GetHwVersion())) << Screen();
    EXPECT_TRUE(RowStartsWith(8, "DefLang:EN")) << Screen();
    Keys("ENT");
    ASSERT_TRUE(WaitFor("  Supervisor Menu")) << Screen();
}

TEST_F(SupervisorMenuTest, WithRfTheRegionIsPickedAndShown)
{
    terminal.Boot("", '0', kComboSupervisor);
    ASSERT_TRUE(WaitFor("Input password")) << Screen();
    ASSERT_EQ(Bios_SetPassword(kPassword), 5);
    Ident_SetHwVersion(kHwVersionWithRf, static_cast<int>(std::strlen(kHwVersionWithRf)));
    Enter();
    OpenSetting();
    EXPECT_TRUE(RowStartsWith(8, "8.Freq. set")) << Screen();
    ASSERT_EQ(Bios_GetRfRegion(), 2u);
    Open(8, "  Freq. set");
    EXPECT_TRUE(WaitHighlighted(2)) << "the picker starts at the stored region";
    Keys("1 ENT");
    ASSERT_TRUE(WaitFor("8.Freq. set")) << Screen();
    EXPECT_EQ(Bios_GetRfRegion(), 1u);
    Keys("ESC");
    ASSERT_TRUE(WaitFor("  Supervisor Menu")) << Screen();

    Open(4, "  Version Info.");
    Keys("ENT");
    ASSERT_TRUE(WaitFor("R-4060 :", 10s)) << "a second page for the RF module\n" << Screen();
    EXPECT_TRUE(terminal.ScreenShows("-868")) << Screen();
    Keys("ENT");
    ASSERT_TRUE(WaitFor("  Supervisor Menu")) << Screen();
}

TEST_F(SupervisorMenuTest, TheImagersVersionHasAPageOfItsOwn)
{
    PowerOn('2');
    Enter();
    Open(4, "  Version Info.");
    EXPECT_TRUE(RowStartsWith(4, "SN     :")) << "no scanner line on the first page\n" << Screen();
    Keys("ENT");
    ASSERT_TRUE(WaitFor("Scanner:")) << Screen();
    EXPECT_TRUE(RowStartsWith(2, "  ")) << Screen();
    Keys("ENT");
    ASSERT_TRUE(WaitFor("  Supervisor Menu")) << Screen();
}

}  // namespace
