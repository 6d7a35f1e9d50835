#include "SearchFolding.h"

QString SearchFolding::folded(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString kept;
    kept.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            kept.append(c);
    }
    return kept.toCaseFolded();
}

bool SearchFolding::containsFolded(const QString& text, const QString& search)
{
    return folded(text).contains(folded(search));
}
