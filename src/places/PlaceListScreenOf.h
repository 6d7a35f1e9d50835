/*
 * Joins the list engine, the table model and the cell painter of one record class behind the
 * virtual functions of the base screen. A rebuild runs the engine over the store's array and hands
 * its rows to the model; a cell is then built from the model's record and the engine's tally.
 * Deleting takes two steps: setPendingDelete holds the records and deletePending passes them to
 * the store. Row numbers count the engine's rows as last rebuilt, except in moveRecord, whose
 * numbers are positions in the store's array.
 */
#pragma once

#include "PlaceListScreen.h"
#include "PlaceRowsModel.h"
#include "places/core/ManualOrder.h"
#include "places/core/PlaceItems.h"
#include "places/core/PlaceListEngine.h"
#include "store/data/QNData.h"
#include "store/records/ShownName.h"
#include "ui/cells/RecordCellDelegate.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/RecordTableModel.h"
#include "ui/common/UnsavedChangeQuestion.h"

#include <memory>
#include <optional>
#include <utility>

// The half of a place screen that knows its record class, its cell and its editor.
template <class T, class Cell, class Editor> class PlaceListScreenOf : public PlaceListScreen {
public:
    struct Kind {
        RecordList<T> QNP_Model::*list;
        std::optional<QString> SB_InventoryItem::*itemField;
        Cell (*cell)(const T& record, const PlaceTally& tally);
        void (QNData::*deleteOne)(std::shared_ptr<T> record);
        void (QNData::*deleteMany)(QList<std::shared_ptr<T>> records);
    };

    const PlaceListEngine<T>& engine() const { return m_engine; }
    // None past the end of the list as last rebuilt.
    std::shared_ptr<T> recordAt(int row) const { return m_engine.recordAt(row); }
    // The cell of a row as it is painted now; none past the end.
    std::optional<Cell> cellAt(int row) const { return m_cells->cellFor(m_model->index(row, 0)); }

protected:
    PlaceListScreenOf(const Description& description, const Kind& kind, PlaceBgView* background,
                      QWidget* parent)
        : PlaceListScreen(description, background, parent), m_kind(kind),
          m_engine(kind.list, kind.itemField),
          m_model(new PlaceRowsModel<T>([](const T& r) { return ShownName::of(r.name); },
                                        [](const T& r) { return r.desc.value_or(QString()); },
                                        this))
    {
        m_cells = new RecordCellDelegate<Cell>(
            [this](const QModelIndex& index) -> std::optional<Cell> {
                const auto record = m_model->recordAt(index.row());
                if (!record)
                    return std::nullopt;
                // The tally is looked up each time a cell is built, so new totals show without new
                // rows in the model.
                return m_kind.cell(*record, m_engine.tally(*record));
            },
            mainTableView());
        m_model->setWrite([this](const QList<int>& rows) { return writeRowsWithIndexes(rows); });
        installRows(m_model, m_cells);
    }

    bool rebuildRows() override
    {
        // The engine must be rebuilt before setRows, which takes the rows that the rebuild left.
        // Without a root record the engine empties its rows and the function returns false.
        rebuildKeepingSelection(*m_model, [this] {
            m_engine.rebuild(QNData::shared()->appData().get(), listSettings());
            m_model->setRows(m_engine.rows());
        });
        return m_engine.listed();
    }
    void retallyRows() override
    {
        m_engine.retally(QNData::shared()->appData().get());
        // The rows have not changed, so repainting is enough for the cells to pick up the new
        // tallies.
        mainTableView()->viewport()->update();
    }
    int rowCount() const override { return int(m_engine.rows().size()); }
    PlaceEditor* makeEditor(int row) const override
    {
        // Made without a parent here; a row past the end passes a null record to setObjectRecord.
        auto* editor = new Editor;
        editor->setObjectRecord(recordAt(row));
        return editor;
    }

    // None means that the row has no record; an empty PlaceItems means that the record is there
    // but the store has no root record.
    std::optional<PlaceItems> itemsOf(int row) override
    {
        const auto record = recordAt(row);
        if (!record)
            return std::nullopt;
        const auto model = QNData::shared()->appData();
        if (!model)
            return PlaceItems();
        return PlaceItems::of(*model, m_kind.itemField, record->ID, m_itemValues);
    }
    QString nameAt(int row) const override
    {
        const auto record = recordAt(row);
        return record ? ShownName::of(record->name) : QString();
    }
    // Holds the records themselves rather than their rows, so a rebuild before the confirmation
    // cannot change what is deleted. One row fills the single field and several fill the list,
    // never both.
    void setPendingDelete(const QList<int>& rows) override
    {
        m_deleteItemObject.reset();
        m_deletedItemObjects.clear();
        if (rows.size() == 1) {
            m_deleteItemObject = recordAt(rows.first());
            return;
        }
        for (int row : rows)
            if (auto record = recordAt(row))
                m_deletedItemObjects.append(record);
    }
    QStringList pendingDeleteIDs() const override
    {
        // Has to be asked before deletePending, which empties both holders.
        return UnsavedChangeQuestion::idsOf(m_deleteItemObject ? QList{m_deleteItemObject}
                                                               : m_deletedItemObjects);
    }
    // Returns false after deleting a single record and true after handing over the list.
    bool deletePending() override
    {
        QNData* store = QNData::shared();
        // The exchange clears the field before the store is called, so the record is no longer
        // pending during the delete.
        if (const auto record = std::exchange(m_deleteItemObject, nullptr)) {
            (store->*m_kind.deleteOne)(record);
            if (const auto model = store->appData(); model && (model.get()->*m_kind.list)) {
                const auto& records = *(model.get()->*m_kind.list);
                // Numbers the records by their index in the array, which closes a gap: positions
                // 0, 2, 3 become 0, 1, 2. The list delete below does no such numbering.
                for (qsizetype i = 0; i < records.size(); ++i)
                    if (records.at(i))
                        records.at(i)->sortOrder = qint32(i);
            }
            return false;
        }
        (store->*m_kind.deleteMany)(std::exchange(m_deletedItemObjects, {}));
        return true;
    }
    bool moveRecord(int from, int to) override
    {
        const auto model = QNData::shared()->appData();
        if (!model || !(model.get()->*m_kind.list))
            return false;
        QList<std::shared_ptr<T>>& records = *(model.get()->*m_kind.list);
        QList<qint32> positions;
        // A null record still adds an entry, because the positions must match the array index for
        // index when they are written back.
        for (const auto& record : std::as_const(records))
            positions.append(record ? record->sortOrder : 0);
        const auto moved = ManualOrder::positionsAfterMove(positions, from, to);
        if (!moved)
            return false;
        for (qsizetype i = 0; i < records.size(); ++i)
            if (records.at(i))
                records.at(i)->sortOrder = moved->at(i);
        // Default settings have canSort off, so this sorts by the positions just written and
        // brings the array into the new order.
        PlaceListEngine<T>::order(records, PlaceListSettings());
        return true;
    }

private:
    // A reference, so the Kind passed to the constructor must outlive the screen.
    const Kind& m_kind;
    PlaceListEngine<T> m_engine;
    PlaceRowsModel<T>* m_model;
    RecordCellDelegate<Cell>* m_cells = nullptr;
    // Kept between refreshes of the items panel, so an unchanged snapshot is not indexed again.
    ItemValues m_itemValues;
    std::shared_ptr<T> m_deleteItemObject;
    QList<std::shared_ptr<T>> m_deletedItemObjects;
};
