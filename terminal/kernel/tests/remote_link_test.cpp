// The PC link driven by a host written here, through an in-memory line and over a pseudo-terminal:
// every command with good and bad frames, cut frames, retries, files both ways, listings,
// folders, the clock and host items.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "link_test_host.h"
#include "terminal/harness/pty_serial.h"
#include "terminal/harness/waits.h"
#include "terminal/kernel/boot/clock.h"
#include "terminal/kernel/boot/task_set.h"
#include "terminal/kernel/comms/file_tran_log.h"
#include "terminal/kernel/comms/remote_barcode_queue.h"
#include "terminal/kernel/comms/remote_link.h"
#include "terminal/kernel/comms/remote_port.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/menus/main_ui.h"
#include "tty_transport.h"
#include "volumes_fixture.h"

namespace {

// Plays the host's side of the PC link against the terminal's real link task and mounted volumes.
// A fixture stores the port settings, binds a line and starts the task; the test then sends
// request frames, checks the result byte of the acknowledgement and collects the data frames that
// follow. Effects are checked on the terminal's side through its volumes, logs, queues and message
// history. Because the task runs on its own, effects that come after an acknowledgement are waited
// for, not read at once.
std::span<const BYTE> AsBytes(const std::string& s) { return {reinterpret_cast<const BYTE*>(s.data()), s.size()}; }

std::string Pattern(size_t n)
{
    std::string s(n, '\0');
    // Since 1024 is a multiple of 256, i * 31 alone would make all 1024-byte pieces equal; adding
    // i / 1024 makes neighbours differ. Byte 0 is 0 and byte 1024 is 1, so swapped pieces show up
    // in a comparison.
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 31 + i / 1024) & 0xFF);
    return s;
}

// A HOST_RECORD of the given kind with the host's station, label and time.
std::vector<BYTE> HostRecord(BYTE kind, const std::string& station, const std::string& data, size_t announced = std::string::npos)
{
    // The fixed head is 43 bytes: kind at 0, station from 1, label from 13, time from 25 and data
    // length from 39. The station may take at most 12 bytes, or it would run into the label.
    std::vector<BYTE> r(43, 0);
    r[0] = kind;
    std::memcpy(r.data() + 1, station.data(), station.size());
    std::memcpy(r.data() + 13, "LBL1", 4);
    std::memcpy(r.data() + 25, "20260504101500", 14);
    const size_t n = announced == std::string::npos ? data.size() : announced;
    // The length goes in with its lowest byte first: 2000 becomes D0 07 00 00.
    for (int i = 0; i < 4; ++i) r[39 + static_cast<size_t>(i)] = static_cast<BYTE>(n >> (8 * i));
    r.insert(r.end(), data.begin(), data.end());
    return r;
}

// The limit is generous because it matters just for a failing test; a condition that comes true
// ends the wait early.
template <typename Pred>
bool WaitFor(Pred pred, int ms = 30000)
{
    return WaitUntil(pred, std::chrono::milliseconds(ms));
}

// The link on COM, as the Remote Link screen starts it, over the given line.
class LinkOnCom : public MountedVolumes {
protected:
    // Settings and line have to be in place before the task starts, since it works with them from
    // then on. The equipment id set here is the station that the tests expect in the terminal's
    // frames.
    void StartLink(std::shared_ptr<UartStream> line)
    {
        Bios_SetEquipmentId("T001");
        PORT_SETTING port{};
        // The stored record is read first so that the fields not set here keep their values.
        Bios_GetPort(&port, 0);
        port.interface = 1;  // COM
        port.comBaudIndex = 0;
        Bios_SetPort(&port, 0);
        Uart_Bind(kUartHost, std::move(line));
        Task_StartRemoteLink();
    }
    void TearDown() override
    {
        // The task reads and writes files, so it must stop before the volumes go away.
        Task_StopRemoteLink();
        MountedVolumes::TearDown();
    }
};

// Runs the link over a pipe in memory. The pipe is declared before the host, which holds on to it,
// so it is created first and destroyed last.
class RemoteLinkTest : public LinkOnCom {
protected:
    void SetUp() override
    {
        LinkOnCom::SetUp();
        StartLink(pipe);
    }

    std::shared_ptr<BytePipe> pipe = std::make_shared<BytePipe>();
    LinkTestHost host{*pipe};
};

