#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

class QUrl;

// Small text functions the screens, the imports and the reports share.
class StringUtils {
public:
    // Nothing left once white space and line breaks are trimmed from both ends.
    static bool isBlank(const QString& text);
    // White space and line breaks trimmed from both ends.
    static QString stringByStrippingWhitespace(const QString& text);
    // Leading spaces and tabs dropped; a leading line break stays, it ends an empty first line.
    static QString stringByTrimmingLeadingWhitespace(const QString& text);
    // The characters from index from up to, not including, index to; indexes outside the
    // text are brought to its ends.
    static QString substringFrom(const QString& text, qsizetype from, qsizetype to);
    static bool isNilOrEmpty(const std::optional<QString>& text);
    // Exact, case-sensitive; an empty other text is never contained.
    static bool contains(const QString& text, const QString& other);
    // The pieces between separators, empty ones included; an empty text gives no pieces.
    static QStringList splitOnChar(const QString& text, QChar separator);
    // Rich text for a label: the whole text an underlined link to the address, in the label's
    // link colour (blue in the light look, a light blue in the dark one).
    static QString hyperlinkFromString(const QString& text, const QUrl& url);
};
