// The scan engine's fixed texts.
#pragma once

// The CCD engine's version, written without a terminator.
inline constexpr char kCcdVersion[] = "S-01.00";
// The imager's stored revision text, answered outside config mode.
inline constexpr char kImagerStoredRevision[] = "PAABLS00-004-R02   F S";
