// The device window's own message texts and captions, used by code and tests.
#pragma once

namespace mimbrel::texts {

inline constexpr const char* kDebugCaption = "Tervane";
inline constexpr const char* kCreateThreadFailed = "CreateThread failed.";
inline constexpr const char* kCreateThreadCaption = "SimDevice_OSTaskCreate";
inline constexpr const char* kPortNumberError = "iMode Error";
inline constexpr const char* kOpenPortFailed = "Open ComPort Fail";
inline constexpr const char* kWindowTitle = "Corvane Simulation";

}  // namespace mimbrel::texts
