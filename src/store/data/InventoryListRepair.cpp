/*
 * Rebuilds the inventory list from two sources: the folders on disk decide which inventories it
 * names besides the primary one, and what can still be read of the damaged text supplies their
 * order, their entries and the last file. repair() makes the list in memory first, then writes it
 * at once when no file is there, or moves the old file aside before writing. A failed move ends
 * the repair without a write. The list and a note come back in each case.
 */
#include "InventoryListRepair.h"

#include "DocumentsInventories.h"
#include "FileModelStore.h"
#include "SBFileInfo.h"
#include "SBFilesModel.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

struct Messages {
    Q_DECLARE_TR_FUNCTIONS(InventoryListRepair)
};

// The entries a damaged list still holds whole, by ID: each flat object of its text that reads
// as JSON with a text "id". A list cut off, or with a value of the wrong kind, keeps most of
// them.
QHash<QString, std::shared_ptr<SBFileInfo>> entriesIn(const QString& text, QStringList* order)
{
    // No brace may stand inside a match, so the outer object is passed over and each entry is
    // found by itself: of a text cut off as [{"id":"a"},{"id":"b" only a is found. An entry with a
    // brace in one of its values is lost as well.
    static const QRegularExpression flatObject(QStringLiteral(R"(\{[^{}]*\})"));
    QHash<QString, std::shared_ptr<SBFileInfo>> entries;
    for (auto match = flatObject.globalMatch(text); match.hasNext();) {
        const QJsonDocument document = QJsonDocument::fromJson(match.next().captured().toUtf8());
        const QJsonValue id = document.object().value(QStringLiteral("id"));
        // The first entry of an ID wins; a later one would replace it in the hash and put the ID
        // into the order twice.
        if (!document.isObject() || !id.isString() || entries.contains(id.toString()))
            continue;
        entries.insert(id.toString(), SBFileInfo::fromJson(document.object()));
        order->append(id.toString());
    }
    return entries;
}

QString lastFileIn(const QString& text)
{
    static const QRegularExpression lastFile(
        QStringLiteral(R"re("last_file"\s*:\s*"([^"\\]*)")re"));
    return lastFile.match(text).captured(1);
}

// The primary inventory first, then the inventories on disk in the order the damaged list gave
// them, then those it did not name, by folder name.
std::shared_ptr<SBFilesModel> listOfFound(const QString& documentsFolder, const QByteArray& damaged)
{
    const QString text = QString::fromUtf8(damaged);
    QStringList order;
    const auto named = entriesIn(text, &order);
    const QStringList folders = DocumentsInventories::folders(documentsFolder);
    // With the order b, x, a and the folders a, b, c the IDs become 1, b, a, c: x is not on disk
    // and drops out, c was not named and comes last.
    QStringList ids{QStringLiteral("1")};
    for (const QString& id : std::as_const(order))
        if (folders.contains(id))
            ids.append(id);
    for (const QString& folder : folders)
        if (!ids.contains(folder))
            ids.append(folder);

    auto list = std::make_shared<SBFilesModel>();
    for (const QString& id : std::as_const(ids)) {
        // An ID the text did not name gives a null pointer here, and so a blank entry.
        auto entry = named.value(id) ? named.value(id)->copy() : std::make_shared<SBFileInfo>();
        entry->ID = id;
        if (entry->Name.isEmpty())
            entry->Name = id == QLatin1String("1")
                              ? SBFileInfo::defaultPrimaryName()
                              : Messages::tr("Inventory found in folder %1").arg(id);
        list->FileList.append(entry);
    }
    const QString lastFile = lastFileIn(text);
    // A last file that is missing from the text, or whose inventory was not found, gives way to
    // the primary one, so LastFile names an entry of this list.
    list->LastFile = ids.contains(lastFile) ? lastFile : QStringLiteral("1");
    return list;
}

QString namesOf(const SBFilesModel& list)
{
    QStringList names;
    for (const auto& entry : list.FileList)
        names.append(Messages::tr("\"%1\"").arg(entry->displayName()));
    return names.join(QStringLiteral(", "));
}

} // namespace

InventoryListRepair::Outcome InventoryListRepair::repair(const QString& documentsFolder,
                                                         const QString& path,
                                                         const QByteArray& damaged,
                                                         const QString& reason)
{
    Outcome outcome;
    outcome.list = listOfFound(documentsFolder, damaged);
    const QString found = namesOf(*outcome.list);
    const QString file = QDir::toNativeSeparators(path);
    if (!QFileInfo::exists(path)) {
        const QString error =
            FileModelStore::writeModel(*outcome.list, documentsFolder, &outcome.written);
        outcome.note = Messages::tr("The inventory list \"%1\" was missing. It was made anew "
                                    "from the inventories found: %2.")
                           .arg(file, found);
        if (!error.isNull())
            outcome.note += QLatin1Char(' ') + Messages::tr("It could not be saved: %1").arg(error);
        return outcome;
    }
    QString keepError;
    const QString kept = keptAside(path, &keepError);
    // Returning before writeModel() is what leaves the damaged file's bytes in place.
    if (kept.isEmpty()) {
        outcome.note = Messages::tr("The inventory list \"%1\" cannot be read (%2), nor kept "
                                    "aside (%3), so it is left as it is and not written over. "
                                    "Until it is mended, the inventories found are listed: %4.")
                           .arg(file, reason, keepError, found);
        return outcome;
    }
    // The old file has left the path by now. If this write fails, its bytes are still under the
    // kept name and the new list is still returned.
    const QString error =
        FileModelStore::writeModel(*outcome.list, documentsFolder, &outcome.written);
    outcome.note = Messages::tr("The inventory list \"%1\" cannot be read (%2). It was kept as "
                                "\"%3\", and the list was made anew from the inventories found: "
                                "%4.")
                       .arg(file, reason, QDir::toNativeSeparators(kept), found);
    if (!error.isNull())
        outcome.note +=
            QLatin1Char(' ') + Messages::tr("The new list could not be saved: %1").arg(error);
    return outcome;
}

// "<name>.unreadable-<yyyyMMdd-HHmmss>", never over an earlier one.
QString InventoryListRepair::keptAside(const QString& path, QString* error)
{
    const QString base = path + QStringLiteral(".unreadable-") +
                         Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = base;
    // exists() follows links and is false for one that leads nowhere, so links are asked about
    // separately. When the base name is taken, the next tried ends in -2, then -3.
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = base + QStringLiteral("-%1").arg(n);
    QFile file(path);
    // rename() refuses a target that exists, so a file made since the loop looked is not written
    // over either.
    if (!file.rename(target)) {
        *error = file.errorString();
        return {};
    }
    return target;
}
