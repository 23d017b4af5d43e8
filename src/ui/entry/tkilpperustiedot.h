// TKilpPerustiedot: the match information window.
#pragma once

#include "ui/main/appcontext.h"

#include <QDialog>

namespace karvio {

class TKilpPerustiedot : public QDialog
{
    Q_OBJECT

public:
    explicit TKilpPerustiedot(AppContext &context, QWidget *parent = nullptr);

private:
    AppContext &m_context;
};

} // namespace karvio
