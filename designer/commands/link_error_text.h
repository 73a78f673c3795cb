// The texts of the link library's result codes.
#pragma once

#include "platform/archive/cstring.h"

// The text of a result code; codes without a text of their own (0 too) give
// "Unknow error code:%d" with the code.
CString LinkErrorText(int code);
