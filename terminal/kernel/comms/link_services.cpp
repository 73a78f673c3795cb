// The PC link's calls into the menus and the scan engine, through the start-up's hand-over.
#include "terminal/kernel/comms/link_services.h"

#include <cstring>

#include "terminal/kernel/boot/upper_layers.h"

const char* LinkService_MenuText(int slot)
{
    const char* text = Upper_MenuTextSlot(slot);
    return text ? text : "";
}

int LinkService_DownloadAllowed() { return Upper_RemoteSetupAllowed(); }

void LinkService_ScannerVersion(char* buffer, int size)
{
    if (!buffer || size <= 0) return;
    char version[64] = {};
    if (!Upper_ScannerVersion(version)) version[0] = 0;
    version[sizeof version - 1] = 0;
    std::strncpy(buffer, version, static_cast<size_t>(size - 1));
    buffer[size - 1] = 0;
}
