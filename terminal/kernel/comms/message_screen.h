// Whether the host-message display or the message viewer owns the screen.
#pragma once

// 1 while either draws; FN + UP then does not open the viewer again.
int RemoteMsg_OwnsScreen();