// The terminal's end of a pseudo-terminal, counting the times the terminal throws away what it
// received.
class WatchedPty : public UartStream {
public:
    explicit WatchedPty(std::shared_ptr<PtySerial> pty) : pty_(std::move(pty)) {}
    int Read(std::span<BYTE> data) override { return pty_->Read(data); }
    int Write(std::span<const BYTE> data) override { return pty_->Write(data); }
    void Discard() override
    {
        ++discards;
        pty_->Discard();
    }
    void Configure(DWORD baud) override { pty_->Configure(baud); }

    // Raised by the link task and read by the test at the same time, hence atomic.
    std::atomic<int> discards{0};

private:
    std::shared_ptr<PtySerial> pty_;
};

// The link over a real tty, with the host on the PC's end of it.
class RemoteLinkOverPty : public LinkOnCom {
protected:
    // The tty is opened and the host attached before the link starts, so both ends of the line
    // exist when the task first reads. A failed assertion here keeps the test body from running.
    void SetUp() override
    {
        LinkOnCom::SetUp();
        std::string error;
        const std::shared_ptr<PtySerial> pty = PtySerial::Open(error);
        ASSERT_TRUE(pty) << error;
        line = std::make_shared<WatchedPty>(pty);
        tty = std::make_unique<TtyTransport>(pty->DevicePath());
        ASSERT_TRUE(tty->Open()) << pty->DevicePath();
        host = std::make_unique<LinkTestHost>(*tty);
        StartLink(line);
    }

    std::shared_ptr<WatchedPty> line;
    std::unique_ptr<TtyTransport> tty;
    std::unique_ptr<LinkTestHost> host;
};

TEST_F(RemoteLinkTest, DamagedFrameIsIgnoredAndTheGoodOneServed)
{
    std::vector<BYTE> bad = LinkFrame_Encode(LinkFrame_Make(kLinkKindData, 16, 1, 1, 0, {}));
    // Changes one byte and keeps the length, so the receiver takes the frame in whole and has to
    // reject it by its sum.
    ++bad[bad.size() - 2];
    host.SendRaw(bad);
    // Silence can be shown just by waiting: 400 ms without a frame count as no answer.
    EXPECT_FALSE(host.Next(400)) << "a frame with a wrong sum is answered";

    EXPECT_EQ(host.Request(16, {}), 0);
    EXPECT_EQ(std::string(host.LastAck().station.begin(), host.LastAck().station.end()), "T001");
    const auto start = host.Collect(16);
    ASSERT_TRUE(start);
    EXPECT_EQ(*start, (std::vector<BYTE>{1, 0}));

    // An unknown command gets no answer at all.
    host.Send(kLinkKindData, 99, 1, 1, 0, {});
    EXPECT_FALSE(host.Next(400));
}

TEST_F(RemoteLinkTest, ANewEquipmentIdIsTheStationOfTheNextFrames)
{
    EXPECT_EQ(host.Request(16, {}), 0);
    EXPECT_EQ(std::string(host.LastAck().station.begin(), host.LastAck().station.end()), "T001");
    // Takes the data frame of the first request, so that the second request meets an idle link.
    host.Collect(16);
    Bios_SetEquipmentId("8999");
    // The running link is told of the new id; the very next acknowledgement must carry it.
    RemoteLink_RefreshStation();
    EXPECT_EQ(host.Request(16, {}), 0);
    EXPECT_EQ(std::string(host.LastAck().station.begin(), host.LastAck().station.end()), "8999");
}

TEST_F(RemoteLinkTest, DiskInformationAndItsRefusals)
{
    // A small letter on purpose: the drive is found in either case.
    const BYTE c[1] = {'c'};
    ASSERT_EQ(host.Request(1, c), 0);
    const auto sizes = host.Collect(1);
    ASSERT_TRUE(sizes);
    ASSERT_EQ(sizes->size(), 8u);
    DWORD total = 0, free = 0;
    // The answer is two four-byte numbers, the total size first and the free size after it, both
    // in KB.
    std::memcpy(&total, sizes->data(), 4);
    std::memcpy(&free, sizes->data() + 4, 4);
    EXPECT_EQ(total, Fat_TotalSizeKB(0));
    EXPECT_EQ(free, Fat_FreeSizeKB(0));

    const BYTE x[1] = {'X'};
    EXPECT_EQ(host.Request(1, x), 16);
    // A request without a drive letter is refused with the same 16 as an unknown drive.
    EXPECT_EQ(host.Request(1, {}), 16);
}

