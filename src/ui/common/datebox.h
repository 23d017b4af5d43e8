// DateBox: a date picker that also takes a date typed whole, as a person
// writes it: "22.6.2026", "1.12.2026" or "01.06.2026" for the format d.M.yyyy,
// and likewise for any other all-numeric display format (d.M.yyyy where the
// display format shows month names). Digits and
// separators typed in a row replace the shown date; the date becomes the
// value as soon as the typed text is a whole valid date. The arrow keys and
// the calendar popup work as in any date picker; Tab and Shift+Tab leave the
// box at once, as they leave any other field.
#pragma once

#include <QDateEdit>
#include <QString>

#include <optional>

namespace karvio {

class DateBox : public QDateEdit
{
    Q_OBJECT

public:
    explicit DateBox(QWidget *parent = nullptr);

    // The date a text typed in the display format stands for, when it is
    // complete; nothing for a text that is only begun or is no date.
    std::optional<QDate> typedDate(const QString &text) const;
    // Whether more keystrokes can still turn the text into a date.
    bool canBecomeDate(const QString &text) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The all-numeric format dates are typed in: the display format, or
    // d.M.yyyy where that shows month or day names.
    QString typingFormat() const;
    // The pattern a whole typed date matches, built from the typing format;
    // empty for a format without a four-digit year, where typing stays Qt's own.
    QString typingPattern() const;
    void showTyped();
    void endTyping();

    // The keystrokes typed so far, while a date is being typed.
    std::optional<QString> m_typed;
};

} // namespace karvio
