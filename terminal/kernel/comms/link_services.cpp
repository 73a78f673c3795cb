// The PC link's calls into the menus and the scan engine, kept in one place.
#include "terminal/kernel/comms/link_services.h"

#include <cstring>

#include "terminal/menus/main_ui.h"
#include "terminal/menus/menu_texts.h"
#include "terminal/scan/scan_engine.h"

const char* LinkService_MenuText(int slot)
{
    const char* text = MenuText_Slot(slot);
    return text ? text : "";
}

int LinkService_DownloadAllowed() { return Menu_GetRemoteIfSetupFlag(); }

void LinkService_ScannerVersion(char* buffer, int size)
{
    if (!buffer || size <= 0) return;
    char version[64] = {};
    if (!Scan_GetVersion(version)) version[0] = 0;
    version[sizeof version - 1] = 0;
    std::strncpy(buffer, version, static_cast<size_t>(size - 1));
    buffer[size - 1] = 0;
}
