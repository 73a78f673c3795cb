// Bluetooth and WIFI parameter records filled from statement and function arguments.
#pragma once

#include <span>
#include <string_view>

#include "terminal/kernel/storage/bios_setting.h"

// Replaces a fixed field whole: zero-filled, then the text cut to the field's width.
void bas_fill_field(std::span<char> field, std::string_view text);

// Reads name, security, encryption, inquiry time-out, maximum responses, peer address and PIN
// into their fields of `info`; the other fields keep their values.
void bas_read_bt_arguments(__BT_INFO& info);
// Reads DHCP, IP address, subnet mask, gateway, SSID, system scale, security mode, connect IP,
// connect port and security key into `info`; the option word becomes 0, the rest keeps its values.
void bas_read_wifi_arguments(__WIFI_INFO& info);
