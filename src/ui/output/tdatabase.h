// TDatabase: the results database upload window.
#pragma once

#include "ui/main/appcontext.h"

#include <QDialog>

namespace karvio {

class TDatabase : public QDialog
{
    Q_OBJECT

public:
    explicit TDatabase(AppContext &context, QWidget *parent = nullptr);

private:
    AppContext &m_context;
};

} // namespace karvio
