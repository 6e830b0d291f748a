/*
 * Starts the Qt application, routes the program's dialogs through message boxes parented to the
 * main window, then shows that window and runs the event loop.
 */
#include "PWmain.h"
#include "QtUserDialogs.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Panelwright"));
    QApplication::setApplicationDisplayName(QStringLiteral("Panelwright"));

    pw::QtUserDialogs messageBoxes;
    pw::setDialogs(&messageBoxes);

    pw::TFPWmain mainWindow;
    messageBoxes.setParent(&mainWindow);
    mainWindow.show();
    return app.exec();
}
