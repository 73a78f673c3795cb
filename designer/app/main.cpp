// bramblex: the designer program.
#include "designer/app/bramblex_app.h"
#include "designer/dialogs/register_editors.h"

#include <QApplication>
#include <QThreadPool>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName("Bramblex");
    RegisterDialogEditors();
    CBramblexApp app;
    if (!app.InitInstance(QApplication::arguments())) return 1;
    const int result = QApplication::exec();
    // Painting hands large fills to Qt's global thread pool. Its threads are let go here, with the
    // window and the application still to be torn down, not in the pool's static destructor right
    // before the exit: a pool thread frees its own data only after it has reported itself
    // finished, and a process ending in between left that data behind (a leak in checked builds).
    QThreadPool::globalInstance()->waitForDone();
    return result;
}
