/*
 * Stores secrets as key and text pairs inside one JSON object. Nothing is cached: read() parses
 * the file each time, and write() reads it again, merges the changes into the result and hands the
 * whole document to AtomicFileWriter. An absent store and an unreadable one are kept apart through
 * the present flag and the error text.
 */
#include "FileSecretStore.h"

#include "AtomicFileWriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace {

const QString kItems = QStringLiteral("items");
const QString kVersion = QStringLiteral("version");

// The context the texts are looked up in; a class lupdate can see, unlike a plain tr().
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(FileSecretStore)
};

} // namespace

FileSecretStore::FileSecretStore(QString path) : m_path(std::move(path)) {}

QString FileSecretStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/secrets.json");
}

SecretStore::Contents FileSecretStore::read() const
{
    Contents contents;
    const QFileInfo info(m_path);
    // exists() follows links and is false for a dangling one, so the link test makes that count as
    // a present store that cannot be read, not as an absent one.
    if (!info.exists() && !info.isSymLink())
        return contents;
    contents.present = true;
    QFile file(m_path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        contents.error = Messages::tr("\"%1\" cannot be read: %2").arg(m_path, file.errorString());
        return contents;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    // A syntax error yields a null document, which fails the same test as a wrong layout.
    if (!document.isObject() || !document.object().value(kItems).isObject()) {
        contents.error = Messages::tr("\"%1\" is damaged.").arg(m_path);
        return contents;
    }
    const QJsonObject items = document.object().value(kItems).toObject();
    for (auto it = items.begin(); it != items.end(); ++it) {
        const QString value = it.value().toString();
        // toString() gives an empty text for a value that is not a string, so such entries are
        // skipped too.
        if (!value.isEmpty())
            contents.items.insert(it.key(), value);
    }
    return contents;
}

QString FileSecretStore::write(const QHash<QString, QString>& changes)
{
    // A store that cannot be read is replaced: what it held is lost already.
    const Contents current = read();
    QHash<QString, QString> items = current.items;
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        // An empty text means removal: {a: 1, b: 2} changed by {a: empty, c: 3} becomes {b: 2, c:
        // 3}.
        if (it.value().isEmpty())
            items.remove(it.key());
        else
            items.insert(it.key(), it.value());
    }
    // Removing from an absent store creates no file. A present store left without items is still
    // written, otherwise the removed ones would stay on disk.
    if (!current.present && items.isEmpty())
        return {};
    QJsonObject itemObject;
    for (auto it = items.begin(); it != items.end(); ++it)
        itemObject.insert(it.key(), it.value());
    const QJsonObject document{{kVersion, 1}, {kItems, itemObject}};
    return AtomicFileWriter::write(m_path, QJsonDocument(document).toJson(),
                                   QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
