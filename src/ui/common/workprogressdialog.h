// WorkProgressDialog: long work (a report, an export) shown in a window with a
// bar and a Cancel button. No other window takes input meanwhile, and
// every step of the work lets the program repaint and take the Cancel click.
#pragma once

#include "model/workprogress.h"

#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

namespace karvio {

class WorkProgressDialog
{
public:
    // `objectName` names the window for tests and scripts; `label` says what
    // is being done.
    WorkProgressDialog(QWidget *parent, const QString &objectName, const QString &title,
                       const QString &label);
    ~WorkProgressDialog();

    WorkProgressDialog(const WorkProgressDialog &) = delete;
    WorkProgressDialog &operator=(const WorkProgressDialog &) = delete;

    // What the work calls as it goes on; it says stop once Cancel was clicked.
    WorkProgress progress();
    // The work was told to stop (and so left nothing behind).
    bool stopped() const { return m_stopped; }
    void setLabel(const QString &label);
    // Takes the window away at once (the work is over).
    void close();

private:
    std::unique_ptr<QProgressDialog> m_dialog;
    bool m_stopped = false;
};

} // namespace karvio
