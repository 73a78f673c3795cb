// Whole-file copies between PC files and terminal files (COPYFILETOPDT( and BACKUPDATAFILETOPC().
#pragma once

// Failures are shown through DebugMessageBox and not reported to the caller.
void Kernel_CopyFileToTerminal(const char* pcPath, const char* terminalPath);
void Kernel_BackupDataFiletoPC(const char* terminalPath, const char* pcPath);
