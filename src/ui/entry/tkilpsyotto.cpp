// TKilpSyotto: the competitor entry window (see tkilpsyotto.h).
#include "ui/entry/tkilpsyotto.h"

#include "edit/matcheditor.h"
#include "model/match.h"
#include "ui/common/competitorpicklists.h"
#include "ui/common/editactions.h"
#include "ui/common/namelistmodel.h"
#include "ui/common/picklistcombo.h"
#include "ui/entry/tkilpkorjaus.h"
#include "ui/entry/tuusikilpailija.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace karvio {

namespace {

// A shown competitor's rows are filled in the display order (ARP before APP).
constexpr std::span<const DisciplineIndex> FillOrder = DisplayOrder;

// The class columns as the frames show them: "Master" stands second in the
// rifle frames, "Eiluok" is the column "No Class".
struct ClassColumn {
    std::string_view text;
    const char *heading;
    const char *suffix; // object name suffix after the discipline code
};
constexpr std::array<ClassColumn, 4> PistolColumns{{
    {classes::Int, "Int", "Int"},
    {classes::A, "A", "A"},
    {classes::B, "B", "B"},
    {classes::Eiluok, QT_TRANSLATE_NOOP("karvio::TKilpSyotto", "No Class"), "Eiluok"},
}};
constexpr std::array<ClassColumn, 5> RifleColumns{{
    {classes::Int, "Int", "Int"},
    {classes::Master, "Master", "Master"},
    {classes::A, "A", "A"},
    {classes::B, "B", "B"},
    {classes::Eiluok, QT_TRANSLATE_NOOP("karvio::TKilpSyotto", "No Class"), "Eiluok"},
}};

std::span<const ClassColumn> classColumns(DisciplineIndex d)
{
    if (discipline(d).rifle)
        return RifleColumns;
    return PistolColumns;
}

// The frames top to bottom; their rows are the disciplines of the entry
// group in index order, which is also their screen order.
constexpr std::array<MatchGroup, MatchGroupCount> FrameOrder{
    MatchGroup::BBP, MatchGroup::SBP, MatchGroup::FP, MatchGroup::SBR, MatchGroup::BBR};

// Grid columns shared by every frame, so that the frames line up.
constexpr int BoxColumn = 0;
constexpr int FirstClassColumn = 1;
constexpr int ClassSlots = 5;
constexpr int AggrColumn = FirstClassColumn + ClassSlots;
constexpr int GunColumn = AggrColumn + 1;
constexpr int BoxWidth = 100;
constexpr int ClassWidth = 58;
constexpr int AggrWidth = 60;
constexpr int GunWidth = 118;

QString latin(const char *text)
{
    return QString::fromLatin1(text);
}

QLabel *valueLabel(QWidget *parent, const QString &objectName, int minimumWidth)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    // Club names such as "LS&PK" are shown as typed.
    label->setTextFormat(Qt::PlainText);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(minimumWidth);
    return label;
}

// Clears every button of an exclusive group, which Qt only allows with the
// exclusivity lifted for the moment.
void clearGroup(QButtonGroup *group)
{
    if (QAbstractButton *checked = group->checkedButton()) {
        group->setExclusive(false);
        checked->setChecked(false);
        group->setExclusive(true);
    }
}

// The frames' scroll area: as wide as the frames, so that no row is ever cut
// at the side, and as high as they are where the screen has room for it;
// on a smaller screen it scrolls.
class FramesScrollArea : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override
    {
        const QSize content = widget() ? widget()->sizeHint() : QSize();
        int room = content.height();
        if (const QScreen *s = screen())
            room = std::max(240, s->availableGeometry().height() - 260);
        return {fullWidth(), std::min(content.height() + 2 * frameWidth(), room)};
    }
    QSize minimumSizeHint() const override { return {fullWidth(), 160}; }

private:
    int fullWidth() const
    {
        const int content = widget() ? widget()->sizeHint().width() : 0;
        return content + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    }
};

} // namespace

