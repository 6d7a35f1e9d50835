#pragma once

#include "ui/common/RowChrome.h"

class ChromeTableView;
class QNTagSelectionCellView;
class QStandardItemModel;
class QWidget;

// The tag list of the chart's settings and tag filter popovers: one QNTagSelectionCellView
// row per tag of the open inventory, whose check boxes edit the store's selectedTagIDs.
class ChartTagList {
public:
    ChartTagList(QWidget* parent, RowViewClass rowView);

    ChromeTableView* tableView() const { return m_table; }
    QNTagSelectionCellView* cells() const { return m_cells; }
    // One row per tag, as the store now holds them.
    void reload();

    // Puts the tag of row into selectedTagIDs (once) or takes it out, and stores the whole list
    // under "QNFilterIDArrayKey". False, changing nothing, for a row outside the tags.
    static bool toggleTag(int row, bool on);
    static int numberOfRows();

private:
    ChromeTableView* m_table;
    QStandardItemModel* m_model;
    QNTagSelectionCellView* m_cells;
};
