// Who owns the screen among the link screen, the host-message display and the message viewer.
#pragma once

// 1 while the host-message display or the message viewer draws; FN + UP then does not open the
// viewer again, and the link's progress output stays silent.
int RemoteMsg_OwnsScreen();
void RemoteMsg_SetLinkScreenOwner(int on);
int RemoteMsg_LinkScreenOwner();
// No screen owned (kernel reset).
void RemoteMsg_ResetOwners();
