// The results entry window: its eighteen rows, built from the discipline table
// in five blocks, and the one set of handlers that every row shares.
#include "ui/entry/ttulostenlisays.h"

#include "edit/matcheditor.h"
#include "model/match.h"
#include "ranking/resultentry.h"
#include "ui/common/competitorpicklists.h"
#include "ui/common/editactions.h"
#include "ui/common/picklistcombo.h"
#include "ui/common/prompts.h"
#include "ui/entry/tkilpsyotto.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

namespace karvio {

namespace {

// The rows as they stand on screen, top to bottom, one block per group of
// disciplines; each block carries its own column headings.
constexpr std::array<DisciplineIndex, 5> BigBorePistolBlock{BBPR, BBPC, BBPP, BBPS, BBPU};
constexpr std::array<DisciplineIndex, 2> FieldPistolBlock{FPP, FPPAS};
constexpr std::array<DisciplineIndex, 4> SmallBoreRifleBlock{SBRS, SBRL, SBRSOS, SBRLOS};
constexpr std::array<DisciplineIndex, 2> BigBoreRifleBlock{BBRS, BBRH};
constexpr std::array<DisciplineIndex, 5> SmallBorePistolBlock{SBPR, SBPC, SBPP, SBPS, SBPU};
constexpr std::array<std::span<const DisciplineIndex>, 5> Blocks{
    BigBorePistolBlock, FieldPistolBlock, SmallBoreRifleBlock, BigBoreRifleBlock,
    SmallBorePistolBlock};

using Counts = OneBased<qint32, DisciplineSlots>;
constexpr std::array<Counts TKilpailija::*, 4> CountFields{
    &TKilpailija::Kana, &TKilpailija::Sika, &TKilpailija::Kalkkuna, &TKilpailija::Passi};

// Column layout of the rows' grid.
constexpr int CaptionColumn = 0;
constexpr int FirstCountColumn = 1;
constexpr int TotalColumn = 5;
constexpr int FirstFinalColumn = 6;
constexpr int ClearFinalsColumn = 11;
constexpr int CheckedColumn = 12;

// A count or total box takes only what can be stored as a count, besides
// the value the window itself shows there (a negative count of an old file
// can be shown and typed over, not typed). The text it last refused is kept
// for the message.
class CountValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        if (isCountText(input) || input == m_shown)
            return Acceptable;
        m_refused = input;
        return Invalid;
    }
    const QString &refused() const { return m_refused; }
    void setShown(const QString &text) const { m_shown = text; }

private:
    mutable QString m_shown;
    mutable QString m_refused;
};

// Puts a text into a box of the rows, as the window's own value.
void showInBox(QLineEdit *box, const QString &text)
{
    if (const auto *validator = dynamic_cast<const CountValidator *>(box->validator()))
        validator->setShown(text);
    box->setText(text);
}

QLineEdit *makeEdit(QWidget *parent, const QString &name, const QString &text, int width)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setFixedWidth(width);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

QString targetCaption(int target)
{
    return QCoreApplication::translate("karvio::Targets",
                                       Targets[static_cast<std::size_t>(target)].caption);
}

QString clearFinalsName(const DisciplineInfo &info)
{
    // The BBPS button has always carried this spelling; scripts find it by it.
    if (info.index == BBPS)
        return QStringLiteral("ClarFinalsBBPS");
    return QStringLiteral("ClearFinals") + info.codeText();
}

} // namespace

