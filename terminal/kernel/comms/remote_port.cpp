// The remote port's settings and host items. The PC link itself is not built yet: its tasks never
// run, so the senders answer "link not running" and only what the host already left (incoming
// barcodes, the newest host message) can be read.
#include "terminal/kernel/comms/remote_port.h"

#include <cstring>

#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/comms/port_result.h"
#include "terminal/kernel/comms/radio_fields.h"
#include "terminal/kernel/comms/remote_barcode_queue.h"
#include "terminal/kernel/comms/remote_link.h"
#include "terminal/kernel/storage/settings.h"

namespace {

constexpr int kRemotePort = 0;
constexpr size_t kLabelMax = 4;

PORT_SETTING Record()
{
    PORT_SETTING record{};
    Bios_GetPort(&record, kRemotePort);
    return record;
}

void Store(const PORT_SETTING& record) { Bios_SetPort(&record, kRemotePort); }

// The highest interface the model's radio option allows; -1 when any value is stored unchecked.
int HighestInterface()
{
    switch (Ident_GetRadioOption()) {
    case '0': return kIfUsb;
    case '1':
    case '4': return kIfBluetooth;
    case '2': return kIfWifi;
    default: return -1;
    }
}

bool LabelFits(const char* label) { return !label || strnlen(label, kLabelMax + 1) <= kLabelMax; }

}  // namespace

int SDK_RemotePort_SelectIF(int interface)
{
    const int highest = HighestInterface();
    if (interface < kIfNone || (highest >= 0 && interface > highest)) return kPortBadArgument;
    PORT_SETTING record = Record();
    record.interface = static_cast<DWORD>(interface);
    Store(record);
    return kPortDone;
}

int SDK_RemotePort_GetSelectIF() { return static_cast<int>(Record().interface); }

int SDK_RemotePort_SetCOM(int baudIndex)
{
    if (baudIndex < 0 || baudIndex > 5) return kPortBadArgument;
    PORT_SETTING record = Record();
    record.comBaudIndex = static_cast<DWORD>(baudIndex);
    Store(record);
    return kPortDone;
}

int SDK_RemotePort_GetCOM() { return static_cast<int>(Record().comBaudIndex); }

int SDK_RemotePort_SetBT(const __BT_INFO* info)
{
    if (!info || Ident_GetRadioOption() == '0') return kPortBadArgument;
    if (!BtInfo_FieldsValid(*info) || !BtInfo_OwnAddressMatches(*info)) return kPortBadArgument;
    PORT_SETTING record = Record();
    record.bt = *info;
    Store(record);
    BtInfo_ShareModuleValues(*info);
    BtLocal_ForgetAppliedPort();
    return kPortDone;
}

int SDK_RemotePort_GetBT(__BT_INFO* info)
{
    if (!info) return kPortBadArgument;
    *info = Record().bt;
    return kPortDone;
}

int SDK_RemotePort_SetWIFI(__WIFI_INFO* info)
{
    if (!info || Ident_GetRadioOption() == '0') return kPortBadArgument;
    info->networkType = 0;
    PORT_SETTING record = Record();
    record.wifi = *info;
    Store(record);
    return kPortDone;
}

int SDK_RemotePort_GetWIFI(__WIFI_INFO* info)
{
    if (!info) return kPortBadArgument;
    *info = Record().wifi;
    return kPortDone;
}

// No file copy runs until the link is built.
int SDK_RemotePort_FileTran_Status() { return RemoteLink_RealTimeOn() ? 0 : -1; }

// The link fills the sending side later; without it nothing reaches the host.
int SDK_RemotePort_SendMsg(const char*, int, const char*) { return 0; }

int SDK_RemotePort_SendBarcode(const char* data, int length, const char* label)
{
    if (!data || length < 1 || length > 2047 || !LabelFits(label)) return -1;
    return 0;  // the link's queue fills this later
}

int SDK_RemotePort_SendBarcode_Status() { return 0; }
void SDK_RemotePort_SendBarcode_Clr() {}

int SDK_RemotePort_ReadBarcode(char* station, char* time, char* data, int* length)
{
    if (!station || !time || !data || !length) return -1;
    REMOTE_BARCODE record{};
    if (!RemoteBarcode_Pop(record)) return 0;
    std::memcpy(station, record.station, 4);
    std::memcpy(time, record.time, 14);
    // The caller's buffer is as large as the record's: a longer announced length is not copied.
    std::memcpy(data, record.data, record.length < sizeof record.data ? record.length : sizeof record.data);
    *length = static_cast<int>(record.length);
    return 1;
}

int SDK_RemotePort_ReadBarcode_Status() { return RemoteBarcode_Count(); }

// The link task would empty the queue at its next cycle; with no link it is emptied here.
void SDK_RemotePort_ReadBarcode_Clr() { RemoteBarcode_Clear(); }

int SDK_RemotePort_SendMsg_1(const char* text, int length, const char* label)
{
    if (!text || length < 1 || length > 100 || !LabelFits(label)) return -1;
    return 0;  // the link's queue fills this later
}

int SDK_RemotePort_SendMsg_Status_1() { return 0; }

int SDK_RemotePort_ReadMsg_1(int* listFlag, char* station, char* time, char* text, int* length)
{
    if (!listFlag || !station || !time || !text || !length) return -1;
    CURRENT_MESSAGE* message = Bios_RemoteHostMsg();
    if (!message || (message->text[0] == 0 && message->time[0] == 0 && message->label[0] == 0 && message->station[0] == 0)) return 0;
    *listFlag = static_cast<int>(message->listFlag);
    std::memcpy(station, message->station, 4);
    std::memcpy(time, message->time, 14);
    std::memcpy(text, message->text, sizeof message->text);
    text[sizeof message->text - 1] = 0;
    *length = static_cast<int>(message->length);
    std::memset(message, 0, sizeof *message);
    return 1;
}
