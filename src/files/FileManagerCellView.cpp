/*
 * Turns one inventory entry into a ready-to-draw row and paints it. forEntry settles the texts and
 * colours from the entry, the open inventory's ID and the palette; paint then only lays these
 * values out, without looking at the entry again. A change of the open inventory or of the palette
 * therefore shows only in a view built anew by forEntry.
 */
#include "FileManagerCellView.h"

#include "store/data/SBFileInfo.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

namespace {

constexpr int kBoxWidth = 6;
constexpr int kMargin = 12;

} // namespace

QString FileManagerCellView::primaryNote()
{
    return QCoreApplication::translate(
        "FileManagerCellView",
        "Primary inventory file. If you don't need to manage inventories of other people you "
        "don't need to create other inventory files.");
}

FileManagerCellView FileManagerCellView::forEntry(const SBFileInfo& entry, const QString& openID,
                                                  const QPalette& palette)
{
    FileManagerCellView cell;
    cell.Name = entry.displayName();
    // ID "1" marks the primary inventory: its ID is left out and a fixed note takes the place of
    // its own Notes.
    const bool primary = entry.ID == QLatin1String("1");
    cell.idShown = !primary;
    cell.ID = primary ? QString() : entry.ID;
    cell.fileNotes = primary ? primaryNote() : entry.Notes;
    if (entry.ID == openID) {
        const QColor accent = palette.color(QPalette::Highlight);
        cell.nameColor = accent;
        cell.notesColor = accent;
        cell.activeBox = accent;
    } else {
        cell.nameColor = palette.color(QPalette::Text);
        cell.notesColor = palette.color(QPalette::PlaceholderText);
        // Transparent rather than unset, so that paint can fill the box for every row alike.
        cell.activeBox = Qt::transparent;
    }
    return cell;
}

void FileManagerCellView::paint(QPainter* painter, const QRect& rect) const
{
    painter->save();
    // In a row 80 high the box starts 8 below the top and is 64 high.
    painter->fillRect(QRect(rect.left() + 2, rect.top() + 8, kBoxWidth, rect.height() - 16),
                      activeBox);
    // The text starts 18 from the left: 12 of margin plus 6 for the box.
    const QRect text = rect.adjusted(kMargin + kBoxWidth, 8, -kMargin, -8);
    QFont font = painter->font();
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    painter->setFont(bold);
    painter->setPen(nameColor);
    QRect line(text.left(), text.top(), text.width(), boldMetrics.height());
    painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                      boldMetrics.elidedText(Name, Qt::ElideRight, line.width()));
    QFont small = font;
    small.setPointSizeF(font.pointSizeF() * 0.85);
    const QFontMetrics smallMetrics(small);
    painter->setFont(small);
    line.translate(0, line.height() + 2);
    if (idShown) {
        painter->setPen(notesColor);
        line.setHeight(smallMetrics.height());
        painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter, ID);
        line.translate(0, line.height() + 2);
    }
    painter->setPen(notesColor);
    // The notes get the height left below the lines above, so a hidden ID gives them more room.
    const QRect notes(line.left(), line.top(), line.width(), text.bottom() - line.top());
    painter->drawText(notes, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, fileNotes);
    painter->restore();
}
