// TJoukkueet: the teams window.
#pragma once

#include "ui/main/appcontext.h"

#include <QDialog>

namespace karvio {

class TJoukkueet : public QDialog
{
    Q_OBJECT

public:
    explicit TJoukkueet(AppContext &context, QWidget *parent = nullptr);

private:
    AppContext &m_context;
};

} // namespace karvio
