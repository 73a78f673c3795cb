// Handles of the file API: small positive integers naming the pool's objects.
#pragma once

#include "terminal/kernel/storage/file_pool.h"

// The object of handle 1..30, or nullptr.
FAT_FILE* File_FromHandle(int handle);
int File_HandleOf(const FAT_FILE* file);
bool File_IsOpen(const FAT_FILE* file);
