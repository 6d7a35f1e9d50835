/*
 * Paints the snapshot editor's rows and sets up the field that edits a value in place. Each row's
 * data is fetched through the RowAt callback whenever it is needed, and painting, the open field
 * and the tooltip share layout(), so they agree on where name and value lie. createEditor()
 * remembers the field it makes, setEditorData() fills it and takes over the row's proposal flag,
 * and later flag changes recolour that same field.
 */
#include "QNCategoryLogCellView.h"

#include "ui/common/NamedColors.h"
#include "ui/common/QNTableTextField.h"
#include "util/QNCurrencyFormatter.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr int margin = 8;
constexpr int valueWidth = 140;
constexpr int namePixelSize = 13;
constexpr int valuePixelSize = 14;
// Room an open value field needs beside its text: its frame and inner margins.
constexpr int fieldPadding = 12;

QFont sized(QFont font, int pixelSize)
{
    font.setPixelSize(pixelSize);
    return font;
}

// Derived from the palette's text colour by opacity, so it follows light and dark themes.
QColor secondaryColor(const QPalette& palette)
{
    QColor color = palette.color(QPalette::Text);
    color.setAlphaF(0.55f);
    return color;
}

void drawText(QPainter& painter, const QRect& rect, const QString& text, int pixelSize,
              const QColor& color, Qt::Alignment alignment)
{
    // The font goes onto the painter before its metrics are read, so the text is cut to the width
    // it has at this size.
    QFont font = painter.font();
    font.setPixelSize(pixelSize);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, int(alignment | Qt::TextSingleLine),
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, rect.width()));
}

} // namespace

// An empty rowAt is allowed: each use tests it and treats the row as one without a record.
QNCategoryLogCellView::QNCategoryLogCellView(RowAt rowAt, QObject* parent)
    : AGRowDelegate(parent), m_rowAt(std::move(rowAt))
{
}

// The flag lasts until the next setEditorData(), which overwrites it with the row's own.
void QNCategoryLogCellView::setPrepulated(bool prePopulated)
{
    m_isPrePopulated = prePopulated;
    recolourValueLabel();
}

// Only an open field changes colour at once; painted rows pick up the new flag at their next
// paint.
void QNCategoryLogCellView::setAsAsset(bool asset)
{
    m_isAsset = asset;
    recolourValueLabel();
}

QNTableTextField* QNCategoryLogCellView::valueLabel() const
{
    return m_valueLabel;
}

QColor QNCategoryLogCellView::valueColor(bool prePopulated, bool asset)
{
    if (prePopulated)
        return QColor::fromRgbF(0.7f, 0.7f, 0.7f);
    return asset ? QColor::fromRgbF(1.0f, 0.67f, 0.0f) : QColor::fromRgbF(0.99f, 0.31f, 0.49f);
}

// Example for a cell 316 wide, 300 inside the margins: a text of 100 keeps the usual 140, while
// one of 250 asks for 262, is held to 200 and leaves the name 92 after the gap.
QNCategoryLogCellView::Layout QNCategoryLogCellView::layout(const QRect& cell, int valueTextWidth)
{
    const QRect inner = cell.adjusted(margin, 4, -margin, -4);
    // A large value widens its field so that it shows whole; the name keeps a third at least.
    const int width =
        std::max(valueWidth, std::min(valueTextWidth + fieldPadding, inner.width() * 2 / 3));
    // QRect::right() is the last pixel inside, so the edge is one further.
    const QRect value(inner.right() + 1 - width, inner.top(), width, inner.height());
    const QRect text(inner.left(), inner.top(), value.left() - margin - inner.left(),
                     inner.height());
    // In a row of 44 the inner height is 36: 21 for the name and the remaining 15 for the units.
    const int nameHeight = text.height() * 3 / 5;
    return {.categoryLabel = QRect(text.left(), text.top(), text.width(), nameHeight),
            .unitsLabel = QRect(text.left(), text.top() + nameHeight, text.width(),
                                text.height() - nameHeight),
            .valueLabel = value};
}

QString QNCategoryLogCellView::valueText(double value)
{
    return QNCurrencyFormatter(2, QNCurrencyFormatter::parenthesesFormat.toString())
        .stringFromNumber(value);
}

