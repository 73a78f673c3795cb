// bramblex-screenshot <project.dvp> <image.png>: starts the designer the way the program
// does, with the project, and saves a picture of its main window (for the documentation).
#include "designer/app/bramblex_app.h"

#include <QApplication>
#include <QTreeWidget>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName("Bramblex");
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: %s <project.dvp> <image.png>\n", argv[0]);
        return 2;
    }
    CBramblexApp app;
    if (!app.InitInstance({arguments.at(0), arguments.at(1)})) return 1;
    CMainFrame& frame = *app.MainFrame();
    frame.resize(900, 560);
    QTreeWidget& tree = frame.TreePane().Tree();
    if (QTreeWidgetItem* group = frame.TreePane().GroupItem(CBracketFrame::ActionFormGroup); group && group->childCount())
        tree.setCurrentItem(group->child(0));
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    if (!frame.grab().save(arguments.at(2))) {
        std::fprintf(stderr, "could not write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
