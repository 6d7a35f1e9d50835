/*
 * Saves a list of entries and new folders as compact JSON inside a staging folder, and reads it
 * back. write() and read() both find the file through pathIn(), and encode() and decode() have to
 * agree on the keys. Reading is strict: one bad name or size discards the whole journal, so a
 * caller never gets a list cut short by a bad entry.
 */
#include "MoveJournal.h"

#include "platform/AtomicFileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kVersion = 1;
// Sizes are written as JSON numbers; beyond this they would lose digits.
constexpr double kLargestExactSize = 9007199254740992.0;

// A name the unpacking would have made: relative, without "." or ".." parts, so that nothing
// read from the journal reaches outside the destination or the staging folder.
bool isPlainRelative(const QString& name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return false;
    // split() keeps empty parts, so "/a", "a//b" and "a/" each yield one and are refused, which
    // also shuts out paths that start at the root.
    const QStringList parts = name.split(QLatin1Char('/'));
    return std::none_of(parts.begin(), parts.end(), [](const QString& part) {
        return part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..");
    });
}

QJsonObject encode(const MoveJournal::Entry& entry)
{
    QJsonObject object{{QStringLiteral("name"), entry.name}};
    // Folders carry no size, and a flag that is false is left out; decode() reads a missing flag
    // as false.
    if (entry.folder)
        object.insert(QStringLiteral("folder"), true);
    else
        object.insert(QStringLiteral("size"), double(entry.size));
    if (entry.replaces)
        object.insert(QStringLiteral("replaces"), true);
    return object;
}

std::optional<MoveJournal::Entry> decode(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    const QJsonValue name = object.value(QLatin1String("name"));
    const QJsonValue size = object.value(QLatin1String("size"));
    MoveJournal::Entry entry;
    entry.folder = object.value(QLatin1String("folder")).toBool();
    entry.replaces = object.value(QLatin1String("replaces")).toBool();
    if (!name.isString() || !isPlainRelative(name.toString()))
        return std::nullopt;
    entry.name = name.toString();
    if (!entry.folder) {
        // A missing or non-numeric size becomes -1 and fails the next test, as does a fraction
        // such as 1.5, so the conversion to quint64 loses nothing.
        const double bytes = size.toDouble(-1);
        if (bytes < 0 || bytes != std::floor(bytes) || bytes > kLargestExactSize)
            return std::nullopt;
        entry.size = quint64(bytes);
    }
    return entry;
}

} // namespace

QString MoveJournal::pathIn(const QString& stagingFolder)
{
    return stagingFolder + QLatin1Char('/') + QLatin1String(FileName);
}

QString MoveJournal::write(const QString& stagingFolder) const
{
    QJsonArray list;
    for (const Entry& entry : entries)
        list.append(encode(entry));
    const QJsonObject root{{QStringLiteral("version"), kVersion},
                           {QStringLiteral("entries"), list},
                           {QStringLiteral("newFolders"), QJsonArray::fromStringList(newFolders)}};
    return AtomicFileWriter::write(pathIn(stagingFolder),
                                   QJsonDocument(root).toJson(QJsonDocument::Compact),
                                   QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

std::optional<MoveJournal> MoveJournal::read(const QString& stagingFolder, bool* present)
{
    QFile file(pathIn(stagingFolder));
    *present = QFileInfo(file).isFile();
    // *present tells the empty results apart: false when there is no journal, true when one is
    // there but cannot be opened or understood.
    if (!*present || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    // Damaged JSON gives an empty object, whose version reads as 0, so it is turned away here too.
    if (root.value(QLatin1String("version")).toInt() != kVersion)
        return std::nullopt;
    MoveJournal journal;
    for (const QJsonValue& value : root.value(QLatin1String("entries")).toArray()) {
        const std::optional<Entry> entry = decode(value);
        if (!entry)
            return std::nullopt;
        journal.entries.append(*entry);
    }
    // A value that is not text turns into an empty string, which isPlainRelative() refuses.
    for (const QJsonValue& folder : root.value(QLatin1String("newFolders")).toArray()) {
        if (!isPlainRelative(folder.toString()))
            return std::nullopt;
        journal.newFolders.append(folder.toString());
    }
    return journal;
}
