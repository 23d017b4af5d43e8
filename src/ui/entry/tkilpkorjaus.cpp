// TKilpKorjaus: the edit-competitor dialog (see tkilpkorjaus.h).
#include "ui/entry/tkilpkorjaus.h"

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

namespace {

// The message storeChanges shows both when no competitor is loaded and when the name is empty.
QString invalidName()
{
    return TKilpKorjaus::tr("Nimi ei ole kelvollinen.");
}

} // namespace

TKilpKorjaus::TKilpKorjaus(AppContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("TKilpKorjaus"));
    setWindowTitle(tr("Edit Competitor"));

    auto *grid = new QGridLayout(this);
    auto addLabel = [&](const char *name, const QString &text, int row) {
        auto *label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(name));
        grid->addWidget(label, row, 0);
    };

    addLabel("Label5", tr("Number"), 0);
    m_KilpNumero = new QLabel(this);
    m_KilpNumero->setObjectName(QStringLiteral("KilpNumero"));
    grid->addWidget(m_KilpNumero, 0, 1);

    addLabel("Label2", tr("Name"), 1);
    m_KilpNimi = new QLineEdit(this);
    m_KilpNimi->setObjectName(QStringLiteral("KilpNimi"));
    m_KilpNimi->setMinimumWidth(220);
    // Typing stops at the capacity of the stored name field.
    m_KilpNimi->setMaxLength(decltype(TKilpailija::Nimi)::capacity());
    grid->addWidget(m_KilpNimi, 1, 1);
    m_Label4 = new QLabel(this);
    m_Label4->setObjectName(QStringLiteral("Label4"));
    // Shows the slot index of the loaded competitor, set in showCompetitorToEdit, while KilpNumero
    // shows its competitor number.
    grid->addWidget(m_Label4, 2, 1);

    addLabel("Label3", tr("Club"), 3);
    m_SeuraCombo = makeClubCombo(this, QStringLiteral("SeuraCombo"));
    grid->addWidget(m_SeuraCombo, 3, 1);
    addLabel("Label1", tr("Nationality"), 4);
    m_Kansallisuus = makeNationalityCombo(this, QStringLiteral("Kansallisuus"));
    grid->addWidget(m_Kansallisuus, 4, 1);

    auto *buttons = new QHBoxLayout;
    m_KilpPoisto = new QPushButton(tr("Remove"), this);
    m_KilpPoisto->setObjectName(QStringLiteral("KilpPoisto"));
    m_KilpPoisto->setAutoDefault(false);
    // Enabled only while a competitor is loaded; showCompetitorToEdit and removeCompetitor keep it
    // so.
    m_KilpPoisto->setEnabled(false);
    buttons->addWidget(m_KilpPoisto);
    buttons->addStretch(1);
    m_OK = new QPushButton(tr("OK"), this);
    m_OK->setObjectName(tr("OK"));
    // Default button, so Enter in the fields runs storeChanges.
    m_OK->setDefault(true);
    m_Peruuta = new QPushButton(tr("Cancel"), this);
    m_Peruuta->setObjectName(QStringLiteral("Peruuta"));
    m_Peruuta->setAutoDefault(false);
    buttons->addWidget(m_OK);
    buttons->addWidget(m_Peruuta);
    grid->addLayout(buttons, 5, 0, 1, 2);

    connect(m_OK, &QPushButton::clicked, this, &TKilpKorjaus::storeChanges);
    connect(m_KilpPoisto, &QPushButton::clicked, this, &TKilpKorjaus::removeCompetitor);
    connect(m_Peruuta, &QPushButton::clicked, this, &TKilpKorjaus::cancel);
}

void TKilpKorjaus::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        showCompetitorToEdit();
}

