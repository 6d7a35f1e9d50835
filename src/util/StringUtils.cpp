/*
 * Stateless text helpers over QString that return new values and leave their arguments unchanged,
 * so calls need no order.
 */
#include "StringUtils.h"

#include <QUrl>

#include <algorithm>

namespace {

bool isHorizontalSpace(QChar c)
{
    // A tab is a control character, not a space separator, so it needs its own test.
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

} // namespace

bool StringUtils::isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

QString StringUtils::stringByStrippingWhitespace(const QString& text)
{
    return text.trimmed();
}

QString StringUtils::stringByTrimmingLeadingWhitespace(const QString& text)
{
    const auto first = std::find_if_not(text.begin(), text.end(), isHorizontalSpace);
    return text.mid(first - text.begin());
}

QString StringUtils::substringFrom(const QString& text, qsizetype from, qsizetype to)
{
    from = std::clamp<qsizetype>(from, 0, text.size());
    // Bounded below by the clamped start, so a reversed range is empty: "abc" from 2 to 1 becomes
    // mid(2, 0).
    to = std::clamp<qsizetype>(to, from, text.size());
    return text.mid(from, to - from);
}

bool StringUtils::isNilOrEmpty(const std::optional<QString>& text)
{
    return !text || text->isEmpty();
}

bool StringUtils::contains(const QString& text, const QString& other)
{
    return !other.isEmpty() && text.contains(other);
}

QStringList StringUtils::splitOnChar(const QString& text, QChar separator)
{
    // Splitting an empty text would give one empty piece.
    if (text.isEmpty())
        return {};
    return text.split(separator, Qt::KeepEmptyParts);
}

QString StringUtils::hyperlinkFromString(const QString& text, const QUrl& url)
{
    // Both values go in with one arg call, so a %20 in the encoded address is not taken for a
    // place marker.
    return QStringLiteral("<a href=\"%1\" style=\"text-decoration:underline\">%2</a>")
        .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), text.toHtmlEscaped());
}
