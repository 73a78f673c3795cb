// Placeholder until the menu texts land: the English texts of the first slots, no language switch.
#include <array>
#include <cstddef>

#include "terminal/menus/menu_texts.h"

namespace {

constexpr std::array<const char*, 8> kFirstSlots = {
    "Scan set init.", "Please wait.", "Don't power off.", "BIOS Initial",
    "Modify BIOS Settings", "Please wait.", "Don't power off.", " ==Warm Reset==",
};

}  // namespace

const char* MenuText_Slot(int slot)
{
    return slot >= 0 && slot < static_cast<int>(kFirstSlots.size()) ? kFirstSlots[static_cast<std::size_t>(slot)] : "";
}

void MenuText_ApplyLanguage(DWORD) {}
