/*
 * Steps over grapheme boundaries until count are passed or the text ends, then cuts there.
 */
#include "GraphemeCut.h"

#include <QTextBoundaryFinder>

QString GraphemeCut::left(const QString& text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int taken = 0;
    while (taken < count && finder.toNextBoundary() != -1)
        ++taken;
    return taken < count ? text : text.left(finder.position());
}
