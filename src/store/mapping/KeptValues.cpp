#include "KeptValues.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

const QByteArray* KeptValues::valueOf(qsizetype field) const
{
    for (const Value& value : values)
        if (value.field == field)
            return &value.text;
    return nullptr;
}

QJsonValue KeptValues::parse(QByteArrayView text)
{
    // The Qt reader takes a document of an array or an object only.
    QByteArray document;
    document.reserve(text.size() + 2);
    document.append('[').append(text).append(']');
    const QJsonArray array = QJsonDocument::fromJson(document).array();
    return array.size() == 1 ? array.at(0) : QJsonValue();
}

bool KeptValues::same(const std::shared_ptr<const KeptValues>& a,
                      const std::shared_ptr<const KeptValues>& b)
{
    if (a == b)
        return true;
    const bool aEmpty = !a || a->isEmpty();
    const bool bEmpty = !b || b->isEmpty();
    if (aEmpty || bEmpty)
        return aEmpty == bEmpty;
    return *a == *b;
}

size_t KeptValues::hash(const std::shared_ptr<const KeptValues>& kept)
{
    size_t h = 0;
    if (!kept)
        return h;
    for (const Value& value : kept->values)
        h ^= qHash(value.text) ^ qHash(value.field);
    for (const Member& member : kept->members)
        h ^= qHash(member.key) ^ qHash(member.text);
    return h;
}