QString QNCategoryLogCellView::unitsText(qint32 units)
{
    // %Ln picks the plural form of the translation and writes the number in the locale's style.
    return tr("Total for %Ln unit(s)", nullptr, units);
}

QSize QNCategoryLogCellView::sizeHint(const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    return QSize(AGRowDelegate::sizeHint(option, index).width(), rowHeight);
}

QWidget* QNCategoryLogCellView::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                             const QModelIndex&) const
{
    auto* field = new QNTableTextField(parent);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A QPointer, so it turns null by itself when the field is destroyed. It must be set here,
    // before setEditorData() recolours through it.
    m_valueLabel = field;
    return field;
}

void QNCategoryLogCellView::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* field = qobject_cast<QNTableTextField*>(editor);
    if (!field)
        return;
    const EntryCategoryValue row = rowFor(index);
    field->setText(valueText(row.categoryValue));
    // Set before the recolouring, which reads this flag.
    m_isPrePopulated = row.prePopulated;
    recolourValueLabel();
}

void QNCategoryLogCellView::updateEditorGeometry(QWidget* editor,
                                                 const QStyleOptionViewItem& option,
                                                 const QModelIndex& index) const
{
    // The width comes from the row's value, not from what is typed in the field.
    editor->setGeometry(layout(option.rect, valueTextWidth(option.font, index)).valueLabel);
}

bool QNCategoryLogCellView::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                      const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (!event || event->type() != QEvent::ToolTip)
        return AGRowDelegate::helpEvent(event, view, option, index);
    // The whole name of a row whose name is cut short.
    const QString name = rowFor(index).categoryName;
    const QRect label = layout(option.rect, valueTextWidth(option.font, index)).categoryLabel;
    // Measured at the size the name is painted in, so the tip appears just when the name is cut;
    // otherwise a tip left from another row is hidden.
    if (QFontMetrics(sized(option.font, namePixelSize)).horizontalAdvance(name) > label.width())
        QToolTip::showText(event->globalPos(), name, view);
    else
        QToolTip::hideText();
    return true;
}

int QNCategoryLogCellView::valueTextWidth(const QFont& font, const QModelIndex& index) const
{
    return QFontMetrics(sized(font, valuePixelSize))
        .horizontalAdvance(valueText(rowFor(index).categoryValue));
}

void QNCategoryLogCellView::paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    const std::optional<EntryCategoryValue> row = m_rowAt ? m_rowAt(index) : std::nullopt;
    // Uses the painter's font, the one drawText() resizes, so the measured width is that of the
    // painted value.
    const Layout fields = layout(option.rect, valueTextWidth(painter->font(), index));
    const QPalette& palette = option.palette;
    painter->save();
    if (row) {
        drawText(*painter, fields.categoryLabel, row->categoryName, namePixelSize,
                 row->archivedItem ? NamedColors::named(QStringLiteral("AlertText"), palette)
                                   : secondaryColor(palette),
                 Qt::AlignLeft | Qt::AlignBottom);
        drawText(*painter, fields.unitsLabel, unitsText(row->numUnits), 10, secondaryColor(palette),
                 Qt::AlignLeft | Qt::AlignTop);
    }
    // A row without a record falls back to the defaults: value 0 and not a proposal, hence in the
    // asset or liability colour rather than grey.
    const EntryCategoryValue shown = row.value_or(EntryCategoryValue());
    drawText(*painter, fields.valueLabel, valueText(shown.categoryValue), valuePixelSize,
             valueColor(shown.prePopulated, m_isAsset), Qt::AlignRight | Qt::AlignVCenter);
    painter->restore();
}

EntryCategoryValue QNCategoryLogCellView::rowFor(const QModelIndex& index) const
{
    std::optional<EntryCategoryValue> row = m_rowAt ? m_rowAt(index) : std::nullopt;
    return row.value_or(EntryCategoryValue());
}

void QNCategoryLogCellView::recolourValueLabel() const
{
    if (!m_valueLabel)
        return;
    // Works on a copy of the field's palette, so its other colours stay as they are.
    QPalette palette = m_valueLabel->palette();
    palette.setColor(QPalette::Text, valueColor());
    m_valueLabel->setPalette(palette);
}
