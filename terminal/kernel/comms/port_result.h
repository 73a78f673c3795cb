// Result codes shared by the remote port and the linking ports.
#pragma once

inline constexpr int kPortDone = -1;
inline constexpr int kPortAlreadyOpen = -2;
inline constexpr int kPortInUse = -3;
inline constexpr int kPortBadArgument = -4;
inline constexpr int kPortNotOpen = -6;
inline constexpr int kPortNoInterface = -7;

// REMOTE_IF: the interface word of a port record.
inline constexpr int kIfNone = 0;
inline constexpr int kIfCom = 1;
inline constexpr int kIfUsb = 2;
inline constexpr int kIfBluetooth = 3;
inline constexpr int kIfWifi = 4;
