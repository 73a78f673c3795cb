// The hand-over of the upper layers' entries to the menus, and the menus' calls through it.
#include "terminal/menus/menu_upper_layers.h"

#include <atomic>

namespace {

MenuUpperLayers upperLayers;
// Written once before the tasks start, read by them: published with release/acquire.
std::atomic<bool> published{false};

}  // namespace

void Menu_SetUpperLayers(const MenuUpperLayers& layers)
{
    upperLayers = layers;
    published.store(true, std::memory_order_release);
}

void UserMenu_RunProgram()
{
    if (published.load(std::memory_order_acquire) && upperLayers.runProgram != nullptr) upperLayers.runProgram();
}
