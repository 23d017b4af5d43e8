// A second yardstick for the start-up measurement: a window with the same
// kinds and numbers of controls as the main window — a menu bar with three
// menus, a row of eight buttons, 25 tabs along the bottom and a 17-column
// table in front — and no program behind them. It shows what the toolkit
// itself needs to bring such a window up, apart from anything Karvio does.
#include "app/firstshow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(913, 637);
    for (const char *title : {"File", "Competitors", "Results"})
        window.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Item"));

    auto *central = new QWidget;
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    auto *buttons = new QHBoxLayout;
    for (int b = 1; b <= 8; ++b)
        buttons->addWidget(new QPushButton(QStringLiteral("Button %1").arg(b)));
    buttons->addStretch(1);
    column->addLayout(buttons);

    auto *tabs = new QTabWidget;
    tabs->setTabPosition(QTabWidget::South);
    tabs->setDocumentMode(true);
    for (int t = 1; t <= 25; ++t) {
        auto *page = new QWidget;
        new QVBoxLayout(page);
        tabs->addTab(page, QStringLiteral("Tab %1").arg(t));
    }
    auto *model = new QStandardItemModel(0, 17, tabs);
    for (int c = 0; c < 17; ++c)
        model->setHeaderData(c, Qt::Horizontal, QStringLiteral("Column %1").arg(c));
    auto *table = new QTableView;
    table->setModel(model);
    table->verticalHeader()->hide();
    tabs->widget(23)->layout()->addWidget(table);
    tabs->setCurrentIndex(23);
    column->addWidget(tabs, 1);
    window.setCentralWidget(central);

    window.show();
    karvio::firstshow::waitUntilExposed(window);
    karvio::firstshow::report();
    return 0;
}
