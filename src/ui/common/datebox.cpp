// The date picker that takes typed dates (see datebox.h).
#include "ui/common/datebox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>

namespace karvio {

namespace {

bool isSeparator(QChar c)
{
    return c == u'.' || c == u'-' || c == u'/' || c == u',' || c == u' ';
}

} // namespace

DateBox::DateBox(QWidget *parent) : QDateEdit(parent) {}

QString DateBox::typingFormat() const
{
    // A format with month names is typed as d.M.yyyy, the one every match
    // file reader takes.
    const QString format = displayFormat();
    for (const QChar c : format) {
        if (c.isLetter() && c != u'd' && c != u'M' && c != u'y')
            return QStringLiteral("d.M.yyyy");
    }
    if (format.contains(QStringLiteral("MMM")) || format.contains(QStringLiteral("ddd")))
        return QStringLiteral("d.M.yyyy");
    return format;
}

QString DateBox::typingPattern() const
{
    // Each day or month field takes one or two digits and the year four, so
    // that a person may type "1.6.2026" or "01.06.2026" alike.
    const QString format = typingFormat();
    QString pattern;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format[i];
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        if (c == u'd' && run <= 2)
            pattern += QStringLiteral("(?<d>\\d{1,2})");
        else if (c == u'M' && run <= 2)
            pattern += QStringLiteral("(?<M>\\d{1,2})");
        else if (c == u'y' && run == 4)
            pattern += QStringLiteral("(?<y>\\d{4})");
        else if (c.isLetter() || c == u'\'')
            return {}; // month or day names, two-digit years, quoted text
        else
            pattern += QRegularExpression::escape(QString(run, c));
        i += run;
    }
    if (!pattern.contains(QStringLiteral("<d>")) || !pattern.contains(QStringLiteral("<M>")) ||
        !pattern.contains(QStringLiteral("<y>")))
        return {};
    return QStringLiteral("^") + pattern + QStringLiteral("$");
}

std::optional<QDate> DateBox::typedDate(const QString &text) const
{
    const QString pattern = typingPattern();
    if (pattern.isEmpty())
        return std::nullopt;
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(u"y").toInt(), match.captured(u"M").toInt(),
                     match.captured(u"d").toInt());
    if (!date.isValid() || date < minimumDate() || date > maximumDate())
        return std::nullopt;
    return date;
}

bool DateBox::canBecomeDate(const QString &text) const
{
    const QString pattern = typingPattern();
    if (pattern.isEmpty())
        return false;
    const QRegularExpressionMatch match =
        QRegularExpression(pattern).match(text, 0, QRegularExpression::PartialPreferCompleteMatch);
    return match.hasMatch() || match.hasPartialMatch();
}

void DateBox::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    const bool typing = !typingPattern().isEmpty() && text.size() == 1 &&
                        (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == 0;
    // A date is typed whole over a date marked whole (as the keyboard
    // leaves it on arriving) or from the start of the box; a digit typed
    // into one part of the date edits that part, as in any date picker.
    const QLineEdit *edit = lineEdit();
    const bool fresh = edit->selectedText() == edit->text() ||
                       (edit->cursorPosition() == 0 && !edit->hasSelectedText());
    if (typing && ((m_typed && (text[0].isDigit() || isSeparator(text[0]))) ||
                   (!m_typed && fresh && text[0].isDigit()))) {
        QChar c = text[0];
        if (isSeparator(c)) {
            // Whatever separator is typed stands for the format's own.
            const QString format = typingFormat();
            for (const QChar f : format) {
                if (!f.isLetter()) {
                    c = f;
                    break;
                }
            }
        }
        const QString next = m_typed.value_or(QString()) + c;
        if (canBecomeDate(next)) {
            m_typed = next;
            if (const auto date = typedDate(next))
                setDate(*date);
            showTyped();
        }
        event->accept();
        return;
    }
    if (m_typed && event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier) {
        m_typed->chop(1);
        if (const auto date = typedDate(*m_typed))
            setDate(*date);
        showTyped();
        event->accept();
        return;
    }
    endTyping();
    QDateEdit::keyPressEvent(event);
}

void DateBox::focusInEvent(QFocusEvent *event)
{
    QDateEdit::focusInEvent(event);
    // Arriving by the keyboard, the whole date is marked: typing replaces it.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
        event->reason() == Qt::ShortcutFocusReason)
        lineEdit()->selectAll();
}

void DateBox::focusOutEvent(QFocusEvent *event)
{
    endTyping();
    QDateEdit::focusOutEvent(event);
}

void DateBox::mousePressEvent(QMouseEvent *event)
{
    endTyping();
    QDateEdit::mousePressEvent(event);
}

bool DateBox::focusNextPrevChild(bool next)
{
    // A date picker's own Tab steps through the parts of the date, so that
    // leaving took a Tab per part after the cursor; an official typing a
    // form expects one Tab to reach the next field.
    endTyping();
    return QWidget::focusNextPrevChild(next);
}

void DateBox::showTyped()
{
    // The date picker's own text handling sees nothing of a date half typed:
    // it would read the half as a whole date.
    QLineEdit *edit = lineEdit();
    const QSignalBlocker blocker(edit);
    const QValidator *validator = edit->validator();
    edit->setValidator(nullptr);
    edit->setText(*m_typed);
    edit->setCursorPosition(static_cast<int>(m_typed->size()));
    edit->setValidator(validator);
}

void DateBox::endTyping()
{
    if (!m_typed)
        return;
    m_typed.reset();
    // A date left half typed is dropped: the box shows its value again.
    const QSignalBlocker blocker(lineEdit());
    lineEdit()->setText(textFromDateTime(dateTime()));
}

} // namespace karvio
