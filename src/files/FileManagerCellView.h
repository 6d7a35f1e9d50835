#pragma once

#include <QColor>
#include <QString>

class QPainter;
class QPalette;
class QRect;
class SBFileInfo;

// A row of the inventory list: the name, the ID below it (hidden for the primary inventory),
// the notes, and a box at the left edge that marks the open inventory.
struct FileManagerCellView {
    static constexpr int rowHeight = 80;

    QString Name;
    QString ID;
    bool idShown = true;
    QString fileNotes;
    QColor nameColor;
    QColor notesColor;
    QColor activeBox; // clear for every inventory but the open one

    // The row of an entry; the open one is drawn in the highlight colour.
    static FileManagerCellView forEntry(const SBFileInfo& entry, const QString& openID,
                                        const QPalette& palette);
    static QString primaryNote();

    void paint(QPainter* painter, const QRect& rect) const;
};