TEST_F(RemoteLinkTest, ListsFoldersInPiecesWithTheirRecords)
{
    EXPECT_EQ(host.Request(2, LinkTestHost::PathData("C:\\Data")), 0);
    auto empty = host.Collect(2);
    ASSERT_TRUE(empty);
    // An existing folder with no files still gives an answer: ten zero bytes, not a refusal.
    EXPECT_EQ(*empty, std::vector<BYTE>(10, 0));

    Put("C:\\Data\\ITEMS.TXT", "12345");
    // With ITEMS.TXT this makes 64 files. At 32 bytes a record the listing is 2048 bytes, exactly
    // two full pieces, so an extra empty piece at the end would be noticed.
    for (int i = 1; i < 64; ++i) Put(("C:\\Data\\F" + std::to_string(i) + ".DAT").c_str(), "");
    // Drops the piece kept from the empty listing, which would otherwise be counted below.
    host.ClearPieces();
    ASSERT_EQ(host.Request(2, LinkTestHost::PathData("c:\\data\\")), 0);
    auto listing = host.Collect(2);
    ASSERT_TRUE(listing);
    ASSERT_EQ(host.Pieces().size(), 2u);
    EXPECT_EQ(host.Pieces()[0].DataLength(), 1024);
    EXPECT_EQ(host.Pieces()[1].DataLength(), 1024);
    // A record is the padded name and extension (0 to 10), a kind byte (11), the time as 14 digits
    // (12 to 25), the size (26 to 29) and a line end (30 and 31).
    const std::string first(listing->begin(), listing->begin() + 32);
    EXPECT_EQ(first.substr(0, 11), "ITEMS   TXT");
    EXPECT_EQ(first[11], 2);
    EXPECT_EQ(first.substr(12, 14), "20260504102030");
    DWORD size = 0;
    std::memcpy(&size, first.data() + 26, 4);
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(first.substr(30), "\r\n");

    EXPECT_EQ(host.Request(2, LinkTestHost::PathData("C:\\Nowhere")), 21);
    EXPECT_EQ(host.Request(2, LinkTestHost::PathData("Q:\\Data")), 16);
    std::vector<BYTE> tooLong = LinkTestHost::PathData("C:\\Data");
    // Both length bytes are 1, so the announced length is 257 in either byte order.
    tooLong[0] = 0x01;
    tooLong[1] = 0x01;  // 257 announced, 7 carried
    EXPECT_EQ(host.Request(2, tooLong), 21);
}

TEST_F(RemoteLinkTest, FileSentInPiecesComesBackByteIdentical)
{
    const std::string bytes = Pattern(3000);
    ASSERT_EQ(FileTranLog_SuccessCount(2), -1);  // read only while the background link is on
    Kernel_RemoteLink_RealTime(1);
    EXPECT_EQ(host.SendFile("C:\\Data\\BIG.DAT", bytes), 0);
    EXPECT_EQ(Get("C:\\Data\\BIG.DAT"), bytes);
    FAT_DIR_ENTRY entry{};
    ASSERT_EQ(Fat_ListDir("C:\\Data", &entry, 1, kListFiles), 1);
    // The file carries the date and time the host sent with it, not the moment of the transfer.
    EXPECT_EQ(entry.date, Fat_PackDate(2026, 5, 4));
    EXPECT_EQ(entry.time, Fat_PackTime(10, 20, 30));

    int result = -1;
    const auto back = host.FetchFile("C:\\Data\\BIG.DAT", &result);
    ASSERT_TRUE(back) << result;
    EXPECT_EQ(*back, bytes);
    // 3000 bytes travel as 1024 + 1024 + 952.
    EXPECT_EQ(host.Pieces().size(), 3u);
    // Logged once the terminal has taken the last acknowledgement.
    EXPECT_TRUE(WaitFor([] { return FileTranLog_SuccessCount(1) == 1; }));
    EXPECT_EQ(host.SendFile("C:\\Data\\EMPTY.TXT", ""), 0);
    EXPECT_EQ(Get("C:\\Data\\EMPTY.TXT"), "");
    // List 2 holds files received by the terminal, here BIG.DAT and EMPTY.TXT; list 1 holds those
    // sent to the PC.
    ASSERT_EQ(FileTranLog_SuccessCount(2), 2);
    char folder[24], name[16], time[16];
    // Entries count from 0, so 1 is the second file received.
    ASSERT_EQ(FileTranLog_GetInfo(2, 1, folder, name, time), 1);
    EXPECT_STREQ(folder, "C:\\Data\\");
    EXPECT_STREQ(name, "EMPTY.TXT");
    EXPECT_STREQ(time, "20260504102030");

    // An empty file goes to the PC as one frame without data.
    host.ClearPieces();
    const auto none = host.FetchFile("C:\\Data\\EMPTY.TXT");
    ASSERT_TRUE(none);
    EXPECT_EQ(*none, "");
    ASSERT_EQ(host.Pieces().size(), 1u);
    EXPECT_EQ(host.Pieces()[0].total, 1u);
    EXPECT_TRUE(WaitFor([] { return FileTranLog_SuccessCount(1) == 2; }));
}

