// MENU(: a cell menu built from a text ("@Title" CR "item" CR ...) and run in the menu engine, and
// the menu engine's two readers MENU_GET_MENUSELECT and MENU_GET_SELECT_WITHENT.
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "terminal/basic/basic_stack.h"
#include "terminal/basic/basic_statement_args.h"
#include "terminal/basic/basic_terminal_functions.h"
#include "terminal/kernel/display/text_blocks.h"
#include "terminal/kernel/display/text_output.h"
#include "terminal/menus/menu_engine.h"

namespace {

constexpr int kMenuItems = 10;
constexpr int kMenuEscResult = 255;
constexpr size_t kMenuTextLimit = 255;

// Set by the chosen item's function; 0 outside MENU( and after ESC.
int menuResult = 0;

template <size_t... K>
constexpr std::array<MenuFunction, sizeof...(K)> ItemFunctions(std::index_sequence<K...>)
{
    return {[]() { menuResult = static_cast<int>(K) + 1; }...};
}
constexpr auto kItemFunctions = ItemFunctions(std::make_index_sequence<kMenuItems>{});

struct MenuText {
    std::string title = "Menu";
    std::array<std::string, kMenuItems> items;
    int count = 0;
};

// Pieces between carriage returns; empty ones are skipped, "@..." sets the title (the last one
// counts) and the rest are items, of which the first ten are kept.
MenuText SplitMenu(std::string_view text)
{
    MenuText menu;
    size_t at = 0;
    while (at <= text.size()) {
        const size_t end = std::min(text.find('\r', at), text.size());
        const std::string_view piece = text.substr(at, end - at);
        at = end + 1;
        if (piece.empty()) continue;
        if (piece.front() == '@') menu.title = std::string(piece.substr(1));
        else if (menu.count < kMenuItems) menu.items[static_cast<size_t>(menu.count++)] = std::string(piece);
    }
    return menu;
}

void FnMenu()
{
    gBas.token += 2;
    const MenuText text = SplitMenu(bas_stmt_string(kMenuTextLimit, ')'));
    if (text.count == 0) {
        // Nothing to choose from: the answer ESC gives, without showing an empty menu.
        bas_push_int(kMenuEscResult);
        return;
    }
    menuResult = 0;
    Lcd_ClearScreen();
    // Items stand on the rows below the title. When they do not all fit the text block, the
    // list scrolls under the title instead of running past the block's last row.
    const int rowsForItems = TextBlock_GetRows() - 1;
    if (text.count <= rowsForItems) {
        std::array<SMENU_ITEM, kMenuItems> items{};
        for (int k = 0; k < text.count; ++k) {
            items[static_cast<size_t>(k)] = SMENU_ITEM{0, k + 1, text.items[static_cast<size_t>(k)].c_str(),
                                                       kItemFunctions[static_cast<size_t>(k)], nullptr};
        }
        SMENU menu{text.count, 1, 1, text.title.c_str(), items.data()};
        Kernel_prc_menu(&menu);
    } else if (rowsForItems >= 1) {
        std::array<SMENU_SCROLL_ITEM, kMenuItems> items{};
        for (int k = 0; k < text.count; ++k) {
            items[static_cast<size_t>(k)] = SMENU_SCROLL_ITEM{text.items[static_cast<size_t>(k)].c_str(),
                                                              kItemFunctions[static_cast<size_t>(k)], nullptr};
        }
        SMENU_SCROLL menu{text.count, 1, 1, text.title.c_str(), 0, rowsForItems, items.data()};
        Kernel_prc_menu_scroll(&menu);
    }
    const int chosen = menuResult;
    menuResult = 0;
    bas_push_int(chosen == 0 ? kMenuEscResult : chosen);
}

void FnMenuSelect()
{
    gBas.token += 2;
    bas_push_int(Kernel_prc_menu_GetMenuSelect());
}

void FnSelectWithEnt()
{
    gBas.token += 2;
    bas_push_int(Kernel_prc_menu_Get_SelectWithEnt());
}

}  // namespace

void bas_install_menu_function()
{
    bas_set_ext_function(0x43, &FnMenu);
    bas_set_ext_function(0x90, &FnMenuSelect);
    bas_set_ext_function(0x91, &FnSelectWithEnt);
}
