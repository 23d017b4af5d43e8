// SharedPcsDialog: "PCs on this match" — every PC that has worked on the
// shared match, with its official (the server account) and when the server
// last heard from it; those heard from lately are marked connected. It
// follows the heartbeats while it is open.
#pragma once

#include "shared/sharedtypes.h"

#include <QDialog>

#include <vector>

class QTableWidget;

namespace karvio {

class SharedPcsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SharedPcsDialog(QWidget *parent = nullptr);

    QTableWidget *table() const { return m_table; }

    // A PC heard from within this many seconds counts as connected.
    static constexpr int ConnectedSeconds = 15;
    static int connectedCount(const std::vector<SharedPc> &pcs);

public Q_SLOTS:
    void showPcs(const std::vector<karvio::SharedPc> &pcs);

private:
    QTableWidget *m_table = nullptr;
};

} // namespace karvio
