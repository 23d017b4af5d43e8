// The progress window of long work.
#include "ui/common/workprogressdialog.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include <limits>

namespace karvio {

WorkProgressDialog::WorkProgressDialog(QWidget *parent, const QString &objectName,
                                       const QString &title, const QString &label)
    : m_dialog(std::make_unique<QProgressDialog>(
          label, QCoreApplication::translate("karvio::WorkProgressDialog", "Cancel"), 0, 1, parent))
{
    m_dialog->setObjectName(objectName);
    m_dialog->setWindowTitle(title);
    // Nothing else may change the match or its results while the work reads them.
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setAutoReset(false);
    m_dialog->setAutoClose(false);
    // Shown at once: the callers ask for it only for work that takes a while.
    m_dialog->setMinimumDuration(0);
    m_dialog->setValue(0);
}

WorkProgressDialog::~WorkProgressDialog() = default;

WorkProgress WorkProgressDialog::progress()
{
    return [this](qint64 done, qint64 total) {
        if (!m_dialog)
            return !m_stopped;
        // The bar counts in ints; work of more steps is shown in thousandths.
        constexpr qint64 Fine = 1000;
        const bool scaled = total > std::numeric_limits<int>::max();
        const int maximum = scaled ? int(Fine) : int(std::max<qint64>(total, 1));
        const int value = scaled ? int(done * Fine / total) : int(std::min(done, total));
        if (m_dialog->maximum() != maximum)
            m_dialog->setMaximum(maximum);
        if (m_dialog->value() != value)
            m_dialog->setValue(value);
        else
            QCoreApplication::processEvents(); // a Cancel click between two equal steps
        if (m_dialog->wasCanceled())
            m_stopped = true;
        return !m_stopped;
    };
}

void WorkProgressDialog::setLabel(const QString &label)
{
    if (m_dialog)
        m_dialog->setLabelText(label);
}

void WorkProgressDialog::close()
{
    m_dialog.reset();
}

} // namespace karvio
