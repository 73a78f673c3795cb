// The PC link's commands without files: start request, terminal information, clock, firmware
// download and memory dump.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "terminal/kernel/boot/clock.h"
#include "terminal/kernel/boot/firmware_image.h"
#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/comms/link_services.h"
#include "terminal/kernel/comms/remote_link_internal.h"
#include "terminal/kernel/device/usb.h"
#include "terminal/kernel/display/kernel_api.h"
#include "terminal/kernel/storage/settings.h"

namespace {

// Answers the link commands that need no file: each handler acknowledges its frame, and the start
// and information handlers then send data over the transfer channel. Firmware pieces are gathered
// in the image buffer, in any order after piece 1, with the channel's piece map showing which are
// in. When the last is stored, CheckImage checks the image, sends the result and, if it is good,
// waits briefly for the host's ack and closes the transfer.
constexpr DWORD kInfoSettleMs = 50;
constexpr DWORD kAnswerSettleMs = 100;
constexpr size_t kInfoBytes = 160;
constexpr size_t kClockTextLength = 14;
constexpr int kAckPolls = 90;

// Copies at most `width` characters and adds no terminator; the zero-filled buffer supplies the
// padding.
void Put(std::vector<BYTE>& out, size_t at, std::string_view text, size_t width)
{
    std::copy_n(text.begin(), std::min(text.size(), width), out.begin() + static_cast<std::ptrdiff_t>(at));
}

std::string_view ModelName()
{
    const char engine = Ident_GetScannerEngine();
    const char radio = Ident_GetRadioOption();
    // These combinations get no name at all, so the model field stays zero, unlike an unknown
    // model, which gets the fallback below.
    if (radio == '3' && engine >= '0' && engine <= '2') return {};
    const std::string_view name = Usb_ModelName(engine, radio);
    return name.empty() ? "QV-4030" : name;
}

std::vector<BYTE> TerminalInfo()
{
    // The fields sit at fixed offsets. Most leave zero bytes before the next, but a scanner text
    // of 20 characters fills 60 to 79 and runs right up to the equipment id at 80.
    std::vector<BYTE> info(kInfoBytes, 0);
    Put(info, 0, ModelName(), 7);
    char kernel[20] = {};
    Kernel_GetKernelVer(kernel);
    Put(info, 20, kernel, 19);
    Put(info, 40, Ident_GetSerialNumber(), 12);
    char scanner[21] = {};
    LinkService_ScannerVersion(scanner, sizeof scanner);
    Put(info, 60, scanner, 20);
    char id[5] = {};
    Bios_GetEquipmentId(id);
    Put(info, 80, id, 4);
    Put(info, 100, Ident_GetPcbaVersion(), 12);
    Put(info, 120, Ident_GetHwVersion(), 12);
    return info;
}

// The image check's result as the byte the host reads: 0, or '1'..'7' for results 2..8.
BYTE ImageAnswer(int check)
{
    if (check == kFwImageGood) return kLinkOk;
    // Result 2 gives '1' and 8 gives '7'. Any other failure is reported as a wrong image.
    return check >= 2 && check <= 8 ? static_cast<BYTE>('1' + check - 2) : BYTE{kLinkWrongImage};
}

void ShowRows(std::initializer_list<const char*> rows)
{
    if (!RemoteLink_ScreenOutputOn()) return;
    Kernel_clr_scr();
    int row = 0;
    for (const char* text : rows) {
        Kernel_gotoxy(0, row++);
        Kernel_printf("%s", text);
    }
}

void CheckImage()
{
    LINK_TRANSFER& t = Link_Transfer();
    Link_Delay(kAnswerSettleMs);
    ShowRows({LinkText_Title(), LinkService_MenuText(12), LinkService_MenuText(14)});
    // The size has to be set before the check; it is the end of the furthest piece received.
    FwImage_SetReceivedSize(t.size);
    const BYTE answer = ImageAnswer(FwImage_Check());
    const BYTE data[1] = {answer};
    Link_SendData(kCmdFirmware, 1, 1, data);
    Link_Delay(kAnswerSettleMs);
    const std::string result = std::string(LinkResult_Text(answer)) + " ";
    ShowRows({LinkText_Title(), LinkService_MenuText(12), result.c_str()});
    // A failed image waits for the receive time-out to end the transfer.
    if (answer != kLinkOk) return;
    if (RemoteLink_ScreenOutputOn()) {
        Kernel_gotoxy(0, 3);
        Kernel_printf("%s", LinkService_MenuText(13));
        Kernel_gotoxy(0, 7);
        Kernel_printf("%s", LinkService_MenuText(15));
    }
    // The simulated terminal keeps its firmware: the transfer ends with the host's answer, or
    // after the polls.
    for (int poll = 0; poll < kAckPolls && !Link_TakeAck(kCmdFirmware); ++poll) Link_Delay(15);
    // Closes without Link_EndTransfer, which would redraw the title and wipe the result from the
    // screen.
    RemoteLink_CloseTransfer();
    FileTranLog_SetActive(0);
}

}  // namespace

