// TUusiKilpailija: the new-competitor dialog.
#pragma once

#include "ui/main/appcontext.h"

#include <QDialog>

namespace karvio {

class TUusiKilpailija : public QDialog
{
    Q_OBJECT

public:
    explicit TUusiKilpailija(AppContext &context, QWidget *parent = nullptr);

private:
    AppContext &m_context;
};

} // namespace karvio
