// The terminal's settings record BIOS_SETTING and its part records, byte for byte as stored in flash.
#pragma once

#include <cstddef>

#include "platform/types/types.h"

// Texts are zero-terminated byte strings in fixed fields; numbers are little-endian 32-bit words.

// The Bluetooth parameters of a port record (also the Bluetooth calls' exported type).
struct __BT_INFO {
    char ownAddress[16];   // 12 hexadecimal digits
    char deviceName[20];   // 1..16 characters
    DWORD inquiryTimeout;  // 1..48
    DWORD maxResponses;    // 1..10
    DWORD security;        // 0/1
    DWORD encryption;      // 0/1
    char linkAddress[16];  // the peer, exactly 12 characters 0-9, A-F
    char pinCode[20];      // up to 16 characters
};
static_assert(sizeof(__BT_INFO) == 88);

// The WIFI parameters of a port record (also the WIFI calls' exported type).
struct __WIFI_INFO {
    DWORD dhcp;
    char ipAddress[16];
    char subnetMask[16];
    char gateway[16];
    char ssid[36];  // at most 32 characters
    DWORD systemScale;
    DWORD optionWord;
    DWORD securityMode;
    char connectIp[16];
    DWORD connectPort;
    char securityKey[64];  // at most 63 characters
    char macText[12];
    BYTE mac[6];
    BYTE spare[2];
    DWORD networkType;  // 0 infrastructure, 1 ad hoc
};
static_assert(sizeof(__WIFI_INFO) == 208);

// One port: record 0 the remote (file transfer) port, records 1..4 the linking ports.
struct PORT_SETTING {
    DWORD interface;     // REMOTE_IF: 0 none, 1 COM, 2 USB, 3 Bluetooth, 4 WIFI
    DWORD comBaudIndex;  // 0 115200, 1 57600, 2 38400, 3 19200, 4 9600, 5 4800
    __BT_INFO bt;
    __WIFI_INFO wifi;
    BYTE reserved[260];
};
static_assert(sizeof(PORT_SETTING) == 564);

// The Bluetooth module's own settings.
struct BT_LOCAL_SETTING {
    char ownAddress[16];
    char deviceName[20];
    DWORD word36;  // stored, not defaulted, read by nobody
    DWORD word40;
    DWORD inquiryTimeout;
    DWORD maxResponses;
    DWORD appliedPort;  // the port record last applied to the module
    DWORD security;
    DWORD encryption;
    char linkAddress[16];
    char pinCode[20];
};
static_assert(sizeof(BT_LOCAL_SETTING) == 100);

// The WIFI module's own settings.
inline constexpr DWORD kWifiFlagSecurity1 = 1u << 1;
inline constexpr DWORD kWifiFlagOption = 1u << 2;
inline constexpr DWORD kWifiFlagAdHoc = 1u << 3;
inline constexpr DWORD kWifiFlagSecurity2 = 1u << 4;

struct WIFI_LOCAL_SETTING {
    DWORD dhcp;
    char ipAddress[16];
    char subnetMask[16];
    char gateway[16];
    char ssid[36];
    DWORD systemScale;
    DWORD flags;   // kWifiFlag...
    DWORD word96;  // factory 1, read by nobody
    char key32[32];
    char key64[64];
    char connectIp[16];
    DWORD connectPort;
    char macText[12];
    BYTE mac[6];
    BYTE spare[2];
    DWORD appliedPort;  // the port record last applied to the module
};
static_assert(sizeof(WIFI_LOCAL_SETTING) == 240);

// CCD reader settings: indication, transmission, scan and the affix texts. The scan engine
// addresses the bytes of `general` by parameter offset.
struct CCD_SETTING_A {
    BYTE general[112];
    char prefix[12];
    char suffix[12];
    char preamble[12];
    char postamble[12];
    char groupName[10][12];  // "GROUP1" .. "GROUP10"
    char idText[4];          // "ID"
    BYTE byte284;            // 71 ('G')
    BYTE byte285;
    BYTE uccEanId;  // the UCC/EAN 128 ID character
    BYTE byte287;
    BYTE reserved[32];
};
static_assert(sizeof(CCD_SETTING_A) == 320);