TKilpSyotto::TKilpSyotto(AppContext &context, QWidget *parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("TKilpSyotto"));
    setWindowTitle(tr("Add/Edit Competitor"));

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->addWidget(buildTopLine());
    // The discipline frames scroll below the competitor line, so the window
    // fits a small screen; Tab scrolls the control it reaches into view.
    auto *frames = new QWidget(this);
    frames->setObjectName(QStringLiteral("Frames"));
    auto *framesLayout = new QVBoxLayout(frames);
    framesLayout->setContentsMargins(0, 0, 0, 0);
    framesLayout->setSpacing(4);
    for (MatchGroup group : FrameOrder)
        framesLayout->addWidget(buildFrame(group));
    framesLayout->addStretch(1);
    auto *scroll = new FramesScrollArea(this);
    scroll->setObjectName(QStringLiteral("FramesScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(frames);
    layout->addWidget(scroll, 1);

    m_Nimi = new QLabel(this);
    m_Nimi->setObjectName(QStringLiteral("Nimi"));
    m_Nimi->setTextFormat(Qt::PlainText);
    QFont nameFont = m_Nimi->font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.3);
    m_Nimi->setFont(nameFont);
    layout->addWidget(m_Nimi);
}

QWidget *TKilpSyotto::buildTopLine()
{
    auto *top = new QWidget(this);
    auto *layout = new QVBoxLayout(top);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *buttons = new QHBoxLayout;
    auto makeButton = [&](const char *name, const QString &caption) {
        auto *button = new QPushButton(caption, top);
        button->setObjectName(latin(name));
        // Enter in a gun edit must not press a button.
        button->setAutoDefault(false);
        buttons->addWidget(button);
        return button;
    };
    m_UusKilpailijaNappi = makeButton("UusKilpailijaNappi", tr("New"));
    m_KilpaKorjausNappi = makeButton("KilpaKorjausNappi", tr("Edit"));
    m_LopetaSyotto = makeButton("LopetaSyotto", tr("Close"));
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(m_UusKilpailijaNappi, &QPushButton::clicked, this, &TKilpSyotto::newCompetitor);
    connect(m_KilpaKorjausNappi, &QPushButton::clicked, this, &TKilpSyotto::editCompetitor);
    connect(m_LopetaSyotto, &QPushButton::clicked, this, &TKilpSyotto::finishEntry);
    // An undo or redo made anywhere shows here at once when it is about the
    // competitor shown.
    connect(&m_context.editor, &MatchEditor::edited, this, &TKilpSyotto::followEdit);
    // Undo and redo reach every edit, made here or in another window.
    new EditActions(m_context.editor, m_context.prompts, this);

    auto *line = new QFrame(top);
    line->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(line);
    grid->setVerticalSpacing(1);
    grid->addWidget(new QLabel(tr("Number"), line), 0, 0);
    grid->addWidget(new QLabel(tr("Name"), line), 0, 1);
    grid->addWidget(new QLabel(tr("Club"), line), 0, 2);
    grid->addWidget(new QLabel(tr("Nationality"), line), 0, 3);
    m_KilpNumero = valueLabel(line, QStringLiteral("KilpNumero"), 60);
    m_KilpailijaComboBox1 = new PickListCombo(m_context.pickLists.entryNames(), line);
    m_KilpailijaComboBox1->setObjectName(QStringLiteral("KilpailijaComboBox1"));
    m_KilpailijaComboBox1->setMinimumWidth(240);
    m_KilpailijaComboBox1->lineEdit()->setMaxLength(decltype(TKilpailija::Nimi)::capacity());
    m_Seura = valueLabel(line, QStringLiteral("Seura"), 100);
    m_Maa = valueLabel(line, QStringLiteral("Maa"), 60);
    grid->addWidget(m_KilpNumero, 1, 0);
    grid->addWidget(m_KilpailijaComboBox1, 1, 1);
    grid->addWidget(m_Seura, 1, 2);
    grid->addWidget(m_Maa, 1, 3);
    grid->setColumnStretch(4, 1);
    layout->addWidget(line);
    connect(m_KilpailijaComboBox1, &QComboBox::editTextChanged, this, &TKilpSyotto::pickCompetitor);
    return top;
}

