#include "HelpLoader.h"
#include "PortAudioBackend.h"
#include "UiPrompts.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    const HelpLoader::Session helpControl;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tonescope"));
    // The caption of the program's message boxes, as its title on Windows was.
    const QString applicationTitle = QStringLiteral("Velk Signal Monitor/Generator");

    tonescope::PortAudioBackend soundCard;
    tonescope::DialogPrompts prompts(applicationTitle);
    tonescope::TForm1 Form1(soundCard, prompts);
    Form1.show();
    return application.exec();
}
