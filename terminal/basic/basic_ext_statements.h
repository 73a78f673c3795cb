// The extended (0xFF) statements: each family registers its handlers by second byte.
#pragma once

void bas_install_ext_statements();
void bas_install_string_assign_statements();
void bas_install_device_statements();
void bas_install_radio_statements();
void bas_install_remote_statements();