TTulostenLisays::TTulostenLisays(AppContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("TTulostenLisays"));
    setWindowTitle(tr("Add/Edit Results"));

    auto *competitorLabel = new QLabel(tr("Competitor"), this);
    m_KilpNumeroLabel = new QLabel(QStringLiteral("0"), this);
    m_KilpNumeroLabel->setObjectName(QStringLiteral("KilpNumeroLabel"));
    auto *numberBox = new QVBoxLayout;
    numberBox->addWidget(competitorLabel);
    numberBox->addWidget(m_KilpNumeroLabel);

    // A number typed here picks the competitor: the fast way from one score
    // card to the next.
    auto *numberLabel = new QLabel(tr("No."), this);
    m_numberBox = new QLineEdit(this);
    m_numberBox->setObjectName(QStringLiteral("KilpNumeroHaku"));
    m_numberBox->setAccessibleName(tr("Competitor number"));
    m_numberBox->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), this));
    m_numberBox->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    m_numberBox->setAlignment(Qt::AlignRight);
    numberLabel->setBuddy(m_numberBox);
    connect(m_numberBox, &QLineEdit::editingFinished, this, &TTulostenLisays::pickByNumber);

    m_TulostenLisaysComboBox1 = new PickListCombo(m_context.pickLists.entryNames(), this);
    m_TulostenLisaysComboBox1->setObjectName(QStringLiteral("TulostenLisaysComboBox1"));
    m_TulostenLisaysComboBox1->setMinimumWidth(240);
    m_TulostenLisaysComboBox1->lineEdit()->setMaxLength(decltype(TKilpailija::Nimi)::capacity());
    connect(m_TulostenLisaysComboBox1, &QComboBox::editTextChanged, this,
            &TTulostenLisays::pickCompetitor);

    m_Button1 = new QPushButton(tr("Edit"), this);
    m_Button1->setObjectName(QStringLiteral("Button1"));
    m_Button1->setAutoDefault(false);
    connect(m_Button1, &QPushButton::clicked, this, &TTulostenLisays::editCompetitor);

    auto *top = new QHBoxLayout;
    top->addLayout(numberBox);
    top->addSpacing(16);
    top->addWidget(numberLabel);
    top->addWidget(m_numberBox);
    top->addWidget(m_TulostenLisaysComboBox1);
    top->addWidget(m_Button1);
    top->addStretch(1);

    m_messageLine = new QLabel(this);
    m_messageLine->setObjectName(QStringLiteral("MessageLine"));
    m_messageLine->setAccessibleName(tr("Message"));
    {
        QFont font = m_messageLine->font();
        font.setBold(true);
        m_messageLine->setFont(font);
        QPalette palette = m_messageLine->palette();
        palette.setColor(QPalette::WindowText, QColor(180, 0, 0));
        m_messageLine->setPalette(palette);
    }
    m_Label2 = new QLabel(this);
    m_Label2->setObjectName(QStringLiteral("Label2"));
    m_Exit = new QPushButton(tr("Exit"), this);
    m_Exit->setObjectName(tr("Exit"));
    m_Exit->setAutoDefault(false);
    connect(m_Exit, &QPushButton::clicked, this, &TTulostenLisays::finishEntry);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_messageLine, 1);
    bottom->addWidget(m_Label2);
    bottom->addSpacing(16);
    bottom->addWidget(m_Exit);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buildRows());
    layout->addLayout(bottom);

    chainTabOrder();

    // An undo or redo made anywhere shows here at once when it is about the
    // competitor shown; what this window typed it shows already.
    connect(&m_context.editor, &MatchEditor::edited, this, &TTulostenLisays::followEdit);
    // Undo and redo reach every edit, made here or in another window.
    new EditActions(m_context.editor, m_context.prompts, this);

    auto *check = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), this);
    check->setObjectName(QStringLiteral("CheckCardShortcut"));
    check->setContext(Qt::WindowShortcut);
    connect(check, &QShortcut::activated, this, &TTulostenLisays::toggleCurrentCard);
}

TTulostenLisays::~TTulostenLisays()
{
    // The pick list may still announce a change while the dialog's children
    // go, after this window's own members are gone.
    disconnect(m_TulostenLisaysComboBox1, nullptr, this, nullptr);
}

