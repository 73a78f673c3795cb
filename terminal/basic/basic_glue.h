// Small routines through which statements reach kernel state: ticks, keys, model, versions, reader.
#pragma once

#include <cstdint>

#include "terminal/basic/basic_kernel_calls.h"

int bas_ticks(int mode, int n);
KEY_EVENT bas_key_peek();
int bas_dialect_key(int code, int character);
int bas_key_code();
bool bas_esc_pressed(bool take);
int bas_key_take();
void bas_key_ring_reset();
void bas_model_name(char* buffer);
int bas_version_text(int which, char* buffer);
int bas_code_len();
const char* bas_reader_buffer(int n);
int bas_two_digits(const char* text);
int bas_parse_decimal(const char* text, int n);
// The same with an optional leading minus sign.
int bas_parse_signed_decimal(const char* text, int n);
void bas_set_file_error(int code);

// Waits for one key as the error reports and "No BAS file!!!" do: Kernel_getchar until a key comes.
void bas_wait_key();
// Tests answer the key waits themselves; nullptr restores Kernel_getchar.
using BasKeySource = int (*)();
void bas_set_key_source(BasKeySource source);
