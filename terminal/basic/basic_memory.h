// The workspace block, the upward-growing heap inside it and the string memory with its free lists.
#pragma once

#include <cstdint>

#include "platform/types/types.h"

// A string as variables, array elements and stack items hold it.
struct BasString {
    int32_t length = 0;
    char* text = nullptr;
};

extern char bas_empty_text[1];

bool bas_line_buffer_alloc();
void bas_line_buffer_free();
bool bas_workspace_alloc(DWORD size);
void bas_workspace_free();

BYTE* bas_heap_alloc(DWORD n);          // error 89 when the heap would meet the stack
BYTE* bas_heap_try_alloc(DWORD n);      // nullptr instead of the error
BYTE* bas_heap_alloc_aligned(DWORD n);  // 8-byte aligned, for records that hold pointers or doubles
BYTE* bas_heap_try_alloc_aligned(DWORD n);
void bas_heap_release(DWORD n);
bool bas_heap_is_last(const BYTE* address, DWORD n);
void bas_heap_reset();

int bas_string_class(DWORD length);
DWORD bas_string_class_size(int cls);
char* bas_string_alloc(DWORD length);
void bas_string_free(DWORD length, char* text);
void bas_string_free_array(BasString* strings, DWORD bytes);
char* bas_string_resize(char* text, DWORD oldLength, DWORD newLength);
bool bas_string_collect();
void bas_string_reset();
int bas_string_free_count();

int bas_workspace_string_length(DWORD offset);
