// The program file layer: which files a program may open, the three open modes and the byte,
// block, line and word transfers over the kernel's handle calls.
#pragma once

#include <cstdint>

inline constexpr int kBasFileNameBuffer = 256;

int bas_file_check_name(char* name);  // 1 accepted, 0 refused (file error 1)
int bas_file_openin(const char* text, int length);
int bas_file_openout(const char* text, int length);
int bas_file_openup(const char* text, int length);
int bas_file_remove(const char* text, int length);
int bas_file_close(int handle);
int bas_file_getbyte(int handle);  // -128..127, or -1 with the file error set when nothing was read
int bas_file_read(int handle, int count, char* buffer);
int bas_file_readline(int handle, char* buffer);  // buffer of 2049 bytes
int bas_file_putword(int handle, int32_t value);
long bas_file_setptr(int handle, long position);