void LinkCmd_Start(const LINK_FRAME& frame)
{
    Link_Ack(frame, kLinkOk);
    Link_StartSending(kCmdStart, {1, 0});
}

void LinkCmd_Info(const LINK_FRAME& frame)
{
    // The result byte of this ack is the command itself, where the other handlers send a result
    // code.
    Link_Ack(frame, frame.command);
    Link_Delay(kInfoSettleMs);
    Link_StartSending(kCmdInfo, TerminalInfo());
}

void LinkCmd_Clock(const LINK_FRAME& frame)
{
    // The extra byte keeps the 14 characters zero-terminated for Kernel_set_time. A shorter frame
    // is refused without touching the clock, and bytes after the 14th are ignored.
    char text[kClockTextLength + 1] = {};
    bool accepted = frame.DataLength() >= static_cast<int>(kClockTextLength);
    if (accepted) {
        std::memcpy(text, frame.data.data(), kClockTextLength);
        accepted = Kernel_set_time(text) == 1;
    }
    Link_Ack(frame, accepted ? kLinkOk : kLinkClockRefused);
}

void LinkCmd_Firmware(const LINK_FRAME& frame)
{
    LINK_TRANSFER& t = Link_Transfer();
    const std::span<BYTE> image = FwImage_Buffer();
    // Piece 1 opens the transfer and resets the piece map, so sending it again starts the download
    // over.
    if (frame.piece == 1) {
        if (!LinkService_DownloadAllowed()) {
            Link_Ack(frame, kLinkDownloadNotAllowed);
            Link_Delay(kAnswerSettleMs);
            Link_EndTransfer();
            return;
        }
        // An image whose pieces would pass the end of the buffer is no image the check accepts.
        if (frame.total == 0 || uint64_t{frame.total} * kLinkPieceSize > image.size()) {
            Link_Ack(frame, kLinkWrongImage);
            return;
        }
        Link_Ack(frame, kLinkOk);
        Link_StartReceiving(kCmdFirmware, frame.total);
        t.size = 0;
    } else {
        if (!t.active || t.command != kCmdFirmware) return;
        if (frame.piece == 0 || frame.piece > t.total || frame.total != t.total) {
            Link_Ack(frame, kLinkTransmissionFailed);
            return;
        }
        Link_Ack(frame, kLinkOk);
        // A repeated piece is acknowledged again, as its first ack may have been lost, but neither
        // stored nor counted twice.
        if (t.pieceMap[frame.piece]) return;
        t.pieceMap[frame.piece] = 1;
        ++t.received;
    }
    const size_t offset = size_t{frame.piece - 1} * kLinkPieceSize;
    std::copy(frame.Data().begin(), frame.Data().end(), image.begin() + static_cast<std::ptrdiff_t>(offset));
    // Pieces may come out of order, so the size is the furthest end seen: with a third piece of
    // 500 bytes it is 2048 + 500 = 2548.
    t.size = std::max<DWORD>(t.size, static_cast<DWORD>(offset + frame.Data().size()));
    const int percent = static_cast<int>(uint64_t{t.received} * 100 / t.total);
    // The screen is redrawn only when the whole percentage changes. It starts at -1, so the first
    // piece always draws.
    if (percent != t.percent) {
        t.percent = percent;
        RemoteLink_ShowProgress(LinkService_MenuText(11), t.received, t.total, kLinkOk);
    }
    if (t.received == t.total) CheckImage();
}

void LinkCmd_Dump(const LINK_FRAME& frame)
{
    // The simulated terminal has no RAM or flash window to read: every range is refused.
    Link_Ack(frame, kLinkRefusedRange);
}
