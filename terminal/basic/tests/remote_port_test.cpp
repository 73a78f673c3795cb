// The remote port from programs: its settings statements and functions, the result word, the
// barcodes and messages from the host, the file-transfer state, and the radio records.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>
#include <string>

#include "case_table.h"
#include "terminal/harness/waits.h"
#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/comms/remote_barcode_queue.h"
#include "terminal/kernel/display/keypad.h"
#include "terminal/kernel/storage/bios_setting.h"
#include "terminal/kernel/storage/settings.h"

namespace {

// Checks the remote port from both sides: programs change settings or send items and then read
// GET_FILETRANS_ERROR, while the tests play the host by queueing barcodes or filling the message
// record before a run. The result word depends on the statement: after a settings statement -1
// means accepted and -4 refused, but after a send -1 means the arguments were refused. Read it
// right after the statement in question, because later ones overwrite it.
class RemotePortTest : public CaseTableTest {
protected:
    void SetUp() override
    {
        CaseTableTest::SetUp();
        // The tests store port settings, so each starts again from the factory values.
        Bios_SetFactoryDefaults();
    }

    // Plays the host by placing one barcode in the queue. The length is passed apart from the data
    // so that a test can announce more characters than it supplies.
    static void QueueBarcode(const char* station, const char* time, const std::string& data, DWORD length)
    {
        REMOTE_BARCODE record{};
        // The record starts zeroed and one byte less than the field is copied, so station and time
        // stay terminated even when cut.
        std::strncpy(record.station, station, sizeof record.station - 1);
        std::strncpy(record.time, time, sizeof record.time - 1);
        std::memcpy(record.data, data.data(), std::min(data.size(), sizeof record.data));
        // Stored as given, without limiting it to the copied data; the oversized cases in
        // BarcodesFromTheHost rely on this.
        record.length = length;
        RemoteBarcode_Push(record);
    }
};

TEST_F(RemotePortTest, SettingsStatementsKeepTheirResult)
{
    // A refused value leaves the old one in place: after 3 and then 6 the baud setting still reads
    // 3. A null value goes with the BASIC error number the program must end with.
    static const Case kCases[] = {
        {"FILE_TRANS_BAUD = 3: B% = FILE_TRANS_BAUD", "B%", "3"},
        {"FILE_TRANS_BAUD = 3: FILE_TRANS_BAUD = 6: B% = FILE_TRANS_BAUD", "B%", "3"},
        {"FILE_TRANS_BAUD = 6: E% = GET_FILETRANS_ERROR", "E%", "-4"},
        {"FILE_TRANS_BAUD = 2: E% = GET_FILETRANS_ERROR", "E%", "-1"},
        {"FILE_TRANS_INTERFACE = 1: I% = FILE_TRANS_INTERFACE", "I%", "1"},
        {"FILE_TRANS_INTERFACE = 9: E% = GET_FILETRANS_ERROR", "E%", "-4"},
        // The value is one factor: "+ 1" is left to the statement loop, which refuses it.
        {"A% = 2: FILE_TRANS_BAUD = A% + 1", "A%", nullptr, 5},
        // Without "=" the statement ends at its keyword.
        {"FILE_TRANS_BAUD = 9: FILE_TRANS_BAUD: E% = GET_FILETRANS_ERROR", "E%", "-4"},
    };
    RunCases(std::begin(kCases), std::end(kCases));
}

TEST_F(RemotePortTest, InterfaceIsLimitedByTheRadioOption)
{
    const char bluetoothOnly[] = "1000000001";  // tenth character: the radio option
    // The size leaves out the literal's terminator, so exactly ten characters are handed over.
    Ident_SetHwVersion(bluetoothOnly, sizeof bluetoothOnly - 1);
    const RunResult r = Run(
        "FILE_TRANS_INTERFACE = 3: A% = GET_FILETRANS_ERROR: FILE_TRANS_INTERFACE = 4: B% = GET_FILETRANS_ERROR\n"
        "I% = FILE_TRANS_INTERFACE: FILE_TRANS_INTERFACE = 0: C% = GET_FILETRANS_ERROR\n",
        {"A%", "B%", "I%", "C%"});
    ASSERT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values.at("A%"), "-1");
    // Interface 4 is refused with this radio option, and I% shows that the 3 set before it is
    // still in force.
    EXPECT_EQ(r.values.at("B%"), "-4");
    EXPECT_EQ(r.values.at("I%"), "3");
    EXPECT_EQ(r.values.at("C%"), "-1");
}

