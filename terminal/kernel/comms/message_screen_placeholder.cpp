// Placeholder until the host messages land: neither the display nor the viewer ever draws.
#include "terminal/kernel/comms/message_screen.h"

int RemoteMsg_OwnsScreen() { return 0; }