TEST_F(RemoteLinkTest, DownloadPiecesAreCheckedBeforeTheyAreWritten)
{
    const std::string bytes = Pattern(2500);
    // The header is piece 1, and 2500 bytes need three data pieces, which makes the total 4.
    ASSERT_EQ(host.Request(9, LinkTestHost::FileHeader("C:\\Data\\D.DAT", bytes.size(), true), 4), 0);
    // Data piece k belongs at offset (k - 2) * 1024, because piece 1 is the header. The offset is
    // passed separately so that a test can send a wrong length for a place.
    auto piece = [&](DWORD k, size_t at, size_t n, BYTE retry = 0) {
        return host.Request(9, AsBytes(bytes.substr(at, n)), 4, k, retry);
    };
    EXPECT_EQ(piece(2, 0, 1024), 0);
    EXPECT_EQ(piece(2, 0, 1024, 1), 0) << "a piece sent twice is acknowledged twice";
    EXPECT_EQ(piece(5, 0, 10), '0') << "a piece beyond the total has no place";
    EXPECT_EQ(piece(3, 1024, 1000), '0') << "a short middle piece would corrupt the file";
    // The last piece may be short: 2500 - 2048 = 452. It comes before piece 3, which was refused
    // and is still open.
    EXPECT_EQ(piece(4, 2048, 452), 0) << "pieces go to their own offsets, in any order";
    EXPECT_EQ(piece(3, 1024, 1024), 0);
    EXPECT_EQ(Get("C:\\Data\\D.DAT"), bytes);

    // The announced total must fit the size.
    EXPECT_EQ(host.Request(9, LinkTestHost::FileHeader("C:\\Data\\E.DAT", 5000, true), 2), '0');
    // Refusals of the header frame, in the order of their checks.
    EXPECT_EQ(host.Request(9, LinkTestHost::FileHeader("X.DAT", 1, true), 2), 21);
    // The file exists from the download above, and the header's last value does not allow
    // replacing it.
    EXPECT_EQ(host.Request(9, LinkTestHost::FileHeader("C:\\Data\\D.DAT", 1, false), 2), 25);
    // 0x7FFFFFFF bytes need 2097152 data pieces, and the header makes 2097153. The total therefore
    // fits the size, and the refusal comes from a later check.
    EXPECT_EQ(host.Request(9, LinkTestHost::FileHeader("C:\\Data\\HUGE.DAT", 0x7FFFFFFF, true), 2097153), 19);
}

TEST_F(RemoteLinkTest, NewRequestDuringADownloadDeletesThePartialFile)
{
    const std::string bytes = Pattern(3000);
    ASSERT_EQ(host.Request(9, LinkTestHost::FileHeader("C:\\Data\\PART.DAT", bytes.size(), true), 4), 0);
    // Two of four pieces are in, so the file exists on the volume but is incomplete.
    ASSERT_EQ(host.Request(9, AsBytes(bytes.substr(0, 1024)), 4, 2), 0);
    EXPECT_EQ(Kernel_RemotePort_FileTran_Status(), -1);
    EXPECT_EQ(host.Request(16, {}), 0);
    ASSERT_TRUE(host.Collect(16));
    // Get gives this text for a file that is not there, which tells it from an empty one.
    EXPECT_EQ(Get("C:\\Data\\PART.DAT"), "<missing>");
    // Nothing answers: a few seconds without an acknowledgement stand for none.
    EXPECT_EQ(host.Request(9, AsBytes(bytes.substr(1024, 1024)), 4, 3, 0, 3000), -1) << "the download is over";
}

