// Placeholder until the display lands: no font is known, so the screen cannot be read as text.
#include "terminal/harness/screen_text.h"

ScreenFont Screen_CurrentFont()
{
    return {};
}