QGroupBox *TKilpSyotto::buildFrame(MatchGroup group)
{
    auto *frame = new QGroupBox(latin(matchGroup(group).name), this);
    frame->setObjectName(latin(matchGroup(group).name) + QStringLiteral("Frame"));
    auto *grid = new QGridLayout(frame);
    grid->setVerticalSpacing(1);
    grid->setHorizontalSpacing(4);
    grid->setContentsMargins(6, 2, 6, 4);

    std::vector<DisciplineIndex> rows;
    for (DisciplineIndex d = 1; d <= DisciplineCount; ++d) {
        if (discipline(d).entryGroup == group)
            rows.push_back(d);
    }

    // Column headings: the class columns of this frame, then the gun columns
    // that at least one of its rows has.
    const std::span<const ClassColumn> columns = classColumns(rows.front());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        grid->addWidget(new QLabel(tr(columns[c].heading), frame), 0,
                        FirstClassColumn + static_cast<int>(c), Qt::AlignHCenter);
    }
    grid->addWidget(new QLabel(tr("Gun"), frame), 0, GunColumn);
    grid->addWidget(new QLabel(tr("Model"), frame), 0, GunColumn + 1);
    if (discipline(rows.front()).hasCaliber())
        grid->addWidget(new QLabel(tr("Caliber"), frame), 0, GunColumn + 2);

    for (std::size_t i = 0; i < rows.size(); ++i)
        buildRow(frame, static_cast<int>(i) + 1, rows[i]);

    if (group == MatchGroup::BBP || group == MatchGroup::SBP) {
        grid->addWidget(new QLabel(tr("Aggr."), frame), 1, AggrColumn,
                        Qt::AlignHCenter | Qt::AlignBottom);
        grid->addWidget(buildAggrPair(frame, group), 2, AggrColumn, 2, 1, Qt::AlignHCenter);
    }

    // A grid leaves out the spacing of a column without widgets: fill the
    // unused class and aggregate columns so that every frame lines up.
    auto placeholder = [&](int column) {
        auto *gap = new QWidget(frame);
        gap->setFixedHeight(0);
        grid->addWidget(gap, 0, column);
    };
    for (int c = static_cast<int>(columns.size()); c < ClassSlots; ++c)
        placeholder(FirstClassColumn + c);
    if (group != MatchGroup::BBP && group != MatchGroup::SBP)
        placeholder(AggrColumn);

    grid->setColumnMinimumWidth(BoxColumn, BoxWidth);
    for (int c = 0; c < ClassSlots; ++c)
        grid->setColumnMinimumWidth(FirstClassColumn + c, ClassWidth);
    grid->setColumnMinimumWidth(AggrColumn, AggrWidth);
    // The spare width goes past the last column, so every frame keeps the same columns.
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0,
                  GunColumn + 3);
    return frame;
}

void TKilpSyotto::buildRow(QGroupBox *frame, int gridRow, DisciplineIndex d)
{
    auto *grid = static_cast<QGridLayout *>(frame->layout());
    const DisciplineInfo &info = discipline(d);
    const QString code = info.codeText();
    Row &r = row(d);

    // FPPAS's box carries its own name and caption, as the officials know it.
    const QString boxName = d == FPPAS ? QStringLiteral("FPPASbox") : code;
    r.box = new QCheckBox(d == FPPAS ? tr("FPPASbox") : info.captionText(), frame);
    r.box->setObjectName(boxName);
    grid->addWidget(r.box, gridRow, BoxColumn, Qt::AlignLeft);
    connect(r.box, &QCheckBox::toggled, this,
            [this, d](bool checked) { participationChanged(d, checked); });

    r.classGroup = new QButtonGroup(frame);
    r.classGroup->setExclusive(true);
    const std::span<const ClassColumn> columns = classColumns(d);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const ClassColumn &column = columns[c];
        auto *button = new QRadioButton(frame);
        button->setObjectName(code + latin(column.suffix));
        button->setAccessibleName(info.captionText() + QLatin1Char(' ') + tr(column.heading));
        r.classGroup->addButton(button);
        r.classes.push_back({button, column.text});
        grid->addWidget(button, gridRow, FirstClassColumn + static_cast<int>(c), Qt::AlignHCenter);
        const std::string_view text = column.text;
        connect(button, &QRadioButton::toggled, this, [this, d, text](bool selected) {
            // Only the button that becomes selected stores; clearing stores nothing.
            if (selected)
                classChosen(d, text);
            updateClassTabStop(d);
        });
    }
    updateClassTabStop(d);

    auto makeEdit = [&](const char *suffix, const QString &caption, GunField field, int column) {
        auto *edit = new QLineEdit(frame);
        edit->setObjectName(code + latin(suffix));
        edit->setFixedWidth(GunWidth);
        edit->setMaxLength(FixedText<10>::capacity());
        edit->setAccessibleName(info.captionText() + QLatin1Char(' ') + caption);
        grid->addWidget(edit, gridRow, column);
        connect(edit, &QLineEdit::textChanged, this,
                [this, d, field](const QString &text) { gunChanged(d, field, text); });
        // A text typed into a box is one edit; the next box starts another.
        connect(edit, &QLineEdit::editingFinished, &m_context.editor, &MatchEditor::seal);
        return edit;
    };
    r.ase = makeEdit("Ase", tr("Gun"), GunField::Ase, GunColumn);
    r.malli = makeEdit("Malli", tr("Model"), GunField::Malli, GunColumn + 1);
    if (info.hasCaliber())
        r.kaliiperi = makeEdit("Kaliiperi", tr("Caliber"), GunField::Kaliiperi, GunColumn + 2);
}

