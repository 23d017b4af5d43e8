// karvio: the desktop program. Builds the program's windows and runs the
// event loop until the main window closes; an argument names a match file set
// to open at start, as a double-click on a match file does.
#include "ui/main/karvioapp.h"
#include "ui/main/prompts.h"
#include "ui/main/tform1.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Karvio"));
    QApplication::setApplicationDisplayName(QStringLiteral("Karvio"));
    QApplication::setOrganizationName(QStringLiteral("Karvio"));

    karvio::QtPrompts prompts;
    karvio::KarvioApp karvio(prompts);
    karvio::TForm1 &mainWindow = karvio.mainWindow();
    mainWindow.show();

    const QStringList args = QApplication::arguments();
    if (args.size() > 1)
        mainWindow.openMatchFile(args.at(1));

    // For measuring the start-up time: quit as soon as the window is up.
    if (qEnvironmentVariableIsSet("KARVIO_QUIT_AFTER_SHOW"))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);

    return QApplication::exec();
}