QWidget *TTulostenLisays::buildRows()
{
    auto *rows = new QWidget(this);
    auto *grid = new QGridLayout(rows);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    const int countWidth = fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 10;
    const int finalWidth = fontMetrics().horizontalAdvance(QStringLiteral("000")) + 10;

    int line = 0;
    for (std::size_t b = 0; b < Blocks.size(); ++b) {
        if (b > 0)
            grid->setRowMinimumHeight(line++, 10);
        for (int t = 0; t < 4; ++t)
            grid->addWidget(new QLabel(targetCaption(t), rows), line, FirstCountColumn + t,
                            Qt::AlignCenter);
        grid->addWidget(new QLabel(tr("Total"), rows), line, TotalColumn, Qt::AlignCenter);
        grid->addWidget(new QLabel(tr("Finals"), rows), line, FirstFinalColumn, 1, 5,
                        Qt::AlignCenter);
        grid->addWidget(new QLabel(tr("Checked"), rows), line, CheckedColumn, Qt::AlignCenter);
        ++line;

        for (const DisciplineIndex d : Blocks[b]) {
            const DisciplineInfo &info = discipline(d);
            const QString code = info.codeText();
            Row &row = m_rows[d];
            row.caption = new QLabel(info.captionText(), rows);
            grid->addWidget(row.caption, line, CaptionColumn);
            for (int t = 0; t < 4; ++t) {
                row.counts[t] = makeEdit(rows, code + QLatin1StringView(Targets[t].field),
                                         QStringLiteral("0"), countWidth);
                connect(row.counts[t], &QLineEdit::textChanged, this,
                        [this, d, t] { countChange(d, t); });
                grid->addWidget(row.counts[t], line, FirstCountColumn + t);
            }
            // The total box takes typing: the next count change of the row,
            // or leaving the box, stores what it shows.
            row.total =
                makeEdit(rows, code + QStringLiteral("Yhteensa"), QStringLiteral("0"), countWidth);
            grid->addWidget(row.total, line, TotalColumn);
            for (QLineEdit *box :
                 {row.counts[0], row.counts[1], row.counts[2], row.counts[3], row.total}) {
                box->installEventFilter(this);
                auto *validator = new CountValidator(box);
                box->setValidator(validator);
                connect(box, &QLineEdit::inputRejected, this, [this, validator] {
                    if (!m_filling)
                        reportNotANumber(validator->refused());
                });
            }
            for (int k = 1; k <= 5; ++k) {
                QLineEdit *edit = makeEdit(rows, code + QStringLiteral("f") + QString::number(k),
                                           QString(), finalWidth);
                edit->setMaxLength(FixedText<2>::capacity());
                row.finals[k - 1] = edit;
                edit->installEventFilter(this);
                connect(edit, &QLineEdit::textChanged, this,
                        [this, d, k] { shootOffChange(d, k); });
                grid->addWidget(edit, line, FirstFinalColumn + k - 1);
            }
            row.clearFinals = new QPushButton(tr("Clear Finals"), rows);
            row.clearFinals->setObjectName(clearFinalsName(info));
            row.clearFinals->setAutoDefault(false);
            connect(row.clearFinals, &QPushButton::clicked, this, [this, d] { clearShootOffs(d); });
            grid->addWidget(row.clearFinals, line, ClearFinalsColumn);
            row.checked = new QCheckBox(rows);
            row.checked->setObjectName(QStringLiteral("Checked") + code);
            row.checked->setAccessibleName(tr("%1 card checked").arg(code));
            row.checked->setToolTip(tr("Checked against the paper card (Ctrl+K)"));
            // Only a click is an official's tick; the window setting the box
            // to what is stored is none.
            connect(row.checked, &QCheckBox::clicked, this,
                    [this, d](bool checked) { setCardChecked(d, checked); });
            grid->addWidget(row.checked, line, CheckedColumn, Qt::AlignCenter);
            ++line;
        }
    }
    grid->setColumnMinimumWidth(CaptionColumn, 60);
    grid->setColumnStretch(CheckedColumn + 1, 1);
    return rows;
}

void TTulostenLisays::chainTabOrder()
{
    // An official types a whole card from the keyboard: Tab runs along a row
    // and on to the next row down; the buttons come after the last row.
    QList<QWidget *> chain{m_numberBox, m_TulostenLisaysComboBox1};
    for (const auto &block : Blocks) {
        for (const DisciplineIndex d : block) {
            const Row &row = m_rows[d];
            chain.append({row.counts.begin(), row.counts.end()});
            chain.append(row.total);
            chain.append({row.finals.begin(), row.finals.end()});
        }
    }
    chain.append(m_Button1);
    chain.append(m_Exit);
    for (const auto &block : Blocks) {
        for (const DisciplineIndex d : block)
            chain.append(m_rows[d].clearFinals);
    }
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TTulostenLisays::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    startAtFirstCompetitor();
    // Every showing starts over at the first competitor, so the keyboard
    // starts at the number box, ready for a number to be typed over the shown one.
    m_numberBox->setFocus(Qt::OtherFocusReason);
    m_numberBox->selectAll();
}

