// The two menu runners of the terminal: cell menus and scrolling menus, with their shared flags.
#pragma once

struct SMENU;
struct SMENU_SCROLL;
using MenuFunction = void (*)();

struct SMENU_ITEM {
    int column = 0;
    int row = 0;
    const char* text = nullptr;
    MenuFunction function = nullptr;
    SMENU* subMenu = nullptr;
};

struct SMENU {
    int count = 1;
    int start = 0;           // 1-based; 0 also means the first item
    int returnAfterRun = 0;  // non-zero: return once an item has run
    const char* title = nullptr;
    SMENU_ITEM* items = nullptr;
};

struct SMENU_SCROLL_ITEM {
    const char* text = nullptr;
    MenuFunction function = nullptr;
    SMENU_SCROLL* subMenu = nullptr;
};

struct SMENU_SCROLL {
    int count = 1;
    int start = 1;
    int returnAfterRun = 0;
    const char* title = nullptr;
    int titleRow = 0;
    int lines = 1;
    SMENU_SCROLL_ITEM* items = nullptr;
};

inline constexpr int kMenuEsc = -1;
inline constexpr int kMenuBadDescriptor = -2;

void Kernel_prc_menu(SMENU* menu);
// The 0-based index of the item run (with return-after-run), -1 after ESC, -2 for a bad descriptor.
int Kernel_prc_menu_scroll(SMENU_SCROLL* menu);
int Kernel_prc_menu_Set_SelectWithEnt(int on);
int Kernel_prc_menu_Get_SelectWithEnt();
// 1-based; -1 before any selection and after ESC.
int Kernel_prc_menu_GetMenuSelect();

// Waits for the next key event, polling the key ring every 50 ms; returns its key code.
unsigned short Menu_WaitKey();
