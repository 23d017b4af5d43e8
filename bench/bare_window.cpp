// The yardstick for the start-up measurement: a bare QMainWindow program that
// shows its window, says when it came up and quits, as `karvio` does with
// KARVIO_QUIT_AFTER_SHOW set.
#include "app/firstshow.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(913, 637);
    window.show();
    karvio::firstshow::waitUntilExposed(window);
    karvio::firstshow::report();
    return 0;
}
