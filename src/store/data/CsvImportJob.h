#pragma once

#include "QNData.h"
#include "exchange/core/CsvAmountForm.h"
#include "exchange/core/CsvCells.h"
#include "exchange/core/CsvColumns.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

class QNP_InventoryDocument;
class QNP_Model;
class SB_InventoryItem;

// One CSV import, made by QNData::beginCsvImport() on the GUI thread and completed by
// QNData::finishCsvImport() there. Making it plans every record the lines give into a root
// record of its own, which no lookup of the store sees, and the files to copy; run() copies
// them and makes their thumbnails.
class CsvImportJob {
public:
    // Copies the planned files into the inventory folder, never over a file there, with their
    // thumbnails. Reads no live record, so it may run on a worker; once only.
    void run();
    // What the planned items leave out of the lines, known before anything is imported.
    const QNData::CsvValuesLeftOut& valuesLeftOut() const { return m_valuesLeftOut; }

private:
    friend class QNData;

    struct PlannedFile {
        std::shared_ptr<SB_InventoryItem> item;
        std::shared_ptr<QNP_InventoryDocument> document;
        QString named;  // as the line names it
        QString source; // the file to copy; empty when refused
        QString target;
        QString thumbnail;
        QString error; // why it is left out
        bool copied = false;
        bool thumbnailWritten = false;
    };
    using Ids = QHash<QString, QString>; // record ID by name
    using Reason = QNData::CsvColumnLeftOut::Reason;
    static constexpr int kReasons = int(Reason::DateRestCut) + 1;
    struct Tally {
        int count = 0;
        QString example;
    };
    // An amount column's form, with the values of the cells read so far.
    struct AmountColumn {
        CsvAmountForm form;
        QHash<QString, std::optional<double>> values;
    };
    // The columns of each field of an item, found once for all the lines.
    struct ItemColumns {
        explicit ItemColumns(const CsvColumns& columns);
        QList<qsizetype> name, quantity, yearBuilt, warrantyTerm, purchaseDate, price,
            replacementCost, location, room, collection, heir, imageName;
        QList<QList<qsizetype>> texts; // of the text fields, in the order setFields() sets them
        QList<QList<qsizetype>> tags;  // of "Tag1" to "Tag10"
    };

    CsvImportJob(QNData::CsvImportRequest request, std::shared_ptr<QNP_Model> root, QString folder);

    // Whether some data line gives an item a name.
    static bool namesAnItem(const QNData::CsvImportRequest& request);

    void createNamedRecords(const QStringList& line);
    template <class T, class Complete>
    void createRecords(const QList<qsizetype>& positions, const QStringList& line,
                       RecordList<T> QNP_Model::*list, Ids& ids, const Complete& complete);
    void planItem(const QStringList& line);
    void setFields(SB_InventoryItem& item, const QStringList& line);
    void findUnmapped();
    void findFilledFields();
    void findAmountForms();
    void countFieldsLeftOut(const QStringList& line);
    void tally(qsizetype column, Reason reason, const QString& cell);
    void collectValuesLeftOut();
    // A field's value from the first of its columns that the line has; a cell that is not
    // taken as it stands is counted.
    std::optional<double> wholeNumber(const QList<qsizetype>& positions, const QStringList& line);
    std::optional<double> decimalNumber(const QList<qsizetype>& positions, const QStringList& line);
    std::optional<double> amount(const QList<qsizetype>& positions, const QStringList& line);
    std::optional<QDateTime> date(const QList<qsizetype>& positions, const QStringList& line);
    void setReferences(SB_InventoryItem& item, const QStringList& line) const;
    void planListedFiles(const std::shared_ptr<SB_InventoryItem>& item, const QStringList& line);
    void planImageNames(const std::shared_ptr<SB_InventoryItem>& item, const QStringList& line);
    QString nextColour();

    // A photo (or a receipt) of the item from the file at the source; the label names the
    // document when it is not empty.
    void storePhotoForItem(const std::shared_ptr<SB_InventoryItem>& item, const QString& named,
                           const QString& source, const QString& label);
    void storeReceiptForItem(const std::shared_ptr<SB_InventoryItem>& item, const QString& named,
                             const QString& source, const QString& label);
    void storeFile(const std::shared_ptr<SB_InventoryItem>& item, const QString& named,
                   const QString& source, const QString& label, bool receipt);
    void leaveOut(const QString& named, const QString& reason);
    // The file a photo or receipt column names, or an empty text with the reason.
    QString listedFile(const QString& path, QString* reason) const;

    // After run(), on the GUI thread: the documents of the files copied join the planned
    // records, each the first photo or receipt of its item unless it has one; gives the lines
    // of the files left out.
    QStringList placeFiles();
    void removeCopies();

    QNData::CsvImportRequest m_request;
    std::shared_ptr<QNP_Model> m_root; // the inventory the plan was made against, or none
    QString m_folder;
    bool m_replacing;
    // The new root record when replacing, else the records to add to the inventory's lists.
    std::shared_ptr<QNP_Model> m_records;
    CsvColumns m_columns;
    ItemColumns m_at;
    QList<qsizetype> m_custom[7]; // the columns of custom fields A to G
    // The columns whose names make records: those mapped to a title that starts with "Tag", to
    // a place or to the heir.
    QList<qsizetype> m_tagNames, m_roomNames, m_locationNames, m_collectionNames, m_contactNames;
    qsizetype m_photoColumn;     // of "Photo Labels and Filenames", or -1
    qsizetype m_receiptColumn;   // of "Receipt Labels and Filenames", or -1
    QList<qsizetype> m_unmapped; // the title line's columns that nothing reads
    // The columns of each field that more than one column feeds; a line takes the first.
    QList<QList<qsizetype>> m_filledFields;
    Ids m_tagIds, m_roomIds, m_locationIds, m_collectionIds, m_contactIds;
    int m_colours = 0; // tags made so far
    QNData::CsvValuesLeftOut m_valuesLeftOut;
    QList<std::array<Tally, kReasons>> m_tallies; // by column
    // The values read so far, by cell text.
    QHash<QString, CsvCells::DateCell> m_dates;
    QHash<QString, std::optional<double>> m_decimals;
    QHash<qsizetype, AmountColumn> m_amountColumns; // by column
    QList<PlannedFile> m_files;
    bool m_ran = false;
};
