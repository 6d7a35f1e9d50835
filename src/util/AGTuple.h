#pragma once

#include <QString>

// A shown name and the record ID behind it, as the item lists of the editors keep them.
class AGTuple {
public:
    AGTuple() = default;
    AGTuple(QString v1, QString v2) : m_v1(std::move(v1)), m_v2(std::move(v2)) {}

    const QString& v1() const { return m_v1; }
    void setV1(QString v1) { m_v1 = std::move(v1); }
    const QString& v2() const { return m_v2; }
    void setV2(QString v2) { m_v2 = std::move(v2); }

private:
    QString m_v1;
    QString m_v2;
};