TEST_F(RemotePortTest, FileTransferStateFollowsTheBackgroundLink)
{
    // FILE_TRANS_REALTIME(1) starts the link, which moves the state from -1 to 0. The selector is
    // checked before the link: FILE_TRANS_SUCCESS(3) gives -2 even with no link running, where a
    // valid selector gives -1.
    static const Case kCases[] = {
        {"S% = FILE_TRANS_STA", "S%", "-1"},
        {"FILE_TRANS_REALTIME(1): S% = FILE_TRANS_STA", "S%", "0"},
        {"S% = FILE_TRANS_SUCCESS(1)", "S%", "-1"},
        {"FILE_TRANS_REALTIME(1): S% = FILE_TRANS_SUCCESS(2)", "S%", "0"},
        {"S% = FILE_TRANS_SUCCESS(3)", "S%", "-2"},
        {"FILE_TRANS_REALTIME(1): I$ = FILE_TRANS_INF$(1, 0) + \"|\": E% = GET_FILETRANS_ERROR", "E%", "0"},
        {"I$ = FILE_TRANS_INF$(1, 0) + \"|\"", "I$", "|"},
        {"I$ = FILE_TRANS_INF$(5, 0): E% = GET_FILETRANS_ERROR", "E%", "-2"},
        {"FILE_TRANS_CLRSTA: A% = 1", "A%", "1"},
        {"N% = FILE_TRANS_SENDBC_STA + FILE_TRANS_READBC_STA + FILE_TRANS_SENDMSG1_STA", "N%", "0"},
    };
    RunCases(std::begin(kCases), std::end(kCases));
}

