#pragma once

#include "store/mapping/RecordTypes.h"

#include <QList>
#include <QPair>
#include <QString>

#include <memory>

class QNP_InventoryDocument;
class QNP_Model;
class QNP_QNLog;
class SB_InventoryItem;

// An open inventory built record by record in memory: every list present and empty, installed
// as the store's root record. Use it inside a TempInventory, whose documents folder is then the
// inventory's folder.
class StoreFixture {
public:
    using Entries = QList<QPair<QString, double>>; // item ID and value

    StoreFixture();

    QNP_Model& model() const { return *m_model; }

    std::shared_ptr<SB_InventoryItem> item(const QString& id, const QString& name = {});
    std::shared_ptr<SB_InventoryItem> liability(const QString& id, const QString& name = {});
    // A record with an ID and, for records that have one, a name, appended to one of the root
    // record's lists.
    template <class T>
    std::shared_ptr<T> add(RecordList<T> QNP_Model::*list, const QString& id,
                           const QString& name = {})
    {
        auto record = std::make_shared<T>();
        record->ID = id;
        if constexpr (requires { record->name; })
            if (!name.isNull())
                record->name = name;
        ((*m_model).*list)->append(record);
        return record;
    }
    // An item document; path and thumbnail are file names in the documents folder unless they
    // are absolute, and stay absent when null.
    std::shared_ptr<QNP_InventoryDocument> document(const QString& id, const QString& itemID,
                                                    const QString& path = {},
                                                    const QString& thumbnail = {});
    std::shared_ptr<QNP_InventoryDocument> locationDocument(const QString& id,
                                                            const QString& locationID,
                                                            const QString& path = {},
                                                            const QString& thumbnail = {});
    // A snapshot appended last, its totals the sums of its entries.
    std::shared_ptr<QNP_QNLog> snapshot(int year, int month, const Entries& assets,
                                        const Entries& liabilities = {});

    // Writes a small file into the documents folder and gives its absolute path.
    static QString writeFile(const QString& name, const QByteArray& bytes = "bytes");
    static QString filePath(const QString& name);

private:
    std::shared_ptr<QNP_Model> m_model;
};
