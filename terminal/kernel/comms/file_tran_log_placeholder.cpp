// Placeholder until the PC link lands: no copy ever completes, so both logs stay empty.
#include "terminal/kernel/comms/file_tran_log.h"

#include "terminal/kernel/comms/remote_link.h"

// The link fills the logs later.
int FileTranLog_SuccessCount(int log)
{
    if (log != 1 && log != 2) return -2;
    return RemoteLink_RealTimeOn() ? 0 : -1;
}

int FileTranLog_GetInfo(int log, int index, char* folder, char* name, char* time)
{
    if (!folder || !name || !time || (log != 1 && log != 2) || index < 0 || index > 20) return -2;
    return RemoteLink_RealTimeOn() ? 0 : -1;
}

void FileTranLog_Clear() {}
