#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

// Writes JSON text straight into a byte buffer. Saving a large inventory this way costs a
// fraction of building a QJsonObject tree first, and the save runs this part on the GUI thread.
class JsonText {
public:
    static void appendString(QByteArray& out, QStringView text);
    // A finite number as QJsonDocument writes it: whole values without a fraction part.
    static void appendNumber(QByteArray& out, double value);
    static void appendNull(QByteArray& out) { out += "null"; }
    static void appendBool(QByteArray& out, bool value) { out += value ? "true" : "false"; }
    // Any JSON value, compactly (for values carried unchanged).
    static void appendValue(QByteArray& out, const QJsonValue& value);
};
