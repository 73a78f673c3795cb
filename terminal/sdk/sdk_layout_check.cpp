// Proof at compile time that the records of the public SDK header lay out as the runtime's own.
#include <cstddef>

#include "platform/types/types.h"
#include "terminal/kernel/database/dbms.h"
#include "terminal/kernel/storage/bios_setting.h"
#include "terminal/menus/menu_engine.h"

namespace pub {
#include "tervane_sdk_types.h"
}

// Stops the build when a record in the public SDK header differs from the runtime's record in
// size, field offset or field size. The public header is included inside namespace pub, so both
// definitions can exist in one translation unit and be compared as pub::Record and ::Record. The
// SDK calls hand pointers to such records to the kernel without converting them, so a mismatch
// would make each side read different bytes. A field added to a record needs its own line here.
#define SDK_SAME_FIELD(Record, field) \
    static_assert(offsetof(pub::Record, field) == offsetof(::Record, field) && \
                  sizeof(pub::Record::field) == sizeof(::Record::field), #Record "." #field)

// The macro needs one record name on both sides, and these are called tagPOINT and POINT, so the
// checks are written out.
static_assert(sizeof(pub::tagPOINT) == sizeof(POINT));
// Swapping x and y on one side would leave the total size equal; the offsets catch that.
static_assert(offsetof(pub::tagPOINT, x) == offsetof(POINT, x) && offsetof(pub::tagPOINT, y) == offsetof(POINT, y));

// The total size catches an extra field at the end, which no line for a single field would notice.
static_assert(sizeof(pub::__DBMS) == sizeof(::__DBMS));
// Offset and size are compared but not type, so an int changed to unsigned on one side still
// passes.
SDK_SAME_FIELD(__DBMS, dataFile);
SDK_SAME_FIELD(__DBMS, indexFile);
SDK_SAME_FIELD(__DBMS, keyFields);
SDK_SAME_FIELD(__DBMS, keyCount);
SDK_SAME_FIELD(__DBMS, workBuffer);
SDK_SAME_FIELD(__DBMS, reserved);
SDK_SAME_FIELD(__DBMS, fieldLengths);
SDK_SAME_FIELD(__DBMS, mode);
SDK_SAME_FIELD(__DBMS, recordLength);
SDK_SAME_FIELD(__DBMS, fieldCount);
SDK_SAME_FIELD(__DBMS, recordCount);
SDK_SAME_FIELD(__DBMS, currentRecord);

// The menu records hold function and subMenu links, whose width depends on the target, so the
// result holds for the target being built.
static_assert(sizeof(pub::SMENU_ITEM) == sizeof(::SMENU_ITEM));
SDK_SAME_FIELD(SMENU_ITEM, column);
SDK_SAME_FIELD(SMENU_ITEM, row);
SDK_SAME_FIELD(SMENU_ITEM, text);
SDK_SAME_FIELD(SMENU_ITEM, function);
SDK_SAME_FIELD(SMENU_ITEM, subMenu);
static_assert(sizeof(pub::SMENU) == sizeof(::SMENU));
SDK_SAME_FIELD(SMENU, count);
SDK_SAME_FIELD(SMENU, start);
SDK_SAME_FIELD(SMENU, returnAfterRun);
SDK_SAME_FIELD(SMENU, title);
SDK_SAME_FIELD(SMENU, items);
static_assert(sizeof(pub::SMENU_SCROLL_ITEM) == sizeof(::SMENU_SCROLL_ITEM));
SDK_SAME_FIELD(SMENU_SCROLL_ITEM, text);
SDK_SAME_FIELD(SMENU_SCROLL_ITEM, function);
SDK_SAME_FIELD(SMENU_SCROLL_ITEM, subMenu);
static_assert(sizeof(pub::SMENU_SCROLL) == sizeof(::SMENU_SCROLL));
SDK_SAME_FIELD(SMENU_SCROLL, count);
SDK_SAME_FIELD(SMENU_SCROLL, start);
SDK_SAME_FIELD(SMENU_SCROLL, returnAfterRun);
SDK_SAME_FIELD(SMENU_SCROLL, title);
SDK_SAME_FIELD(SMENU_SCROLL, titleRow);
SDK_SAME_FIELD(SMENU_SCROLL, lines);
SDK_SAME_FIELD(SMENU_SCROLL, items);

static_assert(sizeof(pub::__BT_INFO) == sizeof(::__BT_INFO));
SDK_SAME_FIELD(__BT_INFO, ownAddress);
SDK_SAME_FIELD(__BT_INFO, deviceName);
SDK_SAME_FIELD(__BT_INFO, inquiryTimeout);
SDK_SAME_FIELD(__BT_INFO, maxResponses);
SDK_SAME_FIELD(__BT_INFO, security);
SDK_SAME_FIELD(__BT_INFO, encryption);
SDK_SAME_FIELD(__BT_INFO, linkAddress);
SDK_SAME_FIELD(__BT_INFO, pinCode);

// The Wi-Fi calls of the linking and remote ports take this record by pointer, to set and to get,
// so its layout matters both ways.
static_assert(sizeof(pub::__WIFI_INFO) == sizeof(::__WIFI_INFO));
SDK_SAME_FIELD(__WIFI_INFO, dhcp);
SDK_SAME_FIELD(__WIFI_INFO, ipAddress);
SDK_SAME_FIELD(__WIFI_INFO, subnetMask);
SDK_SAME_FIELD(__WIFI_INFO, gateway);
SDK_SAME_FIELD(__WIFI_INFO, ssid);
SDK_SAME_FIELD(__WIFI_INFO, systemScale);
SDK_SAME_FIELD(__WIFI_INFO, optionWord);
SDK_SAME_FIELD(__WIFI_INFO, securityMode);
SDK_SAME_FIELD(__WIFI_INFO, connectIp);
SDK_SAME_FIELD(__WIFI_INFO, connectPort);
SDK_SAME_FIELD(__WIFI_INFO, securityKey);
SDK_SAME_FIELD(__WIFI_INFO, macText);
SDK_SAME_FIELD(__WIFI_INFO, mac);
SDK_SAME_FIELD(__WIFI_INFO, spare);
SDK_SAME_FIELD(__WIFI_INFO, networkType);
