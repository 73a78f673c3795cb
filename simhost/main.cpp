// qv4xsim: the simulator host. Runs the device window for the program named on the command line
// and answers the designer through the window's title.
#include <cstdio>
#include <string>

#include <QApplication>
#include <QStringList>
#include <QThreadPool>

#include "devicewindow/device/device_texts.h"
#include "devicewindow/window/sim_corvane_dlg.h"
#include "simhost/host_messages.h"
#include "simhost/screenshot.h"

namespace {

// The window's mode: 0 as the designer starts it; 1 (--editor) adds the string-table editor's
// button for the runtime's own message texts.
constexpr int kWindowMode = 0;
constexpr int kEditorMode = 1;
constexpr const char* kEditorOption = "--editor";

// The designer hands the path after one blank without quotes; a path with blanks typed into a
// shell arrives in pieces and is joined again.
std::string ProgramPath(QStringList parts)
{
    return parts.join(' ').trimmed().toLocal8Bit().toStdString();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("QV4XSim");

    QStringList arguments = QApplication::arguments().mid(1);
    const bool editor = !arguments.isEmpty() && arguments.front() == kEditorOption;
    if (editor) arguments.removeFirst();
    CSimCorvaneDlg window(editor ? kEditorMode : kWindowMode, ProgramPath(arguments), nullptr);
    simhost::HostMessages messages(window);
    std::string error;
    if (!messages.Listen(mimbrel::texts::kWindowTitle, &error))
        std::fprintf(stderr, "qv4xsim: the designer cannot reach this window: %s\n", error.c_str());
    simhost::ScreenshotWhenStarted(window);

    window.exec();
    messages.Stop();
    // Painting hands large fills to Qt's global thread pool. Its threads are let go here, with the
    // window and the application still to be torn down, not in the pool's static destructor right
    // before the exit: a pool thread frees its own data only after it has reported itself
    // finished, and a process ending in between left that data behind (a leak in checked builds).
    QThreadPool::globalInstance()->waitForDone();
    return 0;
}
