// The records that terminal programs hand to the SDK calls: search contexts, menus, radio settings.
//
// Plain C, with the layout the runtime uses on this machine: pointers are native pointers, every
// other field is 32 bits or bytes. The runtime defines TERVANE_SDK_RUNTIME and uses its own
// definitions of the same records, which a layout check keeps equal to these.
#pragma once

#ifndef TERVANE_SDK_RUNTIME

// A point of a text block: column and row.
typedef struct tagPOINT {
    int x;
    int y;
} tagPOINT;

// A record-file search context. The program owns the memory (zeroed before the first
// SDK_Ini_Search); the runtime fills it and reads it back on every record call.
typedef struct __DBMS {
    void* dataFile;   // the stream from SDK_fopen; null: no context
    void* indexFile;  // the key index, or null
    unsigned char keyFields[12];
    unsigned int keyCount;
    void* workBuffer;
    unsigned int reserved;
    unsigned char fieldLengths[52];
    unsigned int mode;          // always 0: fixed-length records
    unsigned int recordLength;  // without the CR LF
    unsigned int fieldCount;
    unsigned int recordCount;
    unsigned int currentRecord;
} __DBMS;

typedef void (*SMENU_FUNCTION)(void);

struct SMENU;
struct SMENU_SCROLL;

typedef struct SMENU_ITEM {
    int column;
    int row;
    const char* text;
    SMENU_FUNCTION function;
    struct SMENU* subMenu;
} SMENU_ITEM;

// A menu of items placed at cells of the screen.
typedef struct SMENU {
    int count;
    int start;           // 1-based; 0 also means the first item
    int returnAfterRun;  // non-zero: return once an item has run
    const char* title;
    SMENU_ITEM* items;
} SMENU;

typedef struct SMENU_SCROLL_ITEM {
    const char* text;
    SMENU_FUNCTION function;
    struct SMENU_SCROLL* subMenu;
} SMENU_SCROLL_ITEM;

// A menu of lines that scrolls under a title.
typedef struct SMENU_SCROLL {
    int count;
    int start;
    int returnAfterRun;
    const char* title;
    int titleRow;
    int lines;
    SMENU_SCROLL_ITEM* items;
} SMENU_SCROLL;

// Bluetooth settings of a port.
typedef struct __BT_INFO {
    char ownAddress[16];  // 12 hexadecimal digits
    char deviceName[20];  // 1..16 characters
    unsigned int inquiryTimeout;  // 1..48
    unsigned int maxResponses;    // 1..10
    unsigned int security;        // 0/1
    unsigned int encryption;      // 0/1
    char linkAddress[16];  // the peer, exactly 12 characters 0-9, A-F
    char pinCode[20];      // up to 16 characters
} __BT_INFO;

// WIFI settings of a port.
typedef struct __WIFI_INFO {
    unsigned int dhcp;
    char ipAddress[16];
    char subnetMask[16];
    char gateway[16];
    char ssid[36];  // at most 32 characters
    unsigned int systemScale;
    unsigned int optionWord;
    unsigned int securityMode;
    char connectIp[16];
    unsigned int connectPort;
    char securityKey[64];  // at most 63 characters
    char macText[12];
    unsigned char mac[6];
    unsigned char spare[2];
    unsigned int networkType;  // 0 infrastructure, 1 ad hoc
} __WIFI_INFO;

#endif
