/*
 * Lays out, paints and edits a table cell made of a picture on the left, a name in the middle and
 * a button on the right. The three static rectangle functions are the one source of the layout:
 * painting, the editor's place and the thumbnail's place come from them, so a change there moves
 * them together. The button is only painted, not a widget, and the name's editor is created on
 * demand and reports to the handler given at construction.
 */
#include "BulkCellView.h"

#include "BulkImportModel.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

constexpr int margin = 6;
constexpr int gap = 10;
constexpr QSize buttonSize{28, 24};
constexpr int fieldHeight = 24;

} // namespace

BulkCellView::BulkCellView(QObject* owner, QNTableTextField::EditHandler handler, QObject* parent)
    : AGRowDelegate(parent), m_owner(owner), m_handler(std::move(handler))
{
}

QRect BulkCellView::imageRect(const QRect& cell)
{
    // The 1 makes up for QRect's center rounding down at even heights: in a row from 0 to 51 the
    // center is 25, so the picture starts at 25 - 20 + 1 = 6 and ends at 45, with 6 pixels free on
    // both sides.
    return QRect(QPoint(cell.left() + margin, cell.center().y() - imageSize.height() / 2 + 1),
                 imageSize);
}

QRect BulkCellView::pickerButtonRect(const QRect& cell)
{
    // QRect's right() is the last pixel inside, hence the 1: in a cell from 0 to 299 the button
    // covers 266 to 293 and leaves the margin of 6.
    return QRect(QPoint(cell.right() - margin - buttonSize.width() + 1,
                        cell.center().y() - buttonSize.height() / 2 + 1),
                 buttonSize);
}

QRect BulkCellView::nameRect(const QRect& cell)
{
    // The name takes what the other two leave: in a cell 300 wide it runs from 96 to 259, 164
    // pixels. Fixed parts use up 136, so a narrower cell leaves the name no room.
    const int left = imageRect(cell).right() + 1 + gap;
    const int right = pickerButtonRect(cell).left() - margin;
    return QRect(left, cell.center().y() - fieldHeight / 2 + 1, right - left, fieldHeight);
}

QRect BulkCellView::thumbnailRect(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return imageRect(option.rect);
}

QSize BulkCellView::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QSize(AGRowDelegate::sizeHint(option, index).width(), rowHeight);
}

QWidget* BulkCellView::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const
{
    auto* mapTo = new QNTableTextField(parent);
    mapTo->setPlaceholderText(index.data(BulkImportModel::PlaceholderRole).toString());
    // The owner is held by a QPointer, so an editor made after its end gets null instead of a
    // dangling pointer.
    mapTo->setEditDelegate(m_owner, m_handler);
    return mapTo;
}

void BulkCellView::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* mapTo = qobject_cast<QNTableTextField*>(editor))
        mapTo->setText(index.data(Qt::EditRole).toString());
}

void BulkCellView::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex&) const
{
    // Covers the name's place alone, so that the picture and the button stay visible during
    // editing.
    editor->setGeometry(nameRect(option.rect));
}

void BulkCellView::paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    painter->save();
    const QImage picture = index.data(Qt::DecorationRole).value<QImage>();
    if (!picture.isNull()) {
        const QRect place = imageRect(option.rect);
        const QSize fitted = picture.size().scaled(place.size(), Qt::KeepAspectRatio);
        // Fitted to the place but not enlarged: 400 × 400 is drawn at 40 × 40, while 20 × 10 keeps
        // its own size and is centered.
        QRect target(QPoint(), fitted.boundedTo(picture.size()));
        target.moveCenter(place.center());
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(target, picture);
    }

    const QString name = index.data(Qt::DisplayRole).toString();
    const QPalette& palette = option.palette;
    painter->setPen(name.isEmpty() ? palette.color(QPalette::PlaceholderText)
                                   : palette.color(QPalette::Text));
    const QString shown =
        name.isEmpty() ? index.data(BulkImportModel::PlaceholderRole).toString() : name;
    const QRect text = nameRect(option.rect).adjusted(4, 0, -4, 0);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(shown, Qt::ElideRight, text.width()));

    QStyleOptionButton button;
    button.rect = pickerButtonRect(option.rect);
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    button.text = QStringLiteral("…");
    button.palette = palette;
    // Without a widget in the option, the application's style draws the button.
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
    painter->restore();
}
