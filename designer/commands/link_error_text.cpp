// The table of the link library's result codes and their texts.
#include "designer/commands/link_error_text.h"

#include "designer/commands/link_messages.h"

namespace {

// Result codes become message texts through a linear search of a fixed table, with a formatted
// text carrying the number as the fallback, so every code yields something to show.
struct CodeText {
    int code;
    const char* text;
};

// Several codes share a text, for example 2625 and 2627, or 2624 and 2804, so a text does not
// identify its code. The download accepts 2630 from MakeFolder before it gets here, so an existing
// folder does not show "Create folder fail!".
constexpr CodeText kTexts[] = {
    {2509, "Transmission timeout!"},
    {2616, "Invalid disk."},
    {2617, "The disk is un-format."},
    {2618, "The disk is using."},
    {2619, "The disk have not enough space!"},
    {2620, "Disk format fail!"},
    {2621, "Invalid path."},
    {2622, "The file is not exist."},
    {2623, "The file is in using"},
    {2624, "Open file fail!"},
    {2625, "The file is already existed."},
    {2626, "Illegal file name."},
    {2627, "The file is already existed."},
    {2628, "File delete fail!"},
    {2629, "The file cannot be upload!"},
    {2630, "Create folder fail!"},
    {2631, "Delete folder fail!"},
    {2648, "F/W Upgrade transmission fail!"},
    {2649, "Invalid F/W file!"},
    {2650, "F/W write fail!"},
    {2651, "IPL error!"},
    {2652, "BOOT error!"},
    {2653, "KERNEL error!"},
    {2654, "CUSTOMER version error!"},
    {2655, "SPECIAL version error!"},
    {2656, "Out of Memory!"},
    {2657, "Terminal is not in upgrade mode!"},
    {2680, "Transmission Protocal version is not match!"},
    {2681, "Get information fail!"},
    {2682, "Set time fail!"},
    {2687, "Message send fail!"},
    {2801, "Function fail!"},
    {2802, "Invalid port handle!"},
    {2803, "Invalid file!"},
    {2804, "Open file fail!"},
    {2805, "Open port fail!"},
    {2806, "Memory space is insufficient!"},
    {2807, "Invalid function parameter!"},
    {2808, "MSG repeat register!"},
    {2809, "Function break!"},
    {2810, "Other function is working!"},
    {2811, "Invalid IP address!"},
};

}  // namespace

CString LinkErrorText(int code)
{
    // The first match wins, so a second row for the same code would have no effect; the order of
    // the rows does not matter otherwise.
    for (const CodeText& each : kTexts)
        if (each.code == code) return each.text;
    // Code 9999, for example, is not in the table and gives "Unknow error code:9999".
    CString text;
    text.Format(link_msg::kUnknownCodeFormat, code);
    return text;
}
