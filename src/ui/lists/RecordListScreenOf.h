/*
 * Joins the general list screen to one record class: the list comes from a member of the shared
 * app data, the engine turns it into rows, and the model hands those rows to the table. Painting
 * asks the model for a record and makes its cell at that moment, while names, IDs, the editor and
 * deletion look their rows up in the engine. Both therefore have to hold the same rows, which
 * rebuildRows sees to by filling the model from the engine.
 */
#pragma once

#include "RecordListEngine.h"
#include "RecordListScreen.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "store/records/ShownName.h"
#include "ui/cells/RecordCellDelegate.h"
#include "ui/common/EditorOpener.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/RecordEditor.h"
#include "ui/common/RecordTableModel.h"

#include <functional>
#include <memory>
#include <optional>

// The half of a record list screen that knows its record class, its cell and its editor.
template <class T, class Cell, class Editor> class RecordListScreenOf : public RecordListScreen {
public:
    struct Kind {
        RecordList<T> QNP_Model::*list;
        // The cell of a record as it is painted now.
        std::function<Cell(const T& record)> cell;
        void (QNData::*deleteOne)(std::shared_ptr<T> record);
        // None on a screen that deletes one record at a time.
        void (QNData::*deleteMany)(QList<std::shared_ptr<T>> records);
    };

    const RecordListEngine<T>& engine() const { return m_engine; }
    // None past the end of the list as last rebuilt.
    std::shared_ptr<T> recordAt(int row) const { return m_engine.recordAt(row); }
    // The cell of a row as it is painted now; none past the end.
    std::optional<Cell> cellAt(int row) const { return m_cells->cellFor(m_model->index(row, 0)); }
    RecordTableModel<T>* masterModel() const { return m_model; }

protected:
    RecordListScreenOf(const Description& description, Kind kind, QN_TagBgView* background,
                       QWidget* parent)
        : RecordListScreen(description, Cell::rowHeight, background, parent),
          m_kind(std::move(kind)), m_model(new RecordTableModel<T>(
                                       [](const T& r) { return ShownName::of(r.name); }, {}, this))
    {
        // The record is looked up in the model, not the engine, so that a cell belongs to the row
        // the table is painting. A row without a record gets no cell.
        m_cells = new RecordCellDelegate<Cell>(
            [this](const QModelIndex& index) -> std::optional<Cell> {
                const auto record = m_model->recordAt(index.row());
                return record ? std::optional(m_kind.cell(*record)) : std::nullopt;
            },
            masterTable());
        installRows(m_model, m_cells);
    }

    bool rebuildRows(bool ascending, const QString& searchText, bool searchAll) override
    {
        rebuildKeepingSelection(*m_model, [&] {
            const auto model = QNData::shared()->appData();
            // Without app data the engine rebuilds from an empty list, so rows of earlier data do
            // not stay behind in it.
            m_engine.rebuild(model ? model.get()->*m_kind.list : RecordList<T>(), ascending,
                             searchText, searchAll);
            m_model->setRows(m_engine.rows());
        });
        return m_engine.listed();
    }
    int rowCount() const override { return int(m_engine.rows().size()); }
    QString nameAt(int row) const override
    {
        const auto record = recordAt(row);
        return record ? ShownName::of(record->name) : QString();
    }
    QString idAt(int row) const override
    {
        const auto record = recordAt(row);
        // A record without an ID gives the same empty text as a row past the end.
        return record ? record->ID.value_or(QString()) : QString();
    }
    void openEditor(QWidget* anchor, const QRect& rect, int row) override
    {
        recordEditor()->template open<Editor>(anchor, rect, recordAt(row), {});
    }
    std::function<void()> deletionOf(const QList<int>& rows) override
    {
        QList<std::shared_ptr<T>> records;
        for (int row : rows)
            if (auto record = recordAt(row))
                records.append(record);
        // The returned functions refer to m_kind, so they may run only while this screen exists.
        // The records are held by shared pointers, so a rebuild in between does not change which
        // ones are deleted.
        const Kind& kind = m_kind;
        // Rows past the end were dropped above, so the count is of records found. None or several
        // go to deleteMany, so a Kind that leaves it null needs exactly one.
        if (records.size() == 1)
            return
                [&kind, record = records.first()] { (QNData::shared()->*kind.deleteOne)(record); };
        return [&kind, records] { (QNData::shared()->*kind.deleteMany)(records); };
    }

private:
    const Kind m_kind;
    RecordListEngine<T> m_engine;
    RecordTableModel<T>* m_model;
    RecordCellDelegate<Cell>* m_cells = nullptr;
};
