// TTulostus: the print window. The official ticks any of the 30 result lists
// (the ticks stay until the program ends) and prints them in one report to
// the printer, the preview, or a PDF or HTML file.
#pragma once

#include "output/reportlists.h"
#include "ui/common/appcontext.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;

namespace karvio {

class PrintSetupDialog;

class TTulostus : public QDialog
{
    Q_OBJECT

public:
    explicit TTulostus(AppContext &context, QWidget *parent = nullptr);

    ReportSelection selection() const;
    QCheckBox *listCheckBox(int number) const;
    // The setup dialog a report run asks first; built on first use and kept,
    // so that its last choice stays.
    PrintSetupDialog *setupDialog();
    // "Score cards not yet checked: N of M", as the window last showed it.
    QLabel *uncheckedCardsLabel() const { return m_uncheckedCards; }

Q_SIGNALS:
    // A report was written to a file (PDF or HTML).
    void reportWritten(const QString &path);
    // A report's writing or printing was cancelled; `message` says what was
    // left as it was.
    void reportStopped(const QString &message);

public Q_SLOTS:
    void selectAll();
    void clearSelection();
    void printReport();
    void closePrint();
    // Counts the cards still to be checked again.
    void showUncheckedCards();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Ticks or unticks every box but the two air-gun lists.
    void setAllButAirGuns(bool ticked);

    AppContext &m_context;
    std::array<QCheckBox *, ReportListCount> m_boxes{};
    PrintSetupDialog *m_setup = nullptr;
    QLabel *m_uncheckedCards = nullptr;
};

} // namespace karvio
