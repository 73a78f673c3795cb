// The texts the dialog base shows, used by the code and the tests alike.
#pragma once

namespace platform::ui::msg {

inline constexpr const char* kEnterInteger = "Please enter an integer.";
inline constexpr const char* kEnterIntegerBetweenFormat = "Please enter an integer between %d and %d.";
inline constexpr const char* kEnterUIntBetweenFormat = "Please enter an integer between %u and %u.";
inline constexpr const char* kEnterAtMostCharsFormat = "Please enter no more than %d characters.";

}  // namespace platform::ui::msg
