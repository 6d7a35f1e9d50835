#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonValue>
#include <QString>

#include <cstring>

// Writes JSON text straight into a byte buffer. Saving a large inventory this way costs a
// fraction of building a QJsonObject tree first, and the save runs this part on the GUI thread.
// The text goes through a cursor over room made ahead in the buffer, so that a byte costs a store
// and not a call; the buffer holds exactly the text written once the writer goes.
class JsonText {
public:
    // Appends to out, which only this writer may change while it lives.
    explicit JsonText(QByteArray& out);
    ~JsonText();
    JsonText(const JsonText&) = delete;
    JsonText& operator=(const JsonText&) = delete;

    void append(char c)
    {
        makeRoom(1);
        *m_at++ = c;
    }
    void append(QByteArrayView bytes)
    {
        makeRoom(bytes.size());
        std::memcpy(m_at, bytes.data(), size_t(bytes.size()));
        m_at += bytes.size();
    }
    // A text in double quotes, as UTF-8, with the escapes that QJsonDocument writes.
    void appendString(QStringView text);
    // A finite number as QJsonDocument writes it: whole values without a fraction part.
    void appendNumber(double value);
    void appendInteger(qint64 value);
    void appendNull() { append("null"); }
    void appendBool(bool value) { append(value ? QByteArrayView("true") : "false"); }
    // Any JSON value, compactly (for values carried unchanged).
    void appendValue(const QJsonValue& value);

    static void appendValue(QByteArray& out, const QJsonValue& value)
    {
        JsonText(out).appendValue(value);
    }

private:
    void makeRoom(qsizetype bytes)
    {
        if (m_end - m_at < bytes)
            grow(bytes);
    }
    void grow(qsizetype bytes);
    void appendNumberOf(const QJsonValue& value);

    QByteArray& m_out;
    char* m_at;
    char* m_end;
};
