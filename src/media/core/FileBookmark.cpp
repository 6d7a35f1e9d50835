/*
 * Turns a path into a small JSON record and back. Both directions ask stat() for the file's device
 * and inode: create() stores them beside the path, and resolve() returns that path only when a
 * fresh query gives the same pair.
 */
#include "FileBookmark.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>

namespace {

struct Identity {
    qint64 device = -1;
    qint64 inode = -1;
};

// Follows symbolic links, as opening the file would.
bool identityOf(const QString& path, Identity& identity)
{
    struct stat status {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    identity = {qint64(status.st_dev), qint64(status.st_ino)};
    return true;
}

} // namespace

QByteArray FileBookmark::create(const QString& path)
{
    // Made absolute so that a later change of working directory does not matter.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    Identity identity;
    if (!identityOf(absolute, identity))
        return {};
    const QJsonObject bookmark{{QStringLiteral("path"), absolute},
                               {QStringLiteral("device"), identity.device},
                               {QStringLiteral("inode"), identity.inode}};
    return QJsonDocument(bookmark).toJson(QJsonDocument::Compact);
}

QString FileBookmark::resolve(const QByteArray& bookmark)
{
    // Data that does not parse gives an empty object, whose missing values fail the type tests
    // below. isDouble() holds for whole numbers too; toInteger() then keeps inodes above 2^53
    // exact, where a double would round.
    const QJsonObject object = QJsonDocument::fromJson(bookmark).object();
    const QJsonValue path = object.value(QStringLiteral("path"));
    const QJsonValue device = object.value(QStringLiteral("device"));
    const QJsonValue inode = object.value(QStringLiteral("inode"));
    if (!path.isString() || !device.isDouble() || !inode.isDouble())
        return {};
    Identity identity;
    if (!identityOf(path.toString(), identity) || identity.device != device.toInteger() ||
        identity.inode != inode.toInteger())
        return {};
    return path.toString();
}
