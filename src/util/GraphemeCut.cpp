/*
 * Walks the grapheme boundaries of a text, either to count its characters or to find where to cut
 * it.
 */
#include "GraphemeCut.h"

#include <QTextBoundaryFinder>

qsizetype GraphemeCut::count(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype characters = 0;
    // Past the end the finder answers -1, which ends the loop; an empty text counts 0.
    while (finder.toNextBoundary() > 0)
        ++characters;
    return characters;
}

QString GraphemeCut::left(const QString& text, qsizetype count)
{
    if (count <= 0)
        return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (qsizetype taken = 0; taken < count; ++taken) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            return text;
        end = next;
    }
    return text.left(end);
}
