#pragma once

#include "PlaceListScreen.h"
#include "places/core/PlaceListEngine.h"
#include "store/data/QNData.h"
#include "ui/cells/RecordCellDelegate.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/RecordTableModel.h"

#include <memory>
#include <optional>

// The half of a place screen that knows its record class, its cell and its editor.
template <class T, class Cell, class Editor> class PlaceListScreenOf : public PlaceListScreen {
public:
    struct Kind {
        RecordList<T> QNP_Model::*list;
        std::optional<QString> SB_InventoryItem::*itemField;
        Cell (*cell)(const T& record, const PlaceTally& tally);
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
          m_model(new RecordTableModel<T>([](const T& r) { return r.name.value_or(QString()); },
                                          [](const T& r) { return r.desc.value_or(QString()); },
                                          this))
    {
        m_cells = new RecordCellDelegate<Cell>(
            [this](const QModelIndex& index) -> std::optional<Cell> {
                const auto record = m_model->recordAt(index.row());
                if (!record)
                    return std::nullopt;
                return m_kind.cell(*record, m_engine.tally(*record));
            },
            mainTableView());
        installRows(m_model, m_cells);
    }

    bool rebuildRows() override
    {
        QList<std::shared_ptr<T>> selected;
        for (int row : selectedRows())
            selected.append(m_model->recordAt(row));
        m_engine.rebuild(QNData::shared()->appData().get(), listSettings());
        m_model->setRows(m_engine.rows());
        QList<int> rows;
        for (const auto& record : std::as_const(selected))
            if (const qsizetype row = m_engine.rows().indexOf(record); row >= 0)
                rows.append(int(row));
        if (!rows.isEmpty())
            selectRows(rows);
        return m_engine.listed();
    }
    int rowCount() const override { return int(m_engine.rows().size()); }
    PlaceEditor* makeEditor(int row) const override
    {
        auto* editor = new Editor;
        editor->setObjectRecord(recordAt(row));
        return editor;
    }

private:
    const Kind& m_kind;
    PlaceListEngine<T> m_engine;
    RecordTableModel<T>* m_model;
    RecordCellDelegate<Cell>* m_cells = nullptr;
};
