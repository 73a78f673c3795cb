// The functions and statements through which programs reach the terminal: record database, reader
// and receive ring, clock, disks and settings, text blocks and fonts, text functions and MENU(.
#pragma once

// Registers every family; bas_install_functions calls it once.
void bas_install_terminal_functions();

void bas_install_dbms_functions();
void bas_install_reader_functions();
void bas_install_system_functions();
void bas_install_text_block_functions();
void bas_install_text_functions();
void bas_install_menu_function();

// Results of DBMS_INIT_SEARCH( and DBMS_INIT_SEARCHADV( besides the kernel's own.
inline constexpr int kDbmsResultNoFile = 5;
inline constexpr int kDbmsResultBadNumber = 6;
inline constexpr int kDbmsResultInUse = 7;
inline constexpr int kDbmsResultBadMode = 8;
inline constexpr int kDbmsResultBadFieldCount = 9;