void TTulostenLisays::keyPressEvent(QKeyEvent *event)
{
    // Esc leaves the way Exit does, recomputing, as the window frame does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_Exit->click();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == 0) {
        QWidget *from = focusWidget();
        // The number box picked on Enter already (editingFinished); an
        // unknown number keeps the keyboard there.
        if (from == m_numberBox && std::exchange(m_numberRefused, false))
            return;
        enterMovesOn(from);
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TTulostenLisays::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent *>(event)->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_K)) {
        // Ctrl+K is the card's tick here, not the box's "delete to the end".
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        // A read-only box swallows typing without a word: the official is
        // told why the card takes none.
        const auto *key = static_cast<QKeyEvent *>(event);
        auto *box = qobject_cast<QLineEdit *>(watched);
        DisciplineIndex d = 0;
        int target = -1;
        int k = 0;
        const bool typing = !key->text().isEmpty() && key->text().at(0).isPrint();
        const bool erasing = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
        if (box && box->isReadOnly() && (typing || erasing) && findBox(box, &d, &target, &k)) {
            const QString why = checkedCardRefusal(m_context.match, m_TulosPaikka, d);
            if (!why.isEmpty()) {
                m_messageLine->setText(why);
                QApplication::beep();
            }
        }
    }
    if (event->type() == QEvent::FocusOut) {
        // What is typed into the next box is an edit of its own.
        m_context.editor.seal();
        auto *box = static_cast<QLineEdit *>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // A context menu or another window taking the keyboard for a moment
        // is not leaving the box.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
            !settleBox(box)) {
            // What cannot be stored keeps the keyboard in its box.
            QTimer::singleShot(0, box, [this, box] {
                if (isVisible() && box->isEnabled())
                    box->setFocus(Qt::OtherFocusReason);
            });
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TTulostenLisays::findBox(const QWidget *box, DisciplineIndex *d, int *target, int *k) const
{
    for (DisciplineIndex i = 1; i <= DisciplineCount; ++i) {
        const Row &row = m_rows[i];
        *d = i;
        *target = -1;
        *k = 0;
        for (int t = 0; t < 4; ++t) {
            if (row.counts[static_cast<std::size_t>(t)] == box) {
                *target = t;
                return true;
            }
        }
        if (row.total == box) {
            *target = 4;
            return true;
        }
        for (int f = 1; f <= 5; ++f) {
            if (row.finals[static_cast<std::size_t>(f - 1)] == box) {
                *k = f;
                return true;
            }
        }
    }
    return false;
}

bool TTulostenLisays::settleBox(QLineEdit *box)
{
    DisciplineIndex d = 0;
    int target = -1;
    int k = 0;
    const TKilpailija *record = currentRecord();
    if (!record || !box->isEnabled() || box->isReadOnly() || !findBox(box, &d, &target, &k))
        return true;
    const QString text = box->text();
    QString stored;
    if (k != 0) {
        // An emptied shoot-off keeps its stored score (Clear Finals removes
        // it); a character the record cannot hold shows as stored.
        stored = record->f[k][d].text();
    } else {
        qint32 value = 0;
        if (!text.isEmpty() && !parseInt32(text, &value)) {
            reportNotANumber(text);
            return false;
        }
        if (target < 4) {
            // An emptied count keeps the stored count.
            stored = countText((record->*CountFields[static_cast<std::size_t>(target)])[d]);
        } else {
            // A total typed in is what the official means: stored now, not
            // left on screen for a later count to pick up.
            if (!text.isEmpty()) {
                if (const auto edit = enterTotal(*record, m_TulosPaikka, d, value))
                    m_context.editor.apply(*edit);
            }
            stored = countText(record->Yhteensa[d]);
        }
    }
    if (text != stored) {
        m_filling = true;
        showInBox(box, stored);
        m_filling = false;
    }
    return true;
}

void TTulostenLisays::reportNotANumber(const QString &text)
{
    m_messageLine->setText(notAnIntegerMessage(text));
    QApplication::beep();
}

void TTulostenLisays::enterMovesOn(QWidget *from)
{
    bool passed = from == m_numberBox || from == m_TulostenLisaysComboBox1;
    for (const auto &block : Blocks) {
        for (const DisciplineIndex d : block) {
            const Row &row = m_rows[d];
            for (QLineEdit *count : row.counts) {
                // A checked card takes no typing: Enter passes it by.
                if (passed && count->isEnabled() && !count->isReadOnly()) {
                    count->setFocus(Qt::TabFocusReason);
                    return;
                }
                if (count == from)
                    passed = true;
            }
            if (row.total == from ||
                std::find(row.finals.begin(), row.finals.end(), from) != row.finals.end())
                passed = true;
        }
    }
    if (!passed)
        return;
    // The card is done: the number box takes the next one.
    m_numberBox->setFocus(Qt::TabFocusReason);
    m_numberBox->selectAll();
}

void TTulostenLisays::startAtFirstCompetitor()
{
    const Match &match = m_context.match;
    m_TulosPaikka = 1;
    for (int slot = 1; slot <= Match::MaxCompetitors; ++slot) {
        if (match.Kilpailijat[slot].Kilpnumero != 0) {
            m_TulosPaikka = slot;
            break;
        }
    }
    showCompetitor(m_TulosPaikka);
}

void TTulostenLisays::showCompetitor(int slot)
{
    m_TulosPaikka = slot;
    {
        // Showing the name is not a pick: it must neither set Modified nor
        // search again.
        const QSignalBlocker blocker(m_TulostenLisaysComboBox1);
        const TKilpailija *record = currentRecord();
        m_TulostenLisaysComboBox1->setEditText(record ? record->Nimi.text() : QString());
    }
    showCurrentName();
    showResults();
}

const TKilpailija *TTulostenLisays::currentRecord() const
{
    if (m_TulosPaikka < 1 || m_TulosPaikka > Match::MaxCompetitors)
        return nullptr;
    return &m_context.match.Kilpailijat[m_TulosPaikka];
}

void TTulostenLisays::showCurrentName()
{
    const TKilpailija *record = currentRecord();
    m_shownName = record ? record->Nimi.text() : QString();
    m_Label2->setText(m_shownName);
}

void TTulostenLisays::showResults()
{
    // A message about the last card means nothing on the next.
    m_messageLine->clear();
    m_context.editor.seal();
    if (!currentRecord()) {
        // No competitor: nothing to show and nowhere to type to.
        m_KilpNumeroLabel->clear();
        showNumber();
        m_filling = true;
        for (DisciplineIndex d = 1; d <= DisciplineCount; ++d) {
            Row &row = m_rows[d];
            for (QLineEdit *edit : row.counts) {
                edit->clear();
                edit->setEnabled(false);
            }
            row.total->clear();
            row.total->setEnabled(false);
            for (QLineEdit *edit : row.finals) {
                edit->clear();
                edit->setEnabled(false);
            }
            const QSignalBlocker blocker(row.checked);
            row.checked->setChecked(false);
            row.checked->setEnabled(false);
        }
        m_filling = false;
        return;
    }
    const TKilpailija &record = *currentRecord();
    m_shownName = record.Nimi.text();
    m_KilpNumeroLabel->setText(QString::number(record.Kilpnumero));
    showNumber();
    // Filling a row's count edits stores each changed count back as typing
    // would, which makes the total the sum of the counts where a count shown
    // changes; that happens here, with the row's texts before the fill, and
    // the edits are filled after, so that no half-filled row is ever taken
    // for typing (nor reported as no number). Only what the record holds
    // after the whole fill counts as a change.
    m_filling = true;
    for (DisciplineIndex d = 1; d <= DisciplineCount; ++d) {
        Row &row = m_rows[d];
        CountTexts shown;
        for (std::size_t t = 0; t < shown.size(); ++t)
            shown[t] = row.counts[t]->text();
        if (const auto edit = fillCountRow(record, m_TulosPaikka, d, shown, row.total->text()))
            m_context.editor.apply(*edit);
        showRow(d);
    }
    m_filling = false;
    enableRows();
}

void TTulostenLisays::showRow(DisciplineIndex d, bool keepFocused)
{
    const TKilpailija &record = *currentRecord();
    Row &row = m_rows[d];
    const bool filling = std::exchange(m_filling, true);
    const auto shows = [keepFocused](const QLineEdit *box) {
        return !keepFocused || !box->hasFocus();
    };
    for (std::size_t t = 0; t < row.counts.size(); ++t) {
        if (shows(row.counts[t]))
            showInBox(row.counts[t], countText((record.*CountFields[t])[d]));
    }
    if (shows(row.total))
        showInBox(row.total, countText(record.Yhteensa[d]));
    for (int k = 1; k <= 5; ++k) {
        if (shows(row.finals[k - 1]))
            row.finals[k - 1]->setText(record.f[k][d].text());
    }
    m_filling = filling;
}

void TTulostenLisays::enableRows()
{
    const TKilpailija &record = *currentRecord();
    for (DisciplineIndex d = 1; d <= DisciplineCount; ++d) {
        Row &row = m_rows[d];
        const bool shoots = record.Lajit[d];
        for (QLineEdit *edit : row.counts)
            edit->setEnabled(shoots);
        row.total->setEnabled(shoots);
        for (QLineEdit *edit : row.finals)
            edit->setEnabled(shoots);
        showCheckState(d);
    }
}

void TTulostenLisays::showCheckState(DisciplineIndex d)
{
    const TKilpailija *record = currentRecord();
    if (!record)
        return;
    Row &row = m_rows[d];
    const bool shoots = record->Lajit[d];
    const bool checked = m_context.match.checks.isChecked(m_TulosPaikka, d);
    {
        const QSignalBlocker blocker(row.checked);
        row.checked->setChecked(checked);
    }
    // A card is checked where it is shot; a tick left on a discipline no
    // longer shot can still be taken off.
    row.checked->setEnabled(shoots || checked);
    const QString why = checked ? tr("Checked against the paper card: take the tick off "
                                     "(Ctrl+K) to change the scores.")
                                : QString();
    // A closed card is seen at a glance: its boxes take a green tint.
    QPalette closed = palette();
    closed.setColor(QPalette::Base, QColor(226, 242, 226));
    std::vector<QLineEdit *> boxes(row.counts.begin(), row.counts.end());
    boxes.push_back(row.total);
    boxes.insert(boxes.end(), row.finals.begin(), row.finals.end());
    for (QLineEdit *edit : boxes) {
        edit->setReadOnly(checked);
        edit->setToolTip(why);
        edit->setPalette(checked ? closed : palette());
    }
    row.clearFinals->setEnabled(!checked);
}

DisciplineIndex TTulostenLisays::currentRow() const
{
    const QWidget *focus = focusWidget();
    DisciplineIndex d = 0;
    int target = -1;
    int k = 0;
    if (focus && findBox(focus, &d, &target, &k))
        return d;
    for (DisciplineIndex i = 1; i <= DisciplineCount; ++i) {
        if (m_rows[i].checked == focus || m_rows[i].clearFinals == focus)
            return i;
    }
    return 0;
}

bool TTulostenLisays::setCardChecked(DisciplineIndex d, bool checked)
{
    const TKilpailija *record = currentRecord();
    bool changed = false;
    if (record) {
        // What the box being typed in shows is stored before the card is closed.
        if (auto *box = qobject_cast<QLineEdit *>(focusWidget()))
            settleBox(box);
        m_context.editor.seal();
        const QString code = discipline(d).codeText();
        const QString card = tr("the %1 card of No. %2 %3")
                                 .arg(code)
                                 .arg(record->Kilpnumero)
                                 .arg(record->Nimi.text());
        bool go = true;
        if (!checked && m_context.match.checks.isChecked(m_TulosPaikka, d))
            go = m_context.prompts.question(
                this, tr("Take the tick off %1? Its scores can then be changed.").arg(card));
        if (go) {
            if (const auto edit = cardCheck(m_context.match, m_TulosPaikka, d, checked)) {
                QString refusal;
                changed = m_context.editor.apply(*edit, MatchEditor::Mode::Record, &refusal);
                if (!changed)
                    m_context.prompts.error(this, refusal);
            }
        }
        m_messageLine->setText(
            changed ? (checked ? tr("Checked: %1.").arg(card) : tr("Tick taken off: %1.").arg(card))
                    : QString());
    }
    showCheckState(d);
    return changed;
}

void TTulostenLisays::toggleCurrentCard()
{
    const DisciplineIndex d = currentRow();
    const TKilpailija *record = currentRecord();
    if (d == 0 || !record) {
        m_messageLine->setText(tr("Ctrl+K ticks the card of the row being typed in."));
        return;
    }
    if (!m_rows[d].checked->isEnabled())
        return;
    setCardChecked(d, !m_context.match.checks.isChecked(m_TulosPaikka, d));
}

void TTulostenLisays::followEdit(const EditNotice &notice)
{
    if (notice.cause == EditCause::Typed || !isVisible())
        return;
    const bool competitor = notice.scope.kind == EditScope::Kind::Scores ||
                            notice.scope.kind == EditScope::Kind::Registration ||
                            notice.scope.kind == EditScope::Kind::Competitor ||
                            notice.scope.kind == EditScope::Kind::CardCheck;
    if (!competitor || notice.scope.slot != m_TulosPaikka)
        return;
    if (notice.scope.kind == EditScope::Kind::CardCheck) {
        showCheckState(notice.scope.discipline);
        return;
    }
    if (notice.scope.kind == EditScope::Kind::Scores) {
        // The one row that changed, as stored: no rule of typing runs.
        showRow(notice.scope.discipline, notice.cause == EditCause::Remote);
        return;
    }
    // A registration taken back or made again (the disciplines shot, the
    // name) or the competitor itself: the competitor is looked up again by
    // name, as after a load, and every row shows what is stored.
    if (!notice.nameAfter.isEmpty())
        m_shownName = notice.nameAfter;
    followMatch();
}

void TTulostenLisays::showCard(int slot, DisciplineIndex d)
{
    const Match &match = m_context.match;
    if (slot < 1 || slot > Match::MaxCompetitors || match.Kilpailijat[slot].isFree())
        return;
    showCompetitor(slot);
    if (d >= 1 && d <= DisciplineCount && m_rows[d].counts[0]->isEnabled()) {
        m_rows[d].counts[0]->setFocus(Qt::OtherFocusReason);
        m_rows[d].counts[0]->selectAll();
    }
}

void TTulostenLisays::noteRemoteChange(const EditScope &scope, const QString &notice)
{
    const bool card =
        scope.kind == EditScope::Kind::Scores || scope.kind == EditScope::Kind::CardCheck;
    const bool competitor = card || scope.kind == EditScope::Kind::Registration ||
                            scope.kind == EditScope::Kind::Competitor;
    if (!isVisible() || !competitor || scope.slot != m_TulosPaikka || notice.isEmpty())
        return;
    const QString what = card ? discipline(scope.discipline).codeText() : m_shownName;
    m_messageLine->setText(QStringLiteral("%1 %2").arg(what, notice));
}

void TTulostenLisays::showNumber()
{
    const TKilpailija *record = currentRecord();
    const qint32 number = record ? record->Kilpnumero : 0;
    m_numberShown = number != 0 ? QString::number(number) : QString();
    m_numberBox->setText(m_numberShown);
}

bool TTulostenLisays::pickByNumber()
{
    const QString typed = m_numberBox->text();
    if (typed == m_numberShown)
        return true;
    const Match &match = m_context.match;
    bool ok = false;
    const qint32 number = typed.toInt(&ok);
    const int found = ok ? match.findCompetitorNumber(number) : 0;
    if (found == 0) {
        // Nobody is picked: the number of the competitor shown comes back,
        // marked, for the number to be typed again.
        m_numberBox->setText(m_numberShown);
        m_numberBox->selectAll();
        // Refused on Enter, the keyboard stays in the box (leaving it, the
        // box has lost the focus already). The message comes last: while it
        // is up the box loses the focus and finishes again, now unchanged.
        m_numberRefused = !typed.isEmpty() && m_numberBox->hasFocus();
        if (!typed.isEmpty())
            m_context.prompts.error(this, tr("No competitor has the number %1.").arg(typed));
        return false;
    }
    m_numberRefused = false;
    // The name follows the number; it is not typed, so it searches nothing.
    showCompetitor(found);
    return true;
}

void TTulostenLisays::pickCompetitor()
{
    // A name passed over in the popup list is not chosen yet.
    if (m_TulostenLisaysComboBox1->browsingPopup())
        return;
    const Match &match = m_context.match;
    // A name typed only in part matches nobody: the competitor on screen stays
    // current, so that what is typed next still lands in the record shown.
    const int found = match.findCompetitorNamed(m_TulostenLisaysComboBox1->currentText());
    if (found != 0)
        m_TulosPaikka = found;
    showCurrentName();
    // Picking a competitor changes nothing stored; showing the record stores
    // only what differs from it.
    showResults();
}

void TTulostenLisays::countChange(DisciplineIndex d, int target)
{
    const TKilpailija *record = currentRecord();
    if (!record || m_filling)
        return;
    const Row &row = m_rows[d];
    CountTexts counts;
    for (std::size_t t = 0; t < counts.size(); ++t)
        counts[t] = row.counts[t]->text();
    const CountEntry entry =
        enterCount(*record, m_TulosPaikka, d, target, counts, row.total->text());
    if (entry.edit)
        m_context.editor.apply(*entry.edit, entry.complete ? MatchEditor::Mode::Record
                                                           : MatchEditor::Mode::Unmarked);
    if (entry.total)
        showInBox(row.total, *entry.total);
    // The boxes take digits only, so this is a text set from outside the
    // keyboard; it is said where typing goes on, never in a box of its own.
    if (entry.notANumber)
        reportNotANumber(*entry.notANumber);
}

void TTulostenLisays::shootOffChange(DisciplineIndex d, int k)
{
    const TKilpailija *record = currentRecord();
    if (!record || m_filling)
        return;
    if (const auto edit =
            enterShootOff(*record, m_TulosPaikka, d, k, m_rows[d].finals[k - 1]->text()))
        m_context.editor.apply(*edit);
}

void TTulostenLisays::clearShootOffs(DisciplineIndex d)
{
    // Each emptied edit runs its own change handler, which keeps the stored
    // score; the scores are emptied after.
    for (QLineEdit *edit : m_rows[d].finals)
        edit->clear();
    const TKilpailija *record = currentRecord();
    if (!record)
        return;
    if (const auto edit = karvio::clearShootOffs(*record, m_TulosPaikka, d))
        m_context.editor.apply(*edit);
}

void TTulostenLisays::reject()
{
    finishEntry();
}

void TTulostenLisays::finishEntry()
{
    // Esc leaves from the box being typed in: it is left first, so that what
    // it shows is stored before the lists are recomputed. A text that cannot
    // be stored is not lost without a word.
    if (auto *box = qobject_cast<QLineEdit *>(focusWidget()); box && !settleBox(box)) {
        const QString question =
            tr("%1. Leave without storing it?").arg(notAnIntegerMessage(box->text()));
        if (!m_context.prompts.question(this, question)) {
            box->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    ShootOffTexts shown;
    for (std::size_t k = 0; k < shown.size(); ++k)
        shown[k] = m_rows[PendingShootOffDiscipline].finals[k]->text();
    if (const TKilpailija *record = currentRecord()) {
        if (const auto edit = clearPendingShootOffs(*record, m_TulosPaikka, shown))
            m_context.editor.apply(*edit);
    }
    Q_EMIT resultsChanged();
    accept();
}

void TTulostenLisays::followMatch()
{
    // A closed window starts afresh at its next showing.
    if (!isVisible())
        return;
    // The slot number means nothing in the new match: only the name does.
    showCompetitor(m_shownName.isEmpty() ? 0 : m_context.match.findCompetitorNamed(m_shownName));
}

void TTulostenLisays::editCompetitor()
{
    if (m_competitorWindow)
        m_competitorWindow->exec();
}

} // namespace karvio
