// qv4xsim: the simulator host. Runs the device window for the program named on the command line
// and answers the designer through the window's title.
#include <cstdio>
#include <string>

#include <QApplication>
#include <QStringList>

#include "devicewindow/device/device_texts.h"
#include "devicewindow/window/sim_corvane_dlg.h"
#include "simhost/host_messages.h"
#include "simhost/screenshot.h"

namespace {

// The window's mode; no mode shows anything more.
constexpr int kWindowMode = 0;

// The designer hands the path after one blank without quotes; a path with blanks typed into a
// shell arrives in pieces and is joined again.
std::string ProgramPath(const QStringList& arguments)
{
    QStringList parts = arguments.mid(1);
    return parts.join(' ').trimmed().toLocal8Bit().toStdString();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("QV4XSim");

    CSimCorvaneDlg window(kWindowMode, ProgramPath(QApplication::arguments()), nullptr);
    simhost::HostMessages messages(window);
    std::string error;
    if (!messages.Listen(mimbrel::texts::kWindowTitle, &error))
        std::fprintf(stderr, "qv4xsim: the designer cannot reach this window: %s\n", error.c_str());
    simhost::ScreenshotWhenStarted(window);

    window.exec();
    messages.Stop();
    return 0;
}
