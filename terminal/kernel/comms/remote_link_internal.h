// What the PC link's files share: the link state, the send helpers and the command handlers.
#pragma once

#include <atomic>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "terminal/kernel/comms/link_frame.h"

struct FAT_FILE;

// LINK_RESULT codes.
enum LinkResult : BYTE {
    kLinkOk = 0,
    kLinkRefusedRange = 1,
    kLinkNoDisk = 16,
    kLinkNotReady = 17,
    kLinkDiskInUse = 18,
    kLinkDiskFull = 19,
    kLinkFormatFailed = 20,
    kLinkPathError = 21,
    kLinkNoFile = 22,
    kLinkFileInUse = 23,
    kLinkNoFileObject = 24,
    kLinkFileExists = 25,
    kLinkIllegalName = 26,
    kLinkNameExists = 27,
    kLinkDeleteFailed = 28,
    kLinkCannotUpload = 29,
    kLinkMkDirFailed = 30,
    kLinkRmDirFailed = 31,
    kLinkTransmissionFailed = '0',
    kLinkWrongImage = '1',
    kLinkOutOfHeap = '8',
    kLinkDownloadNotAllowed = '9',
    kLinkClockRefused = 'R',
    kLinkMessageTooLong = 'X',
};

// Commands.
enum LinkCommand : BYTE {
    kCmdDiskInfo = 1,
    kCmdList = 2,
    kCmdFormat = 3,
    kCmdMkDir = 4,
    kCmdRmDir = 5,
    kCmdRename = 6,
    kCmdDelete = 7,
    kCmdToPc = 8,
    kCmdFromPc = 9,
    kCmdStart = 16,
    kCmdInfo = 17,
    kCmdClock = 18,
    kCmdHost = 22,
    kCmdFirmware = 23,
    kCmdDump = 128,
};

inline constexpr int kLinkWaitCount = 333;      // about 5 s of 15 ms cycles
inline constexpr int kLinkReceiveTimeout = 999;  // about 15 s
inline constexpr int kLinkMaxRetries = 3;
inline constexpr DWORD kLinkPieceSize = 1024;

// LINK_TRANSFER: the one exchange on the transfer channel.
struct LINK_TRANSFER {
    bool active = false;
    bool waitsForAcks = false;  // the terminal sends the pieces
    DWORD piece = 0;
    DWORD total = 0;
    BYTE command = 0;
    FAT_FILE* file = nullptr;
    std::string path;
    std::vector<BYTE> pieceMap;
    DWORD received = 0;
    int percent = -1;
    int retries = 0;
    std::atomic<int> waits{0};
    LINK_FRAME lastFrame;
    bool hasLastFrame = false;
    // What the terminal sends when it is not a file (listing, sizes, information).
    std::vector<BYTE> outgoing;
    // A download: the announced size, the write-behind buffer and where its bytes belong.
    DWORD size = 0;
    WORD date = 0;
    WORD time = 0;
    BYTE* writeBuffer = nullptr;
    DWORD bufferStart = 0;
    DWORD bufferFill = 0;
    bool writeFailed = false;
};

// The host channel: a host record of the terminal in flight.
struct HOST_CHANNEL {
    std::atomic<bool> pending{false};
    int retries = 0;
    std::atomic<int> waits{0};
    LINK_FRAME lastFrame;
    bool hasLastFrame = false;
};

LINK_TRANSFER& Link_Transfer();
HOST_CHANNEL& Link_Host();
// Serialises the link task's state against the callers of the host item and log calls.
std::recursive_mutex& Link_Mutex();

// Sending. Each waits for a free send slot.
void Link_Queue(const LINK_FRAME& frame);
void Link_Ack(const LINK_FRAME& request, BYTE result, BYTE command);
inline void Link_Ack(const LINK_FRAME& request, BYTE result) { Link_Ack(request, result, request.command); }
void Link_SendData(BYTE command, DWORD total, DWORD piece, std::span<const BYTE> data);

void Link_Delay(DWORD ms);
// Frees the receive slots whose complete frame matches.
void Link_DropReceived(bool (*match)(const LINK_FRAME&));
// Takes a waiting acknowledgement of the command out of its slot: false when none waits.
bool Link_TakeAck(BYTE command);
// Starts an exchange in which the terminal sends `outgoing` in pieces; sends piece 1.
void Link_StartSending(BYTE command, std::vector<BYTE> outgoing);
// Starts an exchange in which the terminal receives `total` pieces, piece 1 counted.
void Link_StartReceiving(BYTE command, DWORD total);
// Ends the running exchange with the transfer-in-progress flag at 0 and "<Remote Link>" shown again.
void Link_EndTransfer();
void RemoteLink_CloseTransfer();
void RemoteLink_RetrySend(int channel);

// Command handlers (kind 0 requests and the data pieces of downloads).
void LinkCmd_DiskInfo(const LINK_FRAME& frame);
void LinkCmd_List(const LINK_FRAME& frame);
void LinkCmd_Format(const LINK_FRAME& frame);
void LinkCmd_MkDir(const LINK_FRAME& frame);
void LinkCmd_RmDir(const LINK_FRAME& frame);
void LinkCmd_Rename(const LINK_FRAME& frame);
void LinkCmd_Delete(const LINK_FRAME& frame);
void LinkCmd_ToPc(const LINK_FRAME& frame);
void LinkCmd_FromPc(const LINK_FRAME& frame);
void LinkCmd_Start(const LINK_FRAME& frame);
void LinkCmd_Info(const LINK_FRAME& frame);
void LinkCmd_Clock(const LINK_FRAME& frame);
void LinkCmd_Firmware(const LINK_FRAME& frame);
void LinkCmd_Dump(const LINK_FRAME& frame);
// Acknowledgements of the terminal's data frames on the transfer channel.
void LinkCmd_TransferAck(const LINK_FRAME& frame);
// Command 22 in both directions.
void LinkHost_Receive(const LINK_FRAME& frame);
void LinkHost_Ack(const LINK_FRAME& frame);
// Whether the link task should start a host exchange, and starting it.
bool LinkHost_HasWork();
// The host record's third retry ran out: the channel is free again, the item left unfinished.
void LinkHost_GiveUp();
void RemoteLink_SendNextHostRecord();
void RemoteLink_ApplyClearRequests();
void LinkHost_Reset();

void RemoteLink_SetRealTimeFlag(int on);

// The link screen.
void RemoteLink_ShowScreen(int on);
int RemoteLink_ScreenOutputOn();
void RemoteLink_ShowProgress(const char* name, DWORD current, DWORD total, BYTE result);
void RemoteLink_ShowResult(int row, BYTE result);
// "<Remote Link>" alone, when the screen output is on.
void RemoteLink_ShowTitle();
// The screen text of a result; empty when it has none.
const char* LinkResult_Text(BYTE result);
// The texts that the link screen and the firmware download draw.
const char* LinkText_Title();
const char* LinkText_Progress(BYTE command);

// The transfer-in-progress flag beside the file-transfer logs.
void FileTranLog_SetActive(int active);
void FileTranLog_Append(int log, const std::string& path);
