// A picture of the window for the documentation, taken after Power has been pressed.
#pragma once

#include <QImage>
#include <QString>

class CSimCorvaneDlg;

namespace simhost {

// The environment variable naming the PNG file; without it no picture is taken.
inline constexpr const char* kScreenshotVariable = "QV4XSIM_SCREENSHOT";
// Milliseconds between the Power press and the picture (default 2000).
inline constexpr const char* kScreenshotDelayVariable = "QV4XSIM_SCREENSHOT_DELAY_MS";

// When the variable is set: once the runtime has been started, waits, saves the window (outside
// its shape transparent) to the file and closes the window.
void ScreenshotWhenStarted(CSimCorvaneDlg& window);

// The window as it looks, with everything outside its shape transparent.
QImage GrabWindow(CSimCorvaneDlg& window);

}  // namespace simhost
