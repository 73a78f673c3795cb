// bramblex: the designer program.
#include "designer/app/bramblex_app.h"
#include "designer/dialogs/register_editors.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName("Bramblex");
    RegisterDialogEditors();
    CBramblexApp app;
    if (!app.InitInstance(QApplication::arguments())) return 1;
    return QApplication::exec();
}
