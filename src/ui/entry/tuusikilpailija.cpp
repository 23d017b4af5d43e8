// TUusiKilpailija: the new-competitor dialog (see tuusikilpailija.h).
#include "ui/entry/tuusikilpailija.h"

#include "edit/matcheditor.h"
#include "model/match.h"
#include "ui/common/prompts.h"
#include "ui/entry/competitorfields.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace karvio {

TUusiKilpailija::TUusiKilpailija(AppContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("TUusiKilpailija"));
    setWindowTitle(tr("New Competitor"));

    auto *grid = new QGridLayout(this);
    auto addLabel = [&](const char *name, const QString &text, int row) {
        auto *label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(name));
        grid->addWidget(label, row, 0);
        return label;
    };

    addLabel("Label1", tr("Name"), 0);
    m_KilpNimi2 = new QLineEdit(this);
    m_KilpNimi2->setObjectName(QStringLiteral("KilpNimi2"));
    m_KilpNimi2->setMinimumWidth(220);
    // The box takes no more characters than the stored name can hold.
    m_KilpNimi2->setMaxLength(decltype(TKilpailija::Nimi)::capacity());
    grid->addWidget(m_KilpNimi2, 0, 1);
    auto *form = new QLabel(tr("Muodossa: Sukunimi Etunimi"), this);
    form->setObjectName(QStringLiteral("Label4"));
    grid->addWidget(form, 1, 1);

    addLabel("Label2", tr("Club"), 2);
    m_Seura = makeClubCombo(this, QStringLiteral("Seura"));
    grid->addWidget(m_Seura, 2, 1);
    addLabel("Label3", tr("Nationality"), 3);
    m_Kansallisuus = makeNationalityCombo(this, QStringLiteral("Kansallisuus"));
    grid->addWidget(m_Kansallisuus, 3, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_OK = new QPushButton(tr("OK"), this);
    m_OK->setObjectName(tr("OK"));
    // Enter confirms, so a field of shooters can be typed in without the mouse.
    m_OK->setDefault(true);
    m_Peruuta = new QPushButton(tr("Cancel"), this);
    m_Peruuta->setObjectName(QStringLiteral("Peruuta"));
    // With auto-default off, Enter while Cancel has focus does not make Cancel the default, so
    // Enter still confirms.
    m_Peruuta->setAutoDefault(false);
    buttons->addWidget(m_OK);
    buttons->addWidget(m_Peruuta);
    grid->addLayout(buttons, 4, 0, 1, 2);

    connect(m_OK, &QPushButton::clicked, this, &TUusiKilpailija::createCompetitor);
    connect(m_Peruuta, &QPushButton::clicked, this, &TUusiKilpailija::cancel);
}

void TUusiKilpailija::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // This runs on every showing, so each new competitor starts in the name box.
    m_KilpNimi2->setFocus();
}

// Checks run in a fixed order: the creationRefusal hook, a full registry, no number left, an empty
// name, then a duplicate. A full registry or no number left closes the dialog with reject, while a
// refusal, an empty name or a duplicate keeps it open for the name to be retyped.
void TUusiKilpailija::createCompetitor()
{
    const Match &match = m_context.match;
    // creationRefusal may be unset; otherwise a non-empty text it returns is shown and nothing is
    // created.
    if (const QString why = creationRefusal ? creationRefusal() : QString(); !why.isEmpty()) {
        m_context.prompts.information(this, why);
        return;
    }
    if (match.VapaaKilpPaikka() == 0) {
        m_context.prompts.information(this, tr("Kilpailijarekisteri täynnä!?! (Max. 500)."));
        reject();
        return;
    }
    if (!match.nextNumber()) {
        m_context.prompts.information(
            this, tr("No competitor number is left: numbers go up to %1.").arg(Match::MaxNumber));
        reject();
        return;
    }
    const QString typed = m_KilpNimi2->text();
    if (typed.isEmpty()) {
        m_context.prompts.information(this, tr("Name is not valid."));
        return;
    }
    // The typed name is compared in its stored form, so two entries that store alike count as a
    // duplicate; a non-zero slot means the name is taken.
    if (match.findCompetitor(storedName(typed).view()) != 0) {
        m_context.prompts.information(this, tr("This name is already in use"));
        return;
    }

    // The slot and number were checked above.
    const std::optional<CompetitorEdit> creation =
        competitorCreation(match, typed, m_Seura->currentText(), m_Kansallisuus->currentText());
    // Dereferencing the optional relies on the free slot and number checks above; the slot is
    // taken from the edit before it is applied.
    const int slot = creation->slot;
    m_context.editor.apply(*creation);
    // Club and nationality stay for the next shooter, who often shares them.
    m_KilpNimi2->clear();
    // The name is read back from the stored record, which can differ from the typed text.
    Q_EMIT competitorCreated(slot, match.Kilpailijat[slot].Nimi.text());
    accept();
}

void TUusiKilpailija::cancel()
{
    reject();
}

} // namespace karvio