TEST_F(RemoteLinkTest, FolderAndFileOperations)
{
    auto path = LinkTestHost::PathData;
    EXPECT_EQ(host.Request(4, path("C:\\Logs")), 0);
    EXPECT_EQ(host.Request(4, path("C:\\Logs")), 30) << "exists already";
    EXPECT_EQ(host.Request(4, path("Q:\\Logs")), 16);
    Put("C:\\Logs\\A.TXT", "a");
    Put("C:\\Logs\\B.TXT", "b");

    // The new name follows the path as 8 + 3 characters padded with blanks, without a dot or
    // ending zero. The array sizes in the parameters make the compiler reject a literal of the
    // wrong length.
    auto rename = [&](const std::string& from, const char (&name)[9], const char (&ext)[4]) {
        std::vector<BYTE> data = path(from);
        data.insert(data.end(), name, name + 8);
        data.insert(data.end(), ext, ext + 3);
        return host.Request(6, data);
    };
    EXPECT_EQ(rename("C:\\Logs\\A.TXT", "C       ", "LOG"), 0);
    EXPECT_EQ(Get("C:\\Logs\\C.LOG"), "a");
    // A.TXT was renamed just before, so the source is missing: 22. The next case has a target that
    // exists: 27.
    EXPECT_EQ(rename("C:\\Logs\\A.TXT", "D       ", "LOG"), 22);
    EXPECT_EQ(rename("C:\\Logs\\C.LOG", "B       ", "TXT"), 27);
    // A blank extension gives a name without a dot.
    EXPECT_EQ(rename("C:\\Logs\\C.LOG", "NOEXT   ", "   "), 0);
    EXPECT_EQ(Fat_IsPlainFile("C:\\Logs\\NOEXT"), 1);

    FAT_FILE* open = Kernel_fopen("C:\\Logs\\B.TXT", "r");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(host.Request(7, path("C:\\Logs\\B.TXT")), 23);
    // One open file inside is enough to keep the whole folder from being deleted.
    EXPECT_EQ(host.Request(5, path("C:\\Logs")), 23);
    Kernel_fclose(open);
    EXPECT_EQ(host.Request(7, path("C:\\Logs\\B.TXT")), 0);
    EXPECT_EQ(host.Request(7, path("C:\\Logs\\B.TXT")), 22);
    // Deleting the folder takes C.LOG's successor NOEXT with it; the folder need not be empty.
    EXPECT_EQ(host.Request(5, path("C:\\Logs")), 0);
    EXPECT_EQ(host.Request(5, path("C:\\Logs")), 31);
    EXPECT_EQ(host.Request(5, path("D:\\Program")), 31) << "a standard folder stays";

    // Formatting: refused while a file of the volume is open, else one frame with its result.
    Put("C:\\Data\\KEEP.TXT", "k");
    open = Kernel_fopen("C:\\Data\\KEEP.TXT", "r");
    const BYTE c[1] = {'C'};
    EXPECT_EQ(host.Request(3, c), 18);
    Kernel_fclose(open);
    ASSERT_EQ(host.Request(3, c), 0);
    const auto formatted = host.Collect(3);
    ASSERT_TRUE(formatted);
    // The acknowledgement just accepts the command; the outcome of the formatting comes in this
    // frame, where 0 stands for success.
    EXPECT_EQ(*formatted, std::vector<BYTE>{0});
    EXPECT_EQ(Get("C:\\Data\\KEEP.TXT"), "<missing>");
}

TEST_F(RemoteLinkTest, ProgramsStayOnTheTerminal)
{
    Put("D:\\Program\\X.BAS", "10 PRINT");
    Put("D:\\Program\\X.INF", "info");
    int result = 0;
    EXPECT_FALSE(host.FetchFile("D:\\PROGRAM\\X.BAS", &result));
    EXPECT_EQ(result, 29);
    // Other spellings of the same path: small letters, doubled separators, and steps through ".."
    // and ".". A check on the plain text of the path would miss them.
    for (const char* disguised : {"d:\\program\\x.bas", "D:\\\\Program\\\\X.BAS", "D:\\Fonts\\..\\Program\\X.BAS", "D:\\.\\Program\\X.BAS"}) {
        EXPECT_FALSE(host.FetchFile(disguised, &result)) << disguised;
        // Which refusal comes depends on how far the path gets; what counts is that no spelling
        // delivers the file.
        EXPECT_TRUE(result == 29 || result == 22 || result == 21) << disguised << " " << result;
    }
    // From the same folder this file does go out, so the refusal hangs on the extension and not on
    // the folder.
    const auto inf = host.FetchFile("D:\\Program\\X.INF");
    ASSERT_TRUE(inf);
    EXPECT_EQ(*inf, "info");

    // Renaming the program to an allowed extension would let it out.
    std::vector<BYTE> data = LinkTestHost::PathData("D:\\Program\\X.BAS");
    const char name[] = "Y       INF";
    // Eleven characters, name and extension padded to 8 + 3; the ending zero of the literal is
    // left out.
    data.insert(data.end(), name, name + 11);
    EXPECT_EQ(host.Request(6, data), 26);
    EXPECT_EQ(Get("D:\\Program\\X.BAS"), "10 PRINT");
}

