#pragma once

#include "ui/common/RowChromeView.h"

#include <QListView>

class QStringListModel;

// A list of month or year texts ("QNDateCell") drawn on the row chrome of
// AGGenericTableRowView, in which one row is always selected: a click selects the row under
// it, and neither a click elsewhere nor Ctrl takes the selection away.
class QNDateListView : public RowChromeView<QListView> {
    Q_OBJECT

public:
    explicit QNDateListView(QWidget* parent = nullptr);

    void setTexts(const QStringList& texts);
    // -1 while no row is selected (an empty list).
    int selectedRow() const;
    void selectRow(int row);

signals:
    // The user chose another row.
    void rowChosen(int row);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    QStringListModel* m_texts;
    bool m_selecting = false;
};
