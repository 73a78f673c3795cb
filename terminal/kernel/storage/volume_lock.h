// The recursive lock per FAT volume (owner task and count); the flash layer takes D:'s.
#pragma once

// Takes the lock at once when it is free or already the owner's; otherwise waits in 10 ms steps.
void Fat_LockVolume(int volume, int owner);
// Releases one take; the owner is not checked.
void Fat_UnlockVolume(int volume);
