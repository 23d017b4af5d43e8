// The report setup dialog.
#include "ui/output/printsetupdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace karvio {

// The three radio buttons share one group box, so they are mutually exclusive and one is checked
// at a time.
PrintSetupDialog::PrintSetupDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PrintSetupDialog"));
    setWindowTitle(tr("Tulostusvalinnat"));

    auto *destination = new QGroupBox(tr("Report Destination"), this);
    m_printer = new QRadioButton(tr("Printer"), destination);
    m_printer->setObjectName(QStringLiteral("PrinterButton"));
    m_preview = new QRadioButton(tr("Preview"), destination);
    m_preview->setObjectName(QStringLiteral("PreviewButton"));
    m_file = new QRadioButton(tr("File"), destination);
    m_file->setObjectName(QStringLiteral("FileButton"));
    m_fileType = new QComboBox(destination);
    m_fileType->setObjectName(QStringLiteral("FileTypeCombo"));
    // Each item's data holds the enum value as an int, so choice() and setChoice() map items by
    // value and not by their position.
    for (const ReportFileType type : {ReportFileType::Pdf, ReportFileType::Html})
        m_fileType->addItem(fileTypeName(type), static_cast<int>(type));

    auto *destinationLayout = new QVBoxLayout(destination);
    destinationLayout->addWidget(m_printer);
    destinationLayout->addWidget(m_preview);
    destinationLayout->addWidget(m_file);
    destinationLayout->addWidget(m_fileType);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("SetupButtons"));
    // The buttons speak the program's language whether or not Qt has a
    // translation of its own.
    buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(destination);
    layout->addWidget(buttons);

    // toggled fires both when File is checked and when it is unchecked, so the combo follows
    // either change.
    connect(m_file, &QRadioButton::toggled, this, &PrintSetupDialog::updateFileType);
    // Starts from a default PrintChoice: Preview and PDF.
    setChoice({});
}

// Reads the checked button, and Preview is the answer whenever neither Printer nor File is
// checked.
PrintChoice PrintSetupDialog::choice() const
{
    PrintChoice choice;
    if (m_printer->isChecked())
        choice.destination = PrintDestination::Printer;
    else if (m_file->isChecked())
        choice.destination = PrintDestination::File;
    else
        choice.destination = PrintDestination::Preview;
    // The file type is read even when the destination is not File, so the type last shown is kept
    // for later runs.
    choice.fileType = static_cast<ReportFileType>(m_fileType->currentData().toInt());
    return choice;
}

void PrintSetupDialog::setChoice(const PrintChoice &choice)
{
    switch (choice.destination) {
    case PrintDestination::Printer:
        m_printer->setChecked(true);
        break;
    case PrintDestination::Preview:
        m_preview->setChecked(true);
        break;
    case PrintDestination::File:
        m_file->setChecked(true);
        break;
    }
    m_fileType->setCurrentIndex(m_fileType->findData(static_cast<int>(choice.fileType)));
    // Called directly because checking a button that is already checked emits no toggled signal.
    updateFileType();
}

void PrintSetupDialog::updateFileType()
{
    m_fileType->setEnabled(m_file->isChecked());
}

// Any type other than Pdf gets the HTML text, and fileTypeFilter and fileTypeSuffix choose the
// same way.
QString PrintSetupDialog::fileTypeName(ReportFileType type)
{
    return type == ReportFileType::Pdf ? tr("Adobe Acrobat (PDF)") : tr("Web Page (HTML)");
}

QString PrintSetupDialog::fileTypeFilter(ReportFileType type)
{
    return type == ReportFileType::Pdf ? tr("Adobe Acrobat (PDF) (*.pdf)")
                                       : tr("Web Page (HTML) (*.html *.htm)");
}

QString PrintSetupDialog::fileTypeSuffix(ReportFileType type)
{
    // The suffix carries no leading dot.
    return type == ReportFileType::Pdf ? QStringLiteral("pdf") : QStringLiteral("html");
}

} // namespace karvio
