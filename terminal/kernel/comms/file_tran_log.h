// The two file-transfer logs of the PC link (1 files sent to the PC, 2 files sent to the terminal).
#pragma once

// The number of completed copies; -2 for another log number, else -1 while the background link is off.
int FileTranLog_SuccessCount(int log);
// Entry `index` (0 the oldest): folder (24 bytes), name (16) and time (16) out. 1; 0 past the
// count; -2 for a null field or a log or index out of range; -1 while the background link is off.
int FileTranLog_GetInfo(int log, int index, char* folder, char* name, char* time);
// Empties both logs.
void FileTranLog_Clear();
// Empties both logs and clears the transfer-in-progress flag.
void FileTranLog_Reset();
// 1 while a file copy runs.
int FileTranLog_Active();
