// The linking port settings menu; its screens are not part of this build yet.
#include "terminal/menus/linking_port_screens.h"

#include "terminal/menus/not_built_screen.h"

void SupMenu_LinkingPort() { Menu_ShowNotBuilt(); }
