// The one QApplication a Qt test program needs, created on first use.
#pragma once

#include <QApplication>

inline QApplication& TestApplication()
{
    static int argc = 1;
    static char name[] = "qv-test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}
