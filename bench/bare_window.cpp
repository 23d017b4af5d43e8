// The yardstick for the start-up measurement: a bare QMainWindow program that
// shows its window and quits once the event loop has run, as `karvio` does
// with KARVIO_QUIT_AFTER_SHOW set.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(913, 637);
    window.show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