// One CCD symbology record (group 10 + its index).
struct CCD_SYMBOLOGY {
    BYTE readEnable;
    BYTE checkDigitMode;
    BYTE zero2;
    BYTE maxLength;
    BYTE minLength;
    BYTE cutStart;
    BYTE cutEnd;
    char codeId[2];
    BYTE zero9;
    BYTE extras[4];
    char aimId[2];  // AIM letter and modifier
};
static_assert(sizeof(CCD_SYMBOLOGY) == 16);

struct CCD_SETTING_B {
    CCD_SYMBOLOGY symbology[26];
};
static_assert(sizeof(CCD_SETTING_B) == 416);

// The 2D imager's settings.
struct IMAGER_SETTING {
    DWORD magic;           // 0x98761234
    DWORD groups5and6[11]; // offsets 4..47
    char preamble[16];
    char postamble[16];
    DWORD settings[138];  // offsets 80..631, one word per setting
    DWORD formatVersion;
    DWORD word636;
    char text640[100];
    char text740[100];
    BYTE zero840[20];
};
static_assert(sizeof(IMAGER_SETTING) == 860);

// The remote port's message store: history, outgoing queue and the newest received message.
struct MSG_RECORD {
    DWORD state;  // 1 received, 2 sent
    DWORD readFlag;
    char label[16];
    char station[16];
    char time[16];
    char text[104];
};
static_assert(sizeof(MSG_RECORD) == 160);

struct MSG_HISTORY {
    DWORD normalCount;
    DWORD normalNewest;
    MSG_RECORD normal[20];
    DWORD priorityCount;
    DWORD priorityNewest;
    MSG_RECORD priority[10];
};
static_assert(sizeof(MSG_HISTORY) == 4816);

struct MSG_QUEUE_ENTRY {
    char text[104];
    char label[16];
    char station[16];
    char time[16];
};
static_assert(sizeof(MSG_QUEUE_ENTRY) == 152);

struct MSG_QUEUE {
    DWORD count;  // 0..20
    DWORD writeIndex;
    DWORD readIndex;
    MSG_QUEUE_ENTRY entries[20];
};
static_assert(sizeof(MSG_QUEUE) == 3052);

struct CURRENT_MESSAGE {
    char text[104];
    char label[16];
    char station[16];
    char time[16];
    DWORD length;
    DWORD listFlag;  // 1 normal, 0 priority
};
static_assert(sizeof(CURRENT_MESSAGE) == 160);

inline constexpr DWORD kBiosMagic = 0x87654321;
inline constexpr DWORD kBiosMagicOld1 = 0x12345678;
inline constexpr DWORD kBiosMagicOld2 = 0x12345679;
inline constexpr DWORD kBiosMagicMarkedForDefaults = 0x11111111;
inline constexpr int kPortRecords = 5;

struct BIOS_SETTING {
    DWORD magic;
    DWORD word1;  // written 0, read by nobody
    BYTE reserved8[80];
    DWORD uiLanguage;  // LCID
    PORT_SETTING ports[kPortRecords];
    BYTE reserved2912[80];
    BT_LOCAL_SETTING btLocal;
    BYTE reserved3092[80];
    WIFI_LOCAL_SETTING wifiLocal;
    BYTE reserved3412[24];
    DWORD rfRegion;  // 1 868 MHz, 2 920 MHz
    BYTE reserved3440[252];
    DWORD lcdContrast;
    DWORD lcdBacklightLevel;
    DWORD lcdBacklightTime;
    DWORD keypadBacklightLevel;
    DWORD keypadBacklightTime;
    DWORD keyClick;
    DWORD buzzerVolume;
    DWORD vibratorTime;
    DWORD powerOnState;
    DWORD autoPowerOff;
    DWORD timeFormat;
    DWORD statusBar;
    char equipmentId[12];
    BYTE password[8];  // five scrambled bytes, a zero byte, two spare
    DWORD dcInAlwaysOn;
    BYTE reserved3764[76];
    CCD_SETTING_A ccdA;
    CCD_SETTING_B ccdB;
    BYTE reserved4576[288];
    IMAGER_SETTING imager;
    BYTE reserved5724[2292];
    MSG_HISTORY msgHistory;
    MSG_QUEUE msgQueue;
    CURRENT_MESSAGE hostMessage;
};
static_assert(sizeof(BIOS_SETTING) == 16044);

