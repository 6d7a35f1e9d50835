#include "BackupContents.h"

#include "platform/OwnFiles.h"
#include "platform/SafePath.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>

namespace {

// The files an archive's message names one by one; the others are counted.
constexpr qsizetype kNamedFiles = 5;

const QString kThumbnailSuffix = QStringLiteral("_t.jpg");

bool isDataFile(const QString& name)
{
    const QLatin1String dataFile(OwnFiles::DataFileName);
    return name == dataFile || (name.startsWith(dataFile) && name.at(dataFile.size()) == u'.');
}

// The files of one inventory's folder, and which of them its data files name.
class InventoryFolder {
public:
    explicit InventoryFolder(const QStringList& files)
    {
        for (const QString& file : files) {
            m_files.insert(file, false);
            m_byStem[file.left(file.lastIndexOf(u'.'))].append(file);
        }
    }

    // Every string of the data file that ends in a file's name names that file and its
    // thumbnail; a document's ID names the files named after it, whatever their extension.
    void takeNamedBy(const QJsonValue& value)
    {
        if (value.isString()) {
            const QString text = value.toString();
            const QString name = text.mid(text.lastIndexOf(u'/') + 1);
            if (name.isEmpty()) // an empty text names no file, nor a hidden one by its stem
                return;
            take(name);
            take(name + kThumbnailSuffix);
            take(name.left(name.lastIndexOf(u'.')) + kThumbnailSuffix);
            for (const QString& file : m_byStem.value(name))
                take(file);
        } else if (value.isArray()) {
            for (const QJsonValue& element : value.toArray())
                takeNamedBy(element);
        } else if (value.isObject()) {
            const QJsonObject object = value.toObject();
            for (auto it = object.constBegin(); it != object.constEnd(); ++it)
                takeNamedBy(it.value());
        }
    }
    void takeAll()
    {
        for (bool& taken : m_files)
            taken = true;
    }
    void take(const QString& name)
    {
        const auto found = m_files.find(name);
        if (found != m_files.end())
            *found = true;
    }
    void addTaken(const QString& prefix, QSet<QString>* chosen) const
    {
        for (auto it = m_files.cbegin(); it != m_files.cend(); ++it)
            if (it.value())
                chosen->insert(prefix + it.key());
    }
    QStringList dataFiles() const
    {
        QStringList names;
        for (auto it = m_files.cbegin(); it != m_files.cend(); ++it)
            if (isDataFile(it.key()))
                names.append(it.key());
        return names;
    }
    bool hasMainDataFile() const { return m_files.contains(QLatin1String(OwnFiles::DataFileName)); }

private:
    QHash<QString, bool> m_files;         // file name -> taken
    QHash<QString, QStringList> m_byStem; // name without its extension -> file names
};

} // namespace

QSet<QString> BackupContents::select(const QStringList& files,
                                     const ZipBackups::EntryReader& readEntry)
{
    // The files of each folder by their names in it, the top's under ""; files deeper down
    // belong to no inventory.
    QHash<QString, QStringList> folders;
    for (const QString& file : files) {
        const QStringList parts = file.split(u'/');
        if (parts.size() == 1)
            folders[QString()].append(file);
        else if (parts.size() == 2 && SafePath::isPlainName(parts.first()))
            folders[parts.first()].append(parts.last());
    }
    QSet<QString> chosen;
    for (const QString& file : folders.value(QString()))
        if (file == QLatin1String(OwnFiles::InventoryListFileName) ||
            (file.startsWith(QLatin1String(OwnFiles::VersionBackupPrefix)) &&
             file.endsWith(QLatin1String(".json"))))
            chosen.insert(file);
    for (auto folder = folders.cbegin(); folder != folders.cend(); ++folder) {
        InventoryFolder inventory(*folder);
        if (!inventory.hasMainDataFile())
            continue;
        const QString prefix = folder.key().isEmpty() ? QString() : folder.key() + u'/';
        for (const QString& dataFile : inventory.dataFiles()) {
            inventory.take(dataFile);
            const std::optional<QByteArray> bytes = readEntry(prefix + dataFile);
            QJsonParseError error{};
            const QJsonDocument document =
                bytes ? QJsonDocument::fromJson(*bytes, &error) : QJsonDocument();
            if (!document.isNull())
                inventory.takeNamedBy(document.object());
            else if (dataFile == QLatin1String(OwnFiles::DataFileName))
                inventory.takeAll();
        }
        inventory.addTaken(prefix, &chosen);
    }
    return chosen;
}

QString BackupContents::leftOutText(const QStringList& leftOut)
{
    if (leftOut.isEmpty())
        return {};
    const QLocale locale;
    QStringList named;
    for (const QString& file : leftOut.first(std::min(leftOut.size(), kNamedFiles)))
        named.append(locale.quoteString(file));
    const qsizetype more = leftOut.size() - named.size();
    if (more > 0)
        named.append(tr("%Ln more", nullptr, int(more)));
    return tr("%Ln file(s) of the archive that are no part of a backup were left out: %1.", nullptr,
              int(leftOut.size()))
        .arg(locale.createSeparatedList(named));
}
