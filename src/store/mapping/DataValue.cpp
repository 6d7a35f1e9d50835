/*
 * Rebuilds a tape value as the QJsonValue that the Qt reader would give, going down into arrays
 * and objects recursively.
 */
#include "DataValue.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

QJsonValue DataValue::toJsonValue() const
{
    switch (kind()) {
    case 't':
    case 'f':
        return toBool();
    case 'l':
        return qint64(m_tape[m_at + 1]);
    case 'u':
        // The parser uses this kind for integers past qint64, which Qt JSON holds as doubles.
        return toDouble();
    case 'd': {
        // The Qt reader keeps a whole number as an integer.
        const double d = toDouble();
        constexpr double limit = 9223372036854775808.0; // 2^63
        // 2^63 itself is excluded, since casting it to qint64 is undefined; 3.0 becomes the
        // integer 3, while 0.5 stays a double.
        if (d == std::trunc(d) && d >= -limit && d < limit)
            return qint64(d);
        return d;
    }
    case '"':
        return toString();
    case '[': {
        QJsonArray array;
        forEachElement([&](const DataValue& element) { array.append(element.toJsonValue()); });
        return array;
    }
    case '{': {
        QJsonObject object;
        forEachMember([&](QByteArrayView key, const DataValue& value) {
            object.insert(QString::fromUtf8(key.data(), key.size()), value.toJsonValue());
        });
        return object;
    }
    default:
        return QJsonValue(QJsonValue::Null);
    }
}