QWidget *TKilpSyotto::buildAggrPair(QWidget *parent, MatchGroup group)
{
    const QString prefix = latin(matchGroup(group).name);
    auto *frame = new QFrame(parent);
    frame->setObjectName(prefix + QStringLiteral("AggrFrame"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(4, 1, 4, 1);
    layout->setSpacing(0);

    AggrPair &pair = aggrPair(group);
    pair.c = new QRadioButton(QStringLiteral("C"), frame);
    pair.c->setObjectName(prefix + QStringLiteral("CAggrRadio"));
    pair.p = new QRadioButton(QStringLiteral("P"), frame);
    pair.p->setObjectName(prefix + QStringLiteral("PAggrRadio"));
    pair.group = new QButtonGroup(frame);
    pair.group->addButton(pair.c);
    pair.group->addButton(pair.p);
    pair.p->setChecked(true);
    layout->addWidget(pair.c);
    layout->addWidget(pair.p);
    connect(pair.c, &QRadioButton::toggled, this, [this, group](bool selected) {
        if (selected)
            aggregateChosen(group, true);
    });
    connect(pair.p, &QRadioButton::toggled, this, [this, group](bool selected) {
        if (selected)
            aggregateChosen(group, false);
    });
    return frame;
}

TKilpSyotto::AggrPair &TKilpSyotto::aggrPair(MatchGroup group)
{
    return group == MatchGroup::BBP ? m_bbpAggr : m_sbpAggr;
}

void TKilpSyotto::setCompetitorDialogs(TUusiKilpailija *create, TKilpKorjaus *edit)
{
    m_createDialog = create;
    m_editDialog = edit;
    if (create)
        connect(create, &TUusiKilpailija::competitorCreated, this,
                &TKilpSyotto::showLastCompetitor);
    if (edit) {
        connect(edit, &TKilpKorjaus::competitorRenamed, this, &TKilpSyotto::showCurrentCompetitor);
        connect(edit, &TKilpKorjaus::competitorRemoved, this, &TKilpSyotto::showCurrentCompetitor);
        edit->setCompetitorSlot(m_SyottoPaikka);
    }
}

bool TKilpSyotto::showsCompetitor() const
{
    return m_SyottoPaikka >= 1 && m_SyottoPaikka <= Match::MaxCompetitors &&
           !m_context.match.Kilpailijat[m_SyottoPaikka].isFree();
}

const TKilpailija *TKilpSyotto::currentRecord() const
{
    return showsCompetitor() ? &m_context.match.Kilpailijat[m_SyottoPaikka] : nullptr;
}

QString TKilpSyotto::shownName() const
{
    return m_Nimi->text();
}

void TKilpSyotto::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window restored from the task bar keeps its competitor; each real
    // showing starts at the first slot.
    if (!event->spontaneous()) {
        showFirstCompetitor();
        // The official starts with a name: typed over the one shown, it
        // picks the competitor.
        m_KilpailijaComboBox1->setFocus(Qt::OtherFocusReason);
        m_KilpailijaComboBox1->lineEdit()->selectAll();
    }
}

void TKilpSyotto::keyPressEvent(QKeyEvent *event)
{
    // Esc presses "Close", which recomputes, as closing by the frame does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        finishEntry();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TKilpSyotto::showFirstCompetitor()
{
    m_SyottoPaikka = 1;
    showCurrentCompetitor();
}

void TKilpSyotto::showLastCompetitor()
{
    m_SyottoPaikka = std::max(1, m_context.match.KaytetytPaikat());
    showCurrentCompetitor();
}

void TKilpSyotto::followMatch()
{
    // A closed window starts afresh at its next showing; showing a record
    // here would touch the new match unasked.
    if (!isVisible())
        return;
    // The slot number means nothing in the new match: only the name does.
    const QString name = m_Nimi->text();
    m_SyottoPaikka = name.isEmpty() ? 0 : m_context.match.findCompetitorNamed(name);
    showCurrentCompetitor();
}

void TKilpSyotto::showCurrentCompetitor()
{
    showSlot();
    // The edit dialog works on the competitor shown here.
    if (m_editDialog)
        m_editDialog->setCompetitorSlot(m_SyottoPaikka);
}

void TKilpSyotto::showSlot()
{
    const Match &match = m_context.match;
    if (m_SyottoPaikka == 0) {
        // The pick list was emptied: no competitor, nothing to edit.
        showRecord(TKilpailija(), false);
        m_KilpNumero->clear();
        m_KilpaKorjausNappi->setEnabled(false);
        return;
    }
    // A slot without a number is stepped over once, whatever the next holds.
    if (match.Kilpailijat[m_SyottoPaikka].Kilpnumero == 0 && m_SyottoPaikka < Match::MaxCompetitors)
        ++m_SyottoPaikka;

    const TKilpailija *record = currentRecord();
    showRecord(match.Kilpailijat[m_SyottoPaikka], record != nullptr);
    m_KilpaKorjausNappi->setEnabled(record != nullptr);
    if (record) {
        // The window shows "C" for a pair with both flags set, so the record
        // keeps what it shows. Nothing was edited: Modified stays as it is.
        storeRegistration({{RegistrationField::BBPProduction, 0,
                            choiceValue(record->BBPPAggr && !record->BBPCAggr)},
                           {RegistrationField::SBPProduction, 0,
                            choiceValue(record->SBPPAggr && !record->SBPCAggr)}},
                          MatchEditor::Mode::Correction);
    }
}

void TKilpSyotto::storeRegistration(std::initializer_list<FieldValue> values,
                                    MatchEditor::Mode mode)
{
    const TKilpailija *record = currentRecord();
    if (!record)
        return;
    RegistrationEdit edit{CompetitorRef::of(m_context.match, m_SyottoPaikka), {}};
    for (const FieldValue &v : values) {
        if (auto change = registrationChange(*record, v.field, v.discipline, v.value))
            edit.changes.push_back(std::move(*change));
    }
    if (!edit.changes.empty())
        m_context.editor.apply(edit, mode);
}

void TKilpSyotto::followEdit(const EditNotice &notice)
{
    if (notice.cause == EditCause::Typed || !isVisible())
        return;
    const bool competitor = notice.scope.kind == EditScope::Kind::Registration ||
                            notice.scope.kind == EditScope::Kind::Competitor;
    if (competitor && notice.scope.slot == m_SyottoPaikka)
        showCurrentCompetitor();
}

void TKilpSyotto::showRecord(const TKilpailija &record, bool editable)
{
    m_filling = true;

    m_KilpNumero->setText(QString::number(record.Kilpnumero));
    const QString name = record.Nimi.text();
    m_Nimi->setText(name);
    if (m_KilpailijaComboBox1->currentText() != name) {
        const QSignalBlocker blocker(m_KilpailijaComboBox1);
        m_KilpailijaComboBox1->setEditText(name);
    }
    m_Seura->setText(record.Seura.text());
    m_Maa->setText(record.Maa.text());

    for (DisciplineIndex d = 1; d <= DisciplineCount; ++d)
        row(d).ase->setText(record.Aseet[d].Ase.text());
    for (DisciplineIndex d = 1; d <= DisciplineCount; ++d)
        row(d).malli->setText(record.Aseet[d].Malli.text());
    for (DisciplineIndex d = 1; d <= DisciplineCount; ++d) {
        if (row(d).kaliiperi)
            row(d).kaliiperi->setText(record.Aseet[d].Kaliiperi.text());
    }

    auto showPair = [editable](AggrPair &pair, bool conventional, bool production) {
        if (conventional)
            pair.c->setChecked(true);
        else if (production)
            pair.p->setChecked(true);
        else
            clearGroup(pair.group);
        pair.c->setEnabled(editable);
        pair.p->setEnabled(editable);
    };

    for (DisciplineIndex d : FillOrder) {
        Row &r = row(d);
        r.box->setChecked(record.Lajit[d]);
        r.box->setEnabled(editable);
        setRowEnabled(d, editable && record.Lajit[d]);
        QAbstractButton *selected = nullptr;
        for (const ClassButton &c : r.classes) {
            if (record.Luokka[d] == c.text)
                selected = c.button;
        }
        // A class text that matches no button leaves the row without a selection.
        if (selected)
            selected->setChecked(true);
        else
            clearGroup(r.classGroup);
        updateClassTabStop(d);

        if (d == BBPU)
            showPair(m_bbpAggr, record.BBPCAggr, record.BBPPAggr);
        else if (d == SBPU)
            showPair(m_sbpAggr, record.SBPCAggr, record.SBPPAggr);
    }

    m_filling = false;
}

void TKilpSyotto::updateClassTabStop(DisciplineIndex d)
{
    // Tab stops once in a row's classes, on the class selected (on the first
    // when none is); the arrow keys then move the selection along the row.
    Row &r = row(d);
    QAbstractButton *stop = r.classGroup->checkedButton();
    if (!stop && !r.classes.empty())
        stop = r.classes.front().button;
    for (const ClassButton &c : r.classes)
        c.button->setFocusPolicy(c.button == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

void TKilpSyotto::setRowEnabled(DisciplineIndex d, bool enabled)
{
    Row &r = row(d);
    for (const ClassButton &c : r.classes)
        c.button->setEnabled(enabled);
    r.ase->setEnabled(enabled);
    r.malli->setEnabled(enabled);
    if (r.kaliiperi)
        r.kaliiperi->setEnabled(enabled);
}

void TKilpSyotto::participationChanged(DisciplineIndex d, bool checked)
{
    if (m_filling)
        return;
    if (!currentRecord())
        return;
    setRowEnabled(d, checked);
    storeRegistration({{RegistrationField::Shoots, d, choiceValue(checked)}});
}

void TKilpSyotto::classChosen(DisciplineIndex d, std::string_view text)
{
    if (m_filling)
        return;
    storeRegistration(
        {{RegistrationField::Class, d, QByteArray(text.data(), qsizetype(text.size()))}});
}

void TKilpSyotto::gunChanged(DisciplineIndex d, GunField field, const QString &text)
{
    if (m_filling)
        return;
    const RegistrationField stored = field == GunField::Ase     ? RegistrationField::Gun
                                     : field == GunField::Malli ? RegistrationField::Model
                                                                : RegistrationField::Caliber;
    storeRegistration({{stored, d, FixedText<10>::fromText(text).bytes()}});
}

void TKilpSyotto::aggregateChosen(MatchGroup group, bool conventional)
{
    if (m_filling)
        return;
    const bool bbp = group == MatchGroup::BBP;
    storeRegistration(
        {{bbp ? RegistrationField::BBPConventional : RegistrationField::SBPConventional, 0,
          choiceValue(conventional)},
         {bbp ? RegistrationField::BBPProduction : RegistrationField::SBPProduction, 0,
          choiceValue(!conventional)}});
}

void TKilpSyotto::pickCompetitor(const QString &text)
{
    if (m_filling || m_KilpailijaComboBox1->browsingPopup())
        return;
    const FixedText<25> name = FixedText<25>::fromText(text);
    if (name.isEmpty()) {
        m_SyottoPaikka = 0;
        showCurrentCompetitor();
        return;
    }
    const int slot = m_context.match.findCompetitor(name.view());
    // A partly typed name keeps the competitor on screen current.
    if (slot == 0)
        return;
    m_SyottoPaikka = slot;
    showCurrentCompetitor();
}

void TKilpSyotto::newCompetitor()
{
    TUusiKilpailija *dialog = m_createDialog;
    if (!dialog)
        return;
    // The dialog is modeless, and this window is often modal: made a child of
    // this window it stays usable while this window blocks the others.
    if (dialog->parentWidget() != this)
        dialog->setParent(this, dialog->windowFlags());
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void TKilpSyotto::editCompetitor()
{
    if (!showsCompetitor() || !m_editDialog)
        return;
    m_editDialog->exec();
}

void TKilpSyotto::reject()
{
    finishEntry();
}

void TKilpSyotto::finishEntry()
{
    Q_EMIT competitorsChanged();
    accept();
}

} // namespace karvio