TEST_F(RemotePortTest, RemoteLinkScreenWaitsForEsc)
{
    // A user at the terminal: looks at the screen, then presses ESC until the program goes on.
    std::atomic<bool> done{false};
    std::string top;
    // Run blocks this thread while the link screen is up, so the keys have to come from a second
    // one.
    std::thread user([&] {
        // The screen comes up when the statement runs; a loaded machine may take a while.
        WaitUntil([&top] {
            const std::vector<std::string> rows = ScreenRows();
            if (!rows.empty()) top = rows[0];
            return top.rfind("<Remote Link>", 0) == 0;
        });
        // ESC is repeated every 20 ms because a single press could come before the screen is ready
        // to take it; the loop ends once Run has returned.
        while (!done) {
            Key_Push(kKeyEsc, 27);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const RunResult r = Run("FILE_TRANS: A% = 1", {"A%"});
    done = true;
    // The join must come before top is read, since the other thread writes it without a lock.
    user.join();
    ASSERT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values.at("A%"), "1");
    EXPECT_EQ(top.substr(0, 13), "<Remote Link>");
}

TEST_F(RemotePortTest, HostItemsReportThroughTheResultWord)
{
    const std::string longText(150, 'M');
    // With the link down, 0 means the arguments were accepted but nothing was sent. Length 2048
    // for a barcode and length 0 for SENDMSG1 are refused with -1, and a number in place of the
    // text stops the program with error 64.
    static const Case kCases[] = {
        // The link does not run: nothing reaches the host.
        {"FILE_TRANS_SENDMSG(\"HELLO\", 1, \"ST1\"): E% = GET_FILETRANS_ERROR", "E%", "0"},
        {"FILE_TRANS_SENDBARCODE(\"12345\", 5, \"ST1\"): E% = GET_FILETRANS_ERROR", "E%", "0"},
        {"FILE_TRANS_SENDBARCODE(\"12345\", 2048, \"ST1\"): E% = GET_FILETRANS_ERROR", "E%", "-1"},
        {"FILE_TRANS_SENDMSG1(\"HELLO\", 0, \"\"): E% = GET_FILETRANS_ERROR", "E%", "-1"},
        {"FILE_TRANS_SENDMSG1(\"HELLO\", 5, \"\"): E% = GET_FILETRANS_ERROR", "E%", "0"},
        // An id is cut to the six characters its field holds; a label beyond four is refused.
        {"FILE_TRANS_SENDBARCODE(\"1\", 1, \"ABCDEFGH\"): E% = GET_FILETRANS_ERROR", "E%", "-1"},
        {"FILE_TRANS_SENDBC_CLR: FILE_TRANS_READBC_CLR: A% = 1", "A%", "1"},
        {"FILE_TRANS_SENDMSG(5, 1, \"\")", "A%", nullptr, 64},
    };
    RunCases(std::begin(kCases), std::end(kCases));
    // Run apart from the table because its text is built at run time; 150 characters must pass
    // without a BASIC error.
    const RunResult r = Run("FILE_TRANS_SENDMSG(\"" + longText + "\", 1, \"\"): E% = GET_FILETRANS_ERROR", {"E%"});
    EXPECT_EQ(r.error, 0) << r.errorText;
}

TEST_F(RemotePortTest, BarcodesFromTheHost)
{
    // The added "|" shows that the read returned an empty text and the program carried on; an
    // empty queue gives result 0.
    RunResult r = Run("B$ = FILE_TRANS_READBARCODE$ + \"|\": E% = GET_FILETRANS_ERROR", {"B$", "E%"});
    EXPECT_EQ(r.values.at("B$"), "|");
    EXPECT_EQ(r.values.at("E%"), "0");

    QueueBarcode("9001", "20261217101500", "ABCDEFGHIJKL", 12);
    r = Run("N% = FILE_TRANS_READBC_STA: B$ = FILE_TRANS_READBARCODE$: E% = GET_FILETRANS_ERROR: M% = FILE_TRANS_READBC_STA",
            {"N%", "B$", "E%", "M%"});
    EXPECT_EQ(r.values.at("N%"), "1");
    // The text is station, time, a four-digit length and the data, here 4 + 14 + 4 + 12 = 34
    // characters. Reading removes the record, so the count falls from 1 to 0.
    EXPECT_EQ(r.values.at("B$"), "900120261217101500" "0012" "ABCDEFGHIJKL");
    EXPECT_EQ(r.values.at("E%"), "1");
    EXPECT_EQ(r.values.at("M%"), "0");

    // Longer than a program is given: cut at 2000 and reported as -1. An announced length beyond the
    // record's buffer is never copied past it.
    for (DWORD length : {2100u, 9000u}) {
        QueueBarcode("9002", "20261217101501", std::string(2048, 'x'), length);
        r = Run("B$ = FILE_TRANS_READBARCODE$: E% = GET_FILETRANS_ERROR", {"B$", "E%"});
        // The length digits give the cut length, 2000, not the announced 2100 or 9000. The text is
        // still delivered although the result is -1.
        EXPECT_EQ(r.values.at("B$"), "900220261217101501" "2000" + std::string(2000, 'x')) << length;
        EXPECT_EQ(r.values.at("E%"), "-1");
    }

    QueueBarcode("9003", "20261217101502", "A", 1);
    r = Run("FILE_TRANS_READBC_CLR: B$ = FILE_TRANS_READBARCODE$ + \"|\"", {"B$"});
    EXPECT_EQ(r.values.at("B$"), "|");
}

TEST_F(RemotePortTest, MessageFromTheHostIsReadOnce)
{
    // The pointer leads to the record the program reads from, so filling it in place acts as a
    // message arriving from the host.
    CURRENT_MESSAGE* message = Bios_RemoteHostMsg();
    ASSERT_NE(message, nullptr);
    std::strcpy(message->text, "Restock aisle 4");
    std::strcpy(message->station, "9100");
    std::strcpy(message->time, "20261217080000");
    message->length = 15;
    message->listFlag = 0;
    const RunResult r = Run("M$ = FILE_TRANS_READMSG1$: E% = GET_FILETRANS_ERROR: N$ = FILE_TRANS_READMSG1$ + \"|\": F% = GET_FILETRANS_ERROR",
                            {"M$", "E%", "N$", "F%"});
    ASSERT_EQ(r.error, 0) << r.errorText;
    // The list flag comes first, then station, time and text; unlike a barcode, no length digits
    // are included. The second read finds the message taken and gives an empty text with result 0.
    EXPECT_EQ(r.values.at("M$"), "0" "9100" "20261217080000" "Restock aisle 4");
    EXPECT_EQ(r.values.at("E%"), "1");
    EXPECT_EQ(r.values.at("N$"), "|");
    EXPECT_EQ(r.values.at("F%"), "0");
}

// Rebuilds the record from the raw bytes a BASIC string carries. EXPECT does not stop the
// function, so the copy is limited to the shorter size and a short text leaves the remaining
// fields zero.
__BT_INFO BtFrom(const std::string& text)
{
    __BT_INFO info{};
    EXPECT_EQ(text.size(), sizeof info);
    std::memcpy(&info, text.data(), std::min(text.size(), sizeof info));
    return info;
}

TEST_F(RemotePortTest, BluetoothAndWifiRecordsOfTheRemotePort)
{
    RunResult r = Run(
        "FILE_TRANS_SETBT(\"Dock\", 0, 1, 48, 10, \"A1B2C3D4E5F6\", \"0000\"): E% = GET_FILETRANS_ERROR\n"
        "B$ = FILE_TRANS_GETBT$: G% = GET_FILETRANS_ERROR\n"
        "FILE_TRANS_SETBT(\"A name far too long for it\", 0, 1, 48, 10, \"A1B2C3D4E5F6\", \"0000\"): F% = GET_FILETRANS_ERROR\n",
        {"E%", "B$", "G%", "F%"});
    ASSERT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values.at("E%"), "-1");
    EXPECT_EQ(r.values.at("G%"), "-1");
    EXPECT_EQ(r.values.at("F%"), "-4");
    // B$ was read before the 26-character name was refused, so these fields show what the first
    // statement stored.
    const __BT_INFO bt = BtFrom(r.values.at("B$"));
    EXPECT_STREQ(bt.deviceName, "Dock");
    EXPECT_EQ(bt.security, 0u);
    EXPECT_EQ(bt.encryption, 1u);
    EXPECT_EQ(bt.inquiryTimeout, 48u);
    EXPECT_EQ(bt.maxResponses, 10u);
    EXPECT_STREQ(bt.linkAddress, "A1B2C3D4E5F6");
    EXPECT_STREQ(bt.pinCode, "0000");

    // The remote port keeps its MAC fields and always gets the infrastructure network type.
    PORT_SETTING port{};
    Bios_GetPort(&port, 0);
    std::memcpy(port.wifi.macText, "00AABBCCDDEE", 12);
    // Set to 1 beforehand so that the 0 expected at the end proves the statement resets it; the
    // MAC text is planted to show that it survives.
    port.wifi.networkType = 1;
    Bios_SetPort(&port, 0);
    r = Run("FILE_TRANS_SETWIFI(1, \"0.0.0.0\", \"0.0.0.0\", \"0.0.0.0\", \"Yard\", 2, 1, \"10.1.1.1\", 8000, \"k\"): "
            "E% = GET_FILETRANS_ERROR: W$ = FILE_TRANS_GETWIFI$",
            {"E%", "W$"});
    ASSERT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values.at("E%"), "-1");
    // This must stop the test on a mismatch, because the copy below reads a full record from the
    // string.
    ASSERT_EQ(r.values.at("W$").size(), sizeof(__WIFI_INFO));
    __WIFI_INFO w{};
    std::memcpy(&w, r.values.at("W$").data(), sizeof w);
    EXPECT_EQ(w.dhcp, 1u);
    EXPECT_STREQ(w.ssid, "Yard");
    EXPECT_EQ(w.systemScale, 2u);
    EXPECT_EQ(w.optionWord, 0u);
    EXPECT_EQ(w.securityMode, 1u);
    EXPECT_STREQ(w.connectIp, "10.1.1.1");
    EXPECT_EQ(w.connectPort, 8000u);
    EXPECT_STREQ(w.securityKey, "k");
    // Compared over exactly 12 characters, as only those were written and no terminator was added.
    EXPECT_EQ(std::string(w.macText, 12), "00AABBCCDDEE");
    EXPECT_EQ(w.networkType, 0u);
}

}  // namespace