TEST_F(RemoteLinkTest, ClockInformationFirmwareAndDump)
{
    const std::string good = "20270102030405";
    EXPECT_EQ(host.Request(18, AsBytes(good)), 0);
    const CLOCK_SET_VALUES set = Clock_GetLastSet();
    // The year is kept as two digits.
    EXPECT_EQ(set.year, 27);
    EXPECT_EQ(set.month, 1);
    EXPECT_EQ(set.second, 5);
    // Month 13 is refused, and so is the text of four digits below, which is too short.
    EXPECT_EQ(host.Request(18, AsBytes(std::string("20271302030405"))), 'R');
    EXPECT_EQ(host.Request(18, AsBytes(std::string("2027"))), 'R');

    EXPECT_EQ(host.Request(17, {}), 17) << "the acknowledgement echoes the command";
    const auto info = host.Collect(17);
    ASSERT_TRUE(info);
    ASSERT_EQ(info->size(), 160u);
    // The station lies at offset 80 of the 160 bytes and ends with a zero.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(info->data()) + 80), "T001");

    EXPECT_EQ(host.Request(23, AsBytes(std::string(1024, 'x')), 3), '9') << "only from the supervisor menu";
    Menu_SetRemoteLinkItems(1);
    // With the menu item on, both pieces are accepted. The check runs after the last one, and its
    // result comes as a data frame of its own.
    EXPECT_EQ(host.Request(23, AsBytes(std::string(1024, 'x')), 2), 0);
    EXPECT_EQ(host.Request(23, AsBytes(std::string(100, 'y')), 2, 2), 0);
    const auto verdict = host.NextData(23);
    ASSERT_TRUE(verdict);
    ASSERT_EQ(verdict->DataLength(), 1);
    EXPECT_EQ(verdict->data[0], '1') << "no image: the check's result 2";
    // The switch is put back, so that later requests meet the usual state.
    Menu_SetRemoteLinkItems(0);
    const BYTE range[8] = {0x00, 0x00, 0x00, 0x22, 0x00, 0x04, 0x00, 0x22};
    EXPECT_EQ(host.Request(128, range), 1);
}

TEST_F(RemoteLinkTest, UnansweredDataFrameIsSentAgainWithItsRetryCount)
{
    ASSERT_EQ(host.Request(16, {}), 0);
    const auto first = host.NextData(16);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->retry, 0);
    // The resend is due after about 5 s; 9 s allow for a slow machine. The first frame was left
    // unacknowledged on purpose.
    const auto again = host.NextData(16, 9000);
    ASSERT_TRUE(again) << "no resend after about 5 s";
    EXPECT_EQ(again->retry, 1);
    const BYTE wrong[1] = {5};
    // The acknowledgement matches the frame's command and retry count, but its result is 5 and not
    // 0, so the terminal counts the frame as not delivered.
    host.Send(kLinkKindAck, 16, 1, 1, 1, wrong);
    const auto third = host.NextData(16);
    ASSERT_TRUE(third) << "a bad acknowledgement is answered by a resend";
    EXPECT_EQ(third->retry, 2);
}

