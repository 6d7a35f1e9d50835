#pragma once

#include <QHash>
#include <QPair>
#include <QTranslator>

// A translation held in a table of (context, English text) pairs, for tests of code that shows
// a translated text without the application's translation files.
class TableTranslator : public QTranslator {
public:
    using Key = QPair<QString, QString>;

    explicit TableTranslator(QHash<Key, QString> texts) : m_texts(std::move(texts)) {}

    bool isEmpty() const override { return m_texts.isEmpty(); }

    QString translate(const char* context, const char* sourceText, const char* = nullptr,
                      int = -1) const override
    {
        return m_texts.value(Key(QString::fromUtf8(context), QString::fromUtf8(sourceText)));
    }

private:
    QHash<Key, QString> m_texts;
};
