// Slot numbers of the menu text table that the menus and the program manager show.
#pragma once

inline constexpr int kSlotRemoteLinkTitle = 45;
inline constexpr int kSlotRemoteConnect = 46;
inline constexpr int kSlotRemoteIfSelect = 47;
inline constexpr int kSlotRemoteIfSet = 48;
inline constexpr int kSlotEnvironmentTitle = 199;
inline constexpr int kSlotEnvironmentFirst = 200;  // "1.LCD contrast" .. "8.Status bar"
inline constexpr int kSlotUserMenuTitle = 233;
inline constexpr int kSlotUserMenuFirst = 234;  // "1.Run Program" .. "4.Information"
inline constexpr int kSlotSelectProgram = 243;
inline constexpr int kSlotNoProgramFile = 244;
inline constexpr int kSlotKernelOld = 247;
inline constexpr int kSlotUpdateFw = 248;
inline constexpr int kSlotFileIsUsing = 249;
inline constexpr int kSlotSystemMenuTitle = 250;
inline constexpr int kSlotSystemMenuFirst = 251;  // "1.Remote Link" .. "6.System Info."
inline constexpr int kSlotTimerTitle = 257;
inline constexpr int kSlotTimerFirst = 258;  // "1.Set date & time", "2.Set time format"
inline constexpr int kSlotTestTitle = 277;
inline constexpr int kSlotTestFirst = 278;  // "1.Memory test" .. "6.Scanner test"
