// The one QApplication a Qt test program needs, created on first use and kept to the end:
// destroying it among the exit handlers would race Qt's own static objects.
#pragma once

#include <QApplication>

inline QApplication& TestApplication()
{
    static int argc = 1;
    static char name[] = "qv-test";
    static char* argv[] = {name, nullptr};
    static auto* app = new QApplication(argc, argv);
    return *app;
}
