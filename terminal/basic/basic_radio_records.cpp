// Filling the Bluetooth and WIFI records from arguments, in the order the statements take them.
#include "terminal/basic/basic_radio_records.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "terminal/basic/basic_statement_args.h"

// Fills fixed-width record fields from the arguments of a statement, which are read strictly left
// to right. Each bas_stmt_ call takes the next argument, so the order of the assignments is the
// argument order and can't be changed freely. Text as long as its field or longer leaves no
// terminating zero.
void bas_fill_field(std::span<char> field, std::string_view text)
{
    std::fill(field.begin(), field.end(), '\0');
    std::memcpy(field.data(), text.data(), std::min(field.size(), text.size()));
}

void bas_read_bt_arguments(__BT_INFO& info)
{
    bas_fill_field(info.deviceName, bas_stmt_string(kBasMaxString));
    info.security = static_cast<DWORD>(bas_stmt_int());
    info.encryption = static_cast<DWORD>(bas_stmt_int());
    info.inquiryTimeout = static_cast<DWORD>(bas_stmt_int());
    info.maxResponses = static_cast<DWORD>(bas_stmt_int());
    bas_fill_field(info.linkAddress, bas_stmt_string(kBasMaxString));
    // The last argument is read up to ")" instead of the default delimiter.
    bas_fill_field(info.pinCode, bas_stmt_string(kBasMaxString, ')'));
}

void bas_read_wifi_arguments(__WIFI_INFO& info)
{
    info.dhcp = static_cast<DWORD>(bas_stmt_int());
    bas_fill_field(info.ipAddress, bas_stmt_string(kBasMaxString));
    bas_fill_field(info.subnetMask, bas_stmt_string(kBasMaxString));
    bas_fill_field(info.gateway, bas_stmt_string(kBasMaxString));
    bas_fill_field(info.ssid, bas_stmt_string(kBasMaxString));
    info.systemScale = static_cast<DWORD>(bas_stmt_int());
    // Set here without reading an argument; the next argument belongs to securityMode.
    info.optionWord = 0;
    info.securityMode = static_cast<DWORD>(bas_stmt_int());
    bas_fill_field(info.connectIp, bas_stmt_string(kBasMaxString));
    info.connectPort = static_cast<DWORD>(bas_stmt_int());
    bas_fill_field(info.securityKey, bas_stmt_string(kBasMaxString, ')'));
}
