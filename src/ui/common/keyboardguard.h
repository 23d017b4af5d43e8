// KeyboardGuard: typing reaches only a window the official sees and may use.
// A key event addressed to a widget of a hidden window (posted before the
// window closed, or sent to a focus left behind in it), to a hidden widget,
// or to a window under a modal dialog is dropped, so a keystroke can never
// change a box the official is not looking at.
#pragma once

#include <QObject>

class QWidget;

namespace karvio {

class KeyboardGuard : public QObject
{
    Q_OBJECT

public:
    // Guards every widget of the application while it lives.
    explicit KeyboardGuard(QObject *parent = nullptr);
    ~KeyboardGuard() override;

    // Whether typing may reach this widget now.
    static bool takesKeyboard(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace karvio
