// PrintSetupDialog: "Tulostusvalinnat", where a report run chooses its
// destination — the printer, the on-screen preview or a file, and for a file
// its type (PDF or HTML).
#pragma once

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QRadioButton;

namespace karvio {

enum class PrintDestination { Printer, Preview, File };
enum class ReportFileType { Pdf, Html };

struct PrintChoice {
    PrintDestination destination = PrintDestination::Preview;
    ReportFileType fileType = ReportFileType::Pdf;
    bool operator==(const PrintChoice &) const = default;
};

class PrintSetupDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PrintSetupDialog(QWidget *parent = nullptr);

    PrintChoice choice() const;
    void setChoice(const PrintChoice &choice);

    // The names and patterns the file types are offered with.
    static QString fileTypeName(ReportFileType type);
    static QString fileTypeFilter(ReportFileType type); // "Adobe Acrobat (PDF) (*.pdf)"
    static QString fileTypeSuffix(ReportFileType type);

private:
    void updateFileType();

    QRadioButton *m_printer = nullptr;
    QRadioButton *m_preview = nullptr;
    QRadioButton *m_file = nullptr;
    QComboBox *m_fileType = nullptr;
};

} // namespace karvio
