#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// One content line of a vCard, [group "."] name *(";" parameter) ":" value, as views into the
// line's bytes. The parameters are those of vCard 2.1 (bare words such as "CELL" or
// "QUOTED-PRINTABLE") as well as of RFC 2426 and RFC 6350 ("TYPE=CELL", quoted values).
class VCardProperty {
public:
    // The line's property; none for a line that is no property. A colon inside a quoted
    // parameter value does not end the parameters.
    static std::optional<VCardProperty> of(QByteArrayView line);

    // Whether the name, group left out, is that upper-case one; names are compared caseless.
    // Inline, as a reader asks it of every line several times.
    bool is(QByteArrayView upperName) const
    {
        if (m_name.size() != upperName.size())
            return false;
        for (qsizetype i = 0; i < m_name.size(); ++i) {
            const char c = m_name.at(i);
            if ((c >= 'a' && c <= 'z' ? char(c - 32) : c) != upperName.at(i))
                return false;
        }
        return true;
    }
    QByteArrayView value() const { return m_value; }
    bool isQuotedPrintable() const { return m_encoding == Encoding::QuotedPrintable; }
    // Base64 as vCard 2.1 ("BASE64") and RFC 2426 ("ENCODING=b") mark it.
    bool isBase64() const { return m_encoding == Encoding::Base64; }
    // Whether the value's bytes are its text in UTF-8, as most writers give it: no
    // quoted-printable, and no CHARSET other than UTF-8 or its ASCII part.
    bool isUtf8() const;
    // The value as text: a quoted-printable one decoded, with its line breaks as LF, and the
    // bytes read in the value's CHARSET. UTF-8 where none is given or it is not known.
    QString text() const;

private:
    enum class Encoding { None, QuotedPrintable, Base64 };

    void readParameters();
    void readParameter(QByteArrayView parameter);

    QByteArrayView m_name;
    QByteArrayView m_parameters;
    QByteArrayView m_value;
    Encoding m_encoding = Encoding::None;
    QByteArrayView m_charset;
};
