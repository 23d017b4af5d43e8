// TTulostus: the print window: which lists to print and where.
#pragma once

#include "ui/main/appcontext.h"

#include <QDialog>

namespace karvio {

class TTulostus : public QDialog
{
    Q_OBJECT

public:
    explicit TTulostus(AppContext &context, QWidget *parent = nullptr);

private:
    AppContext &m_context;
};

} // namespace karvio
