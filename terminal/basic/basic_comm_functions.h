// The communication functions: linking ports, remote port and file transfer, RF host, Rodu Duvor
// and USB. Every one leaves exactly one value on the stack, 0 or "" when it fails.
#pragma once

#include <string_view>

void bas_install_comm_functions();
void bas_install_linkport_functions();
void bas_install_remote_functions();
void bas_install_module_functions();

// The text of a fixed field up to its first zero byte (the whole field when it has none).
inline std::string_view bas_field_text(const char* field, size_t width)
{
    size_t n = 0;
    while (n < width && field[n] != 0) ++n;
    return {field, n};
}
