// The screen that menu items lead to while the screen they name is not part of this build.
#pragma once

inline constexpr const char* kNotBuiltLine1 = "Not available";
inline constexpr const char* kNotBuiltLine2 = "in this version.";
inline constexpr const char* kNotBuiltLine3 = "Any key to return.";

// Shows that the item's screen is missing and waits for a key.
void Menu_ShowNotBuilt();
