// TKilpKorjaus: the edit-competitor dialog.
#pragma once

#include "ui/main/appcontext.h"

#include <QDialog>

namespace karvio {

class TKilpKorjaus : public QDialog
{
    Q_OBJECT

public:
    explicit TKilpKorjaus(AppContext &context, QWidget *parent = nullptr);

private:
    AppContext &m_context;
};

} // namespace karvio
