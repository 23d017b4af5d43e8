/*
 * Draws list cells from text laid out once into QStaticText and kept in a cache keyed by the text,
 * so that repainting many rows does not shape the same strings again. paint() and the tool-tip
 * handling both go through shownText(), which compares the laid-out width with the room and elides
 * on the right when the text does not fit. The cache belongs to one font and empties when a cell
 * asks for another font or when it reaches its size limit. A cut text shows in full as a tool tip
 * unless the model gives a tool tip of its own.
 */
#include "ui/main/listcelldelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace karvio {

namespace {

// Enough for every distinct text of a full match on a few lists; past it the
// cache starts again rather than grow without end.
constexpr qsizetype CacheLimit = 8192;

// The same margin is taken off both sides, both for painting and for deciding whether a tool tip
// is needed.
int textMargin(const QStyleOptionViewItem &option)
{
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
}

} // namespace

ListCellDelegate::ListCellDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

// Widths were measured in the old font, so every cached layout is dropped when the font changes.
void ListCellDelegate::useFont(const QFont &font) const
{
    if (font == m_font)
        return;
    m_font = font;
    m_cache.clear();
}

const ListCellDelegate::Laid &ListCellDelegate::laidOut(const QString &text) const
{
    if (const auto it = m_cache.constFind(text); it != m_cache.cend())
        return *it;
    // At the limit the whole cache starts again, rather than dropping only old entries.
    if (m_cache.size() >= CacheLimit)
        m_cache.clear();
    Laid laid;
    laid.text.setTextFormat(Qt::PlainText); // a name is never markup
    laid.text.setText(text);
    laid.text.prepare(QTransform(), m_font);
    laid.width = laid.text.size().width();
    return *m_cache.insert(text, laid);
}

// Measures the full text by its cached layout. Only a text wider than the room is elided, and the
// elided text is then laid out under its own key when painted.
QString ListCellDelegate::shownText(const QString &text, const QFont &font, int width) const
{
    useFont(font);
    if (text.isEmpty() || laidOut(text).width <= width)
        return text;
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
}

// Cells whose model gives a tool tip keep the default handling. Otherwise a tip shows only when
// the text is cut; in every other case, any open tip is hidden and the event still counts as
// handled.
bool ListCellDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                 const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::ToolTip && index.isValid() &&
        !index.data(Qt::ToolTipRole).isValid()) {
        const QString text = index.data(Qt::DisplayRole).toString();
        const int margin = textMargin(option);
        const int width = option.rect.width() - 2 * margin;
        if (!text.isEmpty() && shownText(text, option.font, width) != text) {
            QToolTip::showText(event->globalPos(), text, view, option.rect);
            return true;
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

void ListCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    // Disabled cells take the disabled colours, and cells in an inactive window take the inactive
    // ones, matching the highlight the style would draw.
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Normal
                                                                               : QPalette::Inactive;
    if (selected)
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));

    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return;
    const int margin = textMargin(option);
    const QRect area = option.rect.adjusted(margin, 0, -margin, 0);
    if (area.width() <= 0)
        return;

    const QString shown = shownText(text, option.font, area.width());
    const Laid &laid = laidOut(shown);
    const QVariant alignmentData = index.data(Qt::TextAlignmentRole);
    const Qt::Alignment alignment = alignmentData.isValid()
                                        ? alignmentData.value<Qt::Alignment>()
                                        : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QFontMetrics metrics(m_font);
    qreal x = area.left();
    if (alignment & Qt::AlignRight)
        x = area.right() + 1 - laid.width;
    else if (alignment & Qt::AlignHCenter)
        x = area.left() + (area.width() - laid.width) / 2;
    // Centred vertically by the font's height, not by the height of the laid-out text.
    const qreal y = area.top() + (area.height() - metrics.height()) / 2.0;

    painter->save();
    // Even an elided text can be wider than a very narrow cell, so drawing is kept inside the
    // cell.
    if (laid.width > area.width()) // not even the ellipsis fits
        painter->setClipRect(option.rect, Qt::IntersectClip);
    painter->setFont(m_font);
    painter->setPen(
        option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawStaticText(QPointF(x, y), laid.text);
    painter->restore();
}

} // namespace karvio
