/*
 * Forwards to TextFold; containsFolded() folds the search here and passes the text as it came.
 */
#include "SearchFolding.h"

#include "util/TextFold.h"

QString SearchFolding::folded(const QString& text)
{
    return TextFold::folded(text);
}

bool SearchFolding::containsFolded(const QString& text, const QString& search)
{
    return TextFold::containsFolded(text, TextFold::folded(search));
}
