#pragma once

#include "ListScreenSettings.h"
#include "RecordTableModel.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>
#include <utility>

class HoverTableView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

// What every master-detail list screen (tags, packing lists, contacts, rooms, collections,
// locations) runs over its list of records: the search field with the row count, the search-all
// switch and the sort direction, stored under the screen's class name; the row last clicked,
// which stands for the selection where none is made; and the selection kept across a rebuild.
// The screen builds its panes, its rows and its commands; every change of the search, the
// switch or the direction ends in its reloadData().
class ListScreenBase : public QWidget {
    Q_OBJECT

public:
    bool CanSort() const { return m_canSort; }
    void setCanSort(bool canSort) { m_canSort = canSort; }
    const ListScreenSettings& settings() const { return m_settings; }

    virtual void reloadData() = 0;

    void seachAction(const QString& text);
    void searchAllCheckboxHandler(bool on);
    void sortOrderChangeHandler();

    // The first selected row, else the clicked one; -1 when neither is a row of the list.
    int getSelectedRow() const;
    // The rows of the selected records in order, else the clicked row; rows past the end
    // skipped.
    QList<int> getMultipleSelectedRows() const;

    QLabel* itemListCount() const { return m_itemListCount; }

protected:
    ListScreenBase(const char* className, bool canSort, QWidget* parent);

    // A title over a list, in the screens' bold face.
    static QLabel* makeTitle(const QString& text, const char* name = "");
    // The title over the search field with the count and the search-all switch beside the sort
    // direction; the screen places it and may add to it. The sort direction shows only in name
    // order, once the settings are loaded.
    QVBoxLayout* makeListHeader(QLabel* title);
    // The list of records; its clicks set the clicked row.
    void setListTable(HoverTableView* table);
    // The stored direction and search-all switch, read once at the set-up.
    void loadListSettings();
    void showCount(qsizetype rows);

    const QString& searchText() const { return m_incSearchText; }
    int clickedRow() const { return m_clickedRow; }
    void setClickedRow(int row) { m_clickedRow = row; }
    virtual int rowCount() const = 0;

    QList<int> selectedRows() const;
    void selectRows(const QList<int>& rows);
    // Runs rebuild, which gives model its new rows, and selects again the records selected
    // before that are still listed.
    template <class T, class Rebuild>
    void rebuildKeepingSelection(const RecordTableModel<T>& model, Rebuild&& rebuild)
    {
        QList<std::shared_ptr<T>> selected;
        for (int row : selectedRows())
            selected.append(model.recordAt(row));
        std::forward<Rebuild>(rebuild)();
        QList<int> rows;
        for (const auto& record : std::as_const(selected))
            if (const qsizetype row = model.rows().indexOf(record); row >= 0)
                rows.append(int(row));
        if (!rows.isEmpty())
            selectRows(rows);
    }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSortDirection();

    ListScreenSettings m_settings;
    bool m_canSort;
    QString m_incSearchText;
    int m_clickedRow = -1;
    HoverTableView* m_listTable = nullptr;
    QLineEdit* m_searchField = nullptr;
    QLabel* m_itemListCount = nullptr;
    QCheckBox* m_searchAllCheckbox = nullptr;
    QToolButton* m_sortOrderButton = nullptr;
};
