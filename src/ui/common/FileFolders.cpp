/*
 * Keeps one settings key per dialog kind and works out from it where the dialog starts and what it
 * filters. infoOf() is the table behind the three public methods: remember() writes a folder under
 * the kind's key, startFolder() reads it back, and filter() builds on the kind's pattern. Whether
 * a kind picks files or a folder is decided apart from that table, in isFolderKind().
 */
#include "FileFolders.h"

#include "platform/UserDefaults.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace {

struct KindInfo {
    const char* key;
    const char* files; // null for folders and for files of any type
};

// QT_TRANSLATE_NOOP only marks the text for translation; filter() translates it later through
// tr(), whose context has to be the same "FileFolders" for the lookup to succeed.
KindInfo infoOf(FileFolders::Kind kind)
{
    switch (kind) {
    case FileFolders::Kind::Pdf:
        return {"lastPDFFolder", QT_TRANSLATE_NOOP("FileFolders", "PDF files (*.pdf)")};
    case FileFolders::Kind::Csv:
        return {"lastCSVFolder", QT_TRANSLATE_NOOP("FileFolders", "CSV files (*.csv)")};
    case FileFolders::Kind::Json:
        return {"lastJSONFolder", QT_TRANSLATE_NOOP("FileFolders", "JSON files (*.json)")};
    case FileFolders::Kind::Backup:
        return {"lastBackupFolder", QT_TRANSLATE_NOOP("FileFolders", "Zip archives (*.zip)")};
    case FileFolders::Kind::VCard:
        return {"lastVCardFolder", QT_TRANSLATE_NOOP("FileFolders", "vCard files (*.vcf *.vcard)")};
    case FileFolders::Kind::Image:
        return {"lastImageFolder",
                QT_TRANSLATE_NOOP("FileFolders",
                                  "Images (*.png *.jpg *.jpeg *.gif *.bmp *.tif *.tiff *.webp)")};
    case FileFolders::Kind::Document:
        return {"lastDocumentFolder", nullptr};
    case FileFolders::Kind::ImportFolder:
        return {"lastImportFolder", nullptr};
    case FileFolders::Kind::ExportFolder:
        return {"lastExportFolder", nullptr};
    case FileFolders::Kind::DownloadFolder:
        return {"lastDownloadFolder", nullptr};
    case FileFolders::Kind::CloudFolder:
        return {"lastCloudFolder", nullptr};
    }
    return {"lastDocumentFolder", nullptr};
}

// A new folder kind has to be listed here too, or remember() would store its parent and filter()
// would give it a file filter.
bool isFolderKind(FileFolders::Kind kind)
{
    return kind == FileFolders::Kind::ImportFolder || kind == FileFolders::Kind::ExportFolder ||
           kind == FileFolders::Kind::DownloadFolder || kind == FileFolders::Kind::CloudFolder;
}

} // namespace

QString FileFolders::startFolder(Kind kind)
{
    const QString last = UserDefaults::stringForKey(QLatin1String(infoOf(kind).key));
    // A folder since removed or renamed would leave the dialog in an arbitrary place.
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void FileFolders::remember(Kind kind, const QString& chosenPath)
{
    // A cancelled file dialog gives an empty path; the folder kept before then stays.
    if (chosenPath.isEmpty())
        return;
    const QFileInfo chosen(chosenPath);
    // The file /data/exports/a.csv and the folder /data/exports both keep /data/exports;
    // absolutePath() on the folder would give /data.
    const QString folder = isFolderKind(kind) ? chosen.absoluteFilePath() : chosen.absolutePath();
    UserDefaults::setValue(QLatin1String(infoOf(kind).key), folder);
}

QString FileFolders::filter(Kind kind)
{
    if (isFolderKind(kind))
        return {};
    const QString all = tr("All files (*)");
    const char* files = infoOf(kind).files;
    // Pdf gives "PDF files (*.pdf);;All files (*)", with ";;" between a dialog's filters; Document
    // has no pattern and gives "All files (*)" alone.
    return files ? tr(files) + QStringLiteral(";;") + all : all;
}