TEST_F(RemoteLinkTest, HostMessagesAreStoredOnceAndRead)
{
    const std::vector<BYTE> record = HostRecord(1, "PC01", "Hello there");
    EXPECT_EQ(host.Request(22, record, 1, 1, 0), 0);
    // The retry count of 1 marks a repeat of a record already stored: it is acknowledged, so that
    // the host stops sending, but not stored again.
    EXPECT_EQ(host.Request(22, record, 1, 1, 1), 0) << "a resending";
    EXPECT_EQ(Bios_RemoteMsgHistory()->normalCount, 1u);
    EXPECT_EQ(host.Request(22, record, 1, 1, 0), 0);
    EXPECT_EQ(Bios_RemoteMsgHistory()->normalCount, 2u) << "sent twice as new, stored twice";

    // A station that begins with 9 puts the message into the priority list.
    EXPECT_EQ(host.Request(22, HostRecord(1, "9BOSS", "Urgent")), 0);
    int list = -1, length = 0;
    char station[4], time[14], text[104];
    ASSERT_EQ(Kernel_RemotePort_ReadMsg_1(&list, station, time, text, &length), 1);
    EXPECT_EQ(list, 0) << "priority";
    // Reading gives the first four characters of the station, without an ending zero.
    EXPECT_EQ(std::string(station, 4), "9BOS");
    EXPECT_EQ(std::string(text, static_cast<size_t>(length)), "Urgent");
    EXPECT_EQ(Kernel_RemotePort_ReadMsg_1(&list, station, time, text, &length), 0);
    // Reading marks no loss: the message stays in the history after it was read.
    EXPECT_EQ(Bios_RemoteMsgHistory()->priorityCount, 1u);

    // 101 characters are too long for a message; the count below shows that nothing was stored.
    EXPECT_EQ(host.Request(22, HostRecord(1, "PC01", std::string(101, 'm'))), 'X');
    EXPECT_EQ(Bios_RemoteMsgHistory()->normalCount, 2u);
}

TEST_F(RemoteLinkTest, HostBarcodesInOnePieceOrSeveral)
{
    EXPECT_EQ(host.Request(22, HostRecord(0, "PC01", "4711")), 0);
    ASSERT_EQ(Kernel_RemotePort_ReadBarcode_Status(), 1);

    // 2000 bytes: 981 in piece 1, 1024 in piece 2 (the rest of the announced length).
    const std::string long_ = Pattern(2000);
    // Head and data are 43 + 2000 = 2043 bytes, so piece 1 has 1024 bytes and piece 2 the
    // remaining 1019.
    const std::vector<BYTE> record = HostRecord(0, "PC01", long_);
    auto piece = [&](DWORD k) {
        // The head sits inside piece 1 here, so piece k starts at (k - 1) * 1024, unlike a file
        // download, whose header has a piece to itself.
        const size_t at = size_t{k - 1} * 1024;
        return host.Request(22, std::span(record.data() + at, std::min<size_t>(1024, record.size() - at)), 2, k);
    };
    // A later piece has no length to be checked against until piece 1 has brought the head, so it
    // is refused.
    EXPECT_EQ(piece(2), '0') << "no collection started";
    EXPECT_EQ(piece(1), 0);
    EXPECT_EQ(piece(2), 0);
    ASSERT_EQ(Kernel_RemotePort_ReadBarcode_Status(), 2);

    char station[4], time[14];
    std::string data(2048, '\0');
    int length = 0;
    ASSERT_EQ(Kernel_RemotePort_ReadBarcode(station, time, data.data(), &length), 1);
    // The oldest comes out first: the short barcode, then the one put together from two pieces.
    EXPECT_EQ(data.substr(0, 4), "4711");
    ASSERT_EQ(Kernel_RemotePort_ReadBarcode(station, time, data.data(), &length), 1);
    EXPECT_EQ(length, 2000);
    EXPECT_EQ(data.substr(0, 2000), long_);

    // The 21st barcode from the host replaces the oldest unread one.
    for (int i = 0; i < 21; ++i) ASSERT_EQ(host.Request(22, HostRecord(0, "PC01", "B" + std::to_string(i))), 0);
    EXPECT_EQ(Kernel_RemotePort_ReadBarcode_Status(), 20);
    ASSERT_EQ(Kernel_RemotePort_ReadBarcode(station, time, data.data(), &length), 1);
    // B0 was the oldest of the 21 and is gone, so reading starts at B1 with 20 waiting.
    EXPECT_EQ(data.substr(0, static_cast<size_t>(length)), "B1");
}

