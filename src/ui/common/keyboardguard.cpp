// Keyboard input only for a visible widget of a window that is not blocked.
#include "ui/common/keyboardguard.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace karvio {

namespace {

bool isKeyboardInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

// Whether `widget` belongs to `window`, also through windows of its own
// (a completer's popup list, a dialog opened by the window).
bool belongsTo(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w == window)
            return true;
    }
    return false;
}

} // namespace

KeyboardGuard::KeyboardGuard(QObject *parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

KeyboardGuard::~KeyboardGuard()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool KeyboardGuard::takesKeyboard(const QWidget *widget)
{
    // A hidden window, or a widget hidden inside a shown one.
    if (!widget->isVisible())
        return false;
    // A popup (a completer's list, a menu) is in front of every window while
    // it is open, whoever owns it.
    if (widget->window()->windowType() == Qt::Popup)
        return true;
    const QWidget *modal = QApplication::activeModalWidget();
    return !modal || modal->windowModality() != Qt::ApplicationModal || belongsTo(widget, modal);
}

bool KeyboardGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (isKeyboardInput(event->type()) && watched->isWidgetType() &&
        !takesKeyboard(static_cast<QWidget *>(watched)))
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace karvio