void TKilpKorjaus::showCompetitorToEdit()
{
    // The dialog works on the competitor the entry window shows and edits,
    // never on a free slot: a name written there would make a competitor
    // without a number.
    const int slot = m_requestedSlot;
    // Example: a requested slot of 0, one above MaxCompetitors, or a free slot each give 0, and
    // every field is then emptied.
    m_KorjausPaikka =
        slot >= 1 && slot <= Match::MaxCompetitors && !m_context.match.Kilpailijat[slot].isFree()
            ? slot
            : 0;

    if (m_KorjausPaikka == 0) {
        m_KilpNumero->clear();
        m_KilpNimi->clear();
        m_SeuraCombo->setEditText(QString());
        m_Kansallisuus->setEditText(QString());
        m_Label4->clear();
    } else {
        const TKilpailija &k = m_context.match.Kilpailijat[m_KorjausPaikka];
        m_KilpNumero->setText(QString::number(k.Kilpnumero));
        m_KilpNimi->setText(k.Nimi.text());
        m_SeuraCombo->setEditText(k.Seura.text());
        m_Kansallisuus->setEditText(k.Maa.text());
        m_Label4->setText(QString::number(m_KorjausPaikka));
    }
    // Only a name the user typed is tested against the registry.
    m_KilpNimi->setModified(false);
    m_KilpPoisto->setEnabled(m_KorjausPaikka != 0);
    m_KilpNimi->setFocus();
}

void TKilpKorjaus::storeChanges()
{
    const Match &match = m_context.match;
    const QString typed = m_KilpNimi->text();
    // Either failure leaves the dialog open with its fields as typed.
    if (m_KorjausPaikka == 0 || typed.isEmpty()) {
        m_context.prompts.information(this, invalidName());
        return;
    }
    // The duplicate test uses the name as it would be stored, not the raw typed text.
    const FixedText<25> newName = storedName(typed);
    if (m_KilpNimi->isModified() && match.findCompetitor(newName.view()) != 0) {
        m_context.prompts.information(this, tr("Tällä nimellä on jo kilpailija."));
        return;
    }

    const TKilpailija &k = match.Kilpailijat[m_KorjausPaikka];
    const QString oldName = k.Nimi.text();
    // One registration edit collects the field changes for this competitor so the editor applies
    // them together.
    RegistrationEdit edit{CompetitorRef::of(match, m_KorjausPaikka), {}};
    // Name, club and nationality are each converted to their fixed record widths, 25, 10 and 3,
    // and only those for which registrationChange yields a change are added; with none the editor
    // is not called.
    for (const auto &[field, value] :
         {std::pair{RegistrationField::Name, newName.bytes()},
          std::pair{RegistrationField::Club,
                    FixedText<10>::fromText(m_SeuraCombo->currentText()).bytes()},
          std::pair{RegistrationField::Nationality,
                    FixedText<3>::fromText(m_Kansallisuus->currentText()).bytes()}}) {
        if (auto change = registrationChange(k, field, 0, value))
            edit.changes.push_back(std::move(*change));
    }
    if (!edit.changes.empty())
        m_context.editor.apply(edit);

    // The edit fields are emptied before closing; the next showing loads them again.
    m_KilpNimi->clear();
    m_SeuraCombo->setEditText(QString());
    m_Kansallisuus->setEditText(QString());
    // k refers into the match, so after apply it reads the stored new name; the signal is emitted
    // even when nothing changed, and both names are then equal.
    Q_EMIT competitorRenamed(m_KorjausPaikka, oldName, k.Nimi.text());
    accept();
}

void TKilpKorjaus::removeCompetitor()
{
    if (m_KorjausPaikka == 0)
        return;
    const Match &match = m_context.match;
    const QString name = match.Kilpailijat[m_KorjausPaikka].Nimi.text();
    // Declining leaves the competitor and the dialog as they were.
    if (!m_context.prompts.question(this, tr("Poistetaanko kilpailija %1?").arg(name)))
        return;

    // Team records keep their members' names; only the competitor goes.
    const int slot = m_KorjausPaikka;
    // The slot is kept in a local because m_KorjausPaikka is reset next and the signal still needs
    // it.
    m_context.editor.apply(competitorRemoval(match, slot));
    // With no slot loaded, a later Ok only reports an invalid name and Remove does nothing.
    m_KorjausPaikka = 0;
    m_KilpPoisto->setEnabled(false);
    Q_EMIT competitorRemoved(slot, name);
    accept();
}

void TKilpKorjaus::cancel()
{
    // Nothing is cleared; the next showing reloads the fields from the requested slot.
    reject();
}

} // namespace karvio