TEST_F(RemoteLinkTest, BarcodesForTheHostLeaveTheQueueWhenAcknowledged)
{
    ASSERT_EQ(Kernel_RemotePort_SendBarcode("12345", 5, "AB"), 1);
    const auto record = host.NextData(22);
    ASSERT_TRUE(record);
    // The same layout as a host's record: 43 bytes of head and the 5 of the barcode.
    ASSERT_EQ(record->DataLength(), 48);
    EXPECT_EQ(record->data[0], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record->data.data()) + 1), "T001");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record->data.data()) + 13), "AB");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record->data.data()) + 43, 5), "12345");
    // Sent but not acknowledged, the barcode still counts as waiting; it could be needed for a
    // resend.
    EXPECT_EQ(Kernel_RemotePort_SendBarcode_Status(), 1);
    const BYTE ok[1] = {0};
    // Total, piece and retry count are taken from the received frame, so that the acknowledgement
    // matches the one in flight.
    host.Send(kLinkKindAck, 22, record->total, record->piece, record->retry, ok);
    EXPECT_TRUE(WaitFor([] { return Kernel_RemotePort_SendBarcode_Status() == 0; }));

    EXPECT_EQ(Kernel_RemotePort_SendBarcode("1", 5, "TOOLONG"), -1);
    // 2048 is beyond the longest barcode accepted, and the call before fails on its label of seven
    // characters.
    EXPECT_EQ(Kernel_RemotePort_SendBarcode("1", 2048, nullptr), -1);
}

TEST_F(RemoteLinkTest, QueueOfTwentyRefusesTheNext)
{
    // Twenty barcodes wait while the host does not answer; the first is in flight.
    for (int i = 0; i < 20; ++i) ASSERT_EQ(Kernel_RemotePort_SendBarcode("B", 1, nullptr), 1) << i;
    // A full queue is reported as -1 and not as a count of 20; a further barcode then gets -2 and
    // is not queued.
    EXPECT_EQ(Kernel_RemotePort_SendBarcode_Status(), -1);
    EXPECT_EQ(Kernel_RemotePort_SendBarcode("B", 1, nullptr), -2);
    Kernel_RemotePort_SendBarcode_Clr();
    // Clearing also has to end the barcode in flight, which the link task does in its own time,
    // hence the wait.
    EXPECT_TRUE(WaitFor([] { return Kernel_RemotePort_SendBarcode_Status() == 0; }));
}

TEST_F(RemoteLinkTest, SendMsgWaitsForTheHostsAnswer)
{
    // Sending a message blocks until the host has answered, so the host's part needs a second
    // thread.
    std::thread answer([this] {
        const auto record = host.NextData(22);
        if (!record) return;
        const BYTE ok[1] = {0};
        host.Send(kLinkKindAck, 22, record->total, record->piece, record->retry, ok);
    });
    EXPECT_EQ(Kernel_RemotePort_SendMsg("Done", 1, nullptr), 1);
    // The thread uses the fixture's host, so it must end before the test goes on.
    answer.join();
    const MSG_HISTORY* h = Bios_RemoteMsgHistory();
    ASSERT_EQ(h->normalCount, 1u);
    EXPECT_EQ(h->normal[h->normalNewest].state, 2u);
    EXPECT_STREQ(h->normal[h->normalNewest].label, "9000");
}

// A frame cut short (a pulled cable, a cancelled transfer) holds the receiver for its wait of
// about 5 s after the last byte, however long each poll of the port takes; then the host's next
// request is a frame of its own again.
TEST_F(RemoteLinkOverPty, ACutFrameIsDroppedAfterItsWaitAndTheNextRequestAnswered)
{
    ASSERT_EQ(host->Request(16, {}), 0);
    // A complete exchange first shows that the line works and leaves no old bytes to be thrown
    // away later.
    ASSERT_TRUE(host->Collect(16));

    // Taken before the cut frame goes out, so that earlier discards do not count as the one waited
    // for.
    const int discards = line->discards;
    // The length bytes 0x11 and 0x04 announce 0x0411 = 1041 bytes, but just two of them follow.
    host->SendRaw(std::vector<BYTE>{kLinkMarkA, kLinkMarkB, 0x11, 0x04, kLinkKindData, 9});  // length 1041
    const auto cut = std::chrono::steady_clock::now();
    // Counted in polls the wait took 15-20 s; 12 s leaves a loaded machine room and still tells
    // the two apart.
    ASSERT_TRUE(WaitFor([&] { return line->discards > discards; }, 12000)) << "the cut frame still waits for its rest";
    // The lower limit catches a receiver that gives up too soon, which would cut off slow but
    // whole frames. It lies a little under 5 s to allow for the timing of the polls.
    EXPECT_GE(std::chrono::steady_clock::now() - cut, std::chrono::milliseconds(4500));

    // If the receiver still waited, it would swallow this request as part of the missing 1039
    // bytes and not answer.
    EXPECT_EQ(host->Request(16, {}), 0);
    const auto start = host->Collect(16);
    ASSERT_TRUE(start);
    EXPECT_EQ(*start, (std::vector<BYTE>{1, 0}));
}

}  // namespace
