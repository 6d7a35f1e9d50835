// A CSV file imported as the import panel does: decoded, parsed, its columns mapped by their
// titles, its date pattern proposed, and its lines applied to a small inventory in a temporary
// home. What the import keeps must be saved whole: the data file it writes reads back to the
// same records.
#include "FuzzApp.h"

#include "exchange/core/CSVParseDelegate.h"
#include "exchange/core/CsvColumns.h"
#include "exchange/core/CsvDatePattern.h"
#include "exchange/core/CsvParser.h"
#include "exchange/core/CsvText.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

// A folder of pictures that "Image name" and relative photo paths point into, outside the home.
const QTemporaryDir& imageFolder()
{
    static QTemporaryDir folder;
    static const bool made = [] {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QFile receipt(folder.filePath(QStringLiteral("receipt.pdf")));
        return image.save(folder.filePath(QStringLiteral("photo.png"))) &&
               receipt.open(QIODevice::WriteOnly) && receipt.write("%PDF-1.4\n") > 0;
    }();
    if (!made)
        FuzzApp::fail(QStringLiteral("cannot make the image folder"));
    return folder;
}

QNData::CsvImportPictures pictures()
{
    return {[](const QString& path) { return path.endsWith(QStringLiteral(".png")); },
            [](const QString& path, const QSize& size) {
                return QImage(path).scaled(size, Qt::KeepAspectRatio);
            }};
}

// The panel's mapping: each title that names a field maps to it, any other to nothing.
QStringList mappingOf(const QStringList& titles)
{
    QStringList mapping;
    for (const QString& title : titles)
        mapping << (QNData::shared()->sbColumns.contains(title) ? title : QString());
    return mapping;
}

void import(const QList<QStringList>& lines)
{
    QStringList titles;
    for (const QString& title : lines.value(0))
        titles << title.trimmed();
    const QStringList mapping = mappingOf(titles);
    const QString pattern = CsvDatePattern::propose(
        lines, CsvColumns(mapping).positionsOf({QStringLiteral("Purchase date")}),
        {QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd.MM.yyyy"), QStringLiteral("M/d/yyyy")});
    const QNData::CsvImportResult result = QNData::shared()->importFromCSV(
        lines, titles, mapping, imageFolder().path(), pattern, false, pictures());
    if (!result.message.isNull())
        return;
    QFile file(QNData::shared()->dataFilePath());
    if (!file.open(QIODevice::ReadOnly))
        FuzzApp::fail(QStringLiteral("the import reported success but saved no data file"));
    QString error;
    const auto saved = QNP_Model::fromData(file.readAll(), &error);
    if (!saved)
        FuzzApp::fail(QStringLiteral("the saved data file does not read back: %1").arg(error));
    if (saved->toData(&error) != QNData::shared()->appData()->toData(&error))
        FuzzApp::fail(QStringLiteral("the saved data file differs from the imported records"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzApp::start(argc, argv, true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const TempInventory home;
    StoreFixture store;
    store.add(&QNP_Model::tags, QStringLiteral("TAG-1"), QStringLiteral("Garage"));
    store.add(&QNP_Model::rooms, QStringLiteral("ROOM-1"), QStringLiteral("Kitchen"));
    store.item(QStringLiteral("ITEM-1"), QStringLiteral("Lamp"));
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    CSVParseDelegate delegate;
    if (CsvParser::parse(CsvText::toUtf8(std::move(bytes)), delegate).isNull())
        import(delegate.takeLines());
    return 0;
}
