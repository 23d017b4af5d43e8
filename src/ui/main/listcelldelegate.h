// ListCellDelegate: paints the cells of the read-only result lists. A list
// shows the same few hundred short texts again and again (hit counts,
// totals, clubs, classes), so each text is laid out once and drawn from a
// cache afterwards; a text wider than its column ends in an ellipsis, and its
// tooltip shows it whole.
#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

namespace karvio {

class ListCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ListCellDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    // The text as drawn in a cell this many pixels wide (for tests).
    QString shownText(const QString &text, const QFont &font, int width) const;

    // A cell whose text is cut shows the whole text as its tooltip.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

private:
    struct Laid {
        QStaticText text;
        qreal width = 0;
    };
    const Laid &laidOut(const QString &text) const;
    void useFont(const QFont &font) const;

    mutable QFont m_font;
    mutable QHash<QString, Laid> m_cache;
};

} // namespace karvio
