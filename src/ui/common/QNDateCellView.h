#pragma once

#include <QWidget>

class QLabel;

// A table cell that shows one value in its label, filling the cell.
class QNDateCellView : public QWidget {
    Q_OBJECT

public:
    explicit QNDateCellView(QWidget* parent = nullptr);

    QLabel* valueLabel() const { return m_valueLabel; }

private:
    QLabel* m_valueLabel;
};
