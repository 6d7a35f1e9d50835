#pragma once

#include <QWidget>

// The upper part of the item list: its header strip, the filter box below it and the table.
// Two distances place them, as the screen animates them: the table's top and the box's height.
// The header takes the strip above the box; the box ("filterBox") sits below the header, as
// high as its height, and shows as much of its content, which keeps its full height, as fits;
// the table runs from its top to the bottom.
class ItemListPane : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int itemsTableTop READ itemsTableTop WRITE setItemsTableTop)
    Q_PROPERTY(int filterHeight READ filterHeight WRITE setFilterHeight)

public:
    ItemListPane(QWidget* header, int headerHeight, QWidget* filterContent, int contentHeight,
                 QWidget* table, QWidget* parent = nullptr);

    QWidget* filterBox() const { return m_filterBox; }

    int itemsTableTop() const { return m_itemsTableTop; }
    void setItemsTableTop(int top);
    int filterHeight() const { return m_filterHeight; }
    void setFilterHeight(int height);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QWidget* m_header;
    QWidget* m_filterBox;
    QWidget* m_filterContent;
    QWidget* m_table;
    int m_headerHeight;
    int m_contentHeight;
    int m_itemsTableTop;
    int m_filterHeight = 0;
};