// The part of the record a program's edit copy carries; the message store after it is live only.
inline constexpr size_t kBiosEditableBytes = offsetof(BIOS_SETTING, msgHistory);
static_assert(kBiosEditableBytes == 8016);

static_assert(offsetof(BIOS_SETTING, uiLanguage) == 88);
static_assert(offsetof(BIOS_SETTING, ports) == 92);
static_assert(offsetof(BIOS_SETTING, btLocal) == 2992);
static_assert(offsetof(BIOS_SETTING, wifiLocal) == 3172);
static_assert(offsetof(BIOS_SETTING, rfRegion) == 3436);
static_assert(offsetof(BIOS_SETTING, lcdContrast) == 3692);
static_assert(offsetof(BIOS_SETTING, statusBar) == 3736);
static_assert(offsetof(BIOS_SETTING, equipmentId) == 3740);
static_assert(offsetof(BIOS_SETTING, password) == 3752);
static_assert(offsetof(BIOS_SETTING, dcInAlwaysOn) == 3760);
static_assert(offsetof(BIOS_SETTING, ccdA) == 3840);
static_assert(offsetof(BIOS_SETTING, ccdB) == 4160);
static_assert(offsetof(BIOS_SETTING, imager) == 4864);
static_assert(offsetof(BIOS_SETTING, msgQueue) == 12832);
static_assert(offsetof(BIOS_SETTING, hostMessage) == 15884);
static_assert(offsetof(BIOS_SETTING, hostMessage) + offsetof(CURRENT_MESSAGE, length) == 16036);
static_assert(offsetof(PORT_SETTING, bt) == 8);
static_assert(offsetof(PORT_SETTING, wifi) == 96);
static_assert(offsetof(PORT_SETTING, reserved) == 304);
static_assert(offsetof(__BT_INFO, inquiryTimeout) == 36);
static_assert(offsetof(__BT_INFO, linkAddress) == 52);
static_assert(offsetof(__BT_INFO, pinCode) == 68);
static_assert(offsetof(__WIFI_INFO, systemScale) == 88);
static_assert(offsetof(__WIFI_INFO, connectIp) == 100);
static_assert(offsetof(__WIFI_INFO, securityKey) == 120);
static_assert(offsetof(__WIFI_INFO, macText) == 184);
static_assert(offsetof(__WIFI_INFO, mac) == 196);
static_assert(offsetof(__WIFI_INFO, networkType) == 204);
static_assert(offsetof(BT_LOCAL_SETTING, inquiryTimeout) == 44);
static_assert(offsetof(BT_LOCAL_SETTING, appliedPort) == 52);
static_assert(offsetof(BT_LOCAL_SETTING, linkAddress) == 64);
static_assert(offsetof(BT_LOCAL_SETTING, pinCode) == 80);
static_assert(offsetof(WIFI_LOCAL_SETTING, flags) == 92);
static_assert(offsetof(WIFI_LOCAL_SETTING, key32) == 100);
static_assert(offsetof(WIFI_LOCAL_SETTING, key64) == 132);
static_assert(offsetof(WIFI_LOCAL_SETTING, connectIp) == 196);
static_assert(offsetof(WIFI_LOCAL_SETTING, connectPort) == 212);
static_assert(offsetof(WIFI_LOCAL_SETTING, macText) == 216);
static_assert(offsetof(WIFI_LOCAL_SETTING, mac) == 228);
static_assert(offsetof(WIFI_LOCAL_SETTING, appliedPort) == 236);
static_assert(offsetof(CCD_SETTING_A, prefix) == 112);
static_assert(offsetof(CCD_SETTING_A, groupName) == 160);
static_assert(offsetof(CCD_SETTING_A, idText) == 280);
static_assert(offsetof(CCD_SETTING_A, uccEanId) == 286);
static_assert(offsetof(CCD_SETTING_A, reserved) == 288);
static_assert(offsetof(IMAGER_SETTING, preamble) == 48);
static_assert(offsetof(IMAGER_SETTING, settings) == 80);
static_assert(offsetof(IMAGER_SETTING, formatVersion) == 632);
static_assert(offsetof(IMAGER_SETTING, text640) == 640);
static_assert(offsetof(IMAGER_SETTING, zero840) == 840);
static_assert(offsetof(MSG_HISTORY, priorityCount) == 3208);
static_assert(offsetof(MSG_HISTORY, priority) == 3216);
