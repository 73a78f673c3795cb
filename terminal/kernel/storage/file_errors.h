// The file API's error word, written by the file calls and by the volume layer's name operations.
#pragma once

#include "terminal/kernel/storage/file_api.h"

void File_SetError(int code);
inline void File_ClearError() { File_SetError(kFileErrNone); }
