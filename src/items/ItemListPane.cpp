#include "ItemListPane.h"

ItemListPane::ItemListPane(QWidget* header, int headerHeight, QWidget* filterContent,
                           int contentHeight, QWidget* table, QWidget* parent)
    : QWidget(parent), m_header(header), m_filterBox(new QWidget(this)),
      m_filterContent(filterContent), m_table(table), m_headerHeight(headerHeight),
      m_contentHeight(contentHeight), m_itemsTableTop(m_headerHeight)
{
    m_filterBox->setObjectName(QStringLiteral("filterBox"));
    m_filterContent->setParent(m_filterBox);
    for (QWidget* child : {m_table, m_header})
        child->setParent(this);
    // The box slides under the header as it shuts.
    m_header->raise();
    place();
}

void ItemListPane::setItemsTableTop(int top)
{
    m_itemsTableTop = top;
    place();
}

void ItemListPane::setFilterHeight(int height)
{
    m_filterHeight = qMax(height, 0);
    place();
}

QSize ItemListPane::sizeHint() const
{
    return {m_header->sizeHint().width(), m_itemsTableTop + m_table->sizeHint().height()};
}

QSize ItemListPane::minimumSizeHint() const
{
    return {0, m_itemsTableTop};
}

void ItemListPane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void ItemListPane::place()
{
    const int w = width();
    m_header->setGeometry(0, 0, w, m_headerHeight);
    m_filterBox->setGeometry(0, m_headerHeight, w, m_filterHeight);
    // Never squeezed below what its controls need, so that they do not overlap; the box
    // clips what a narrow list has no room for.
    m_filterContent->setGeometry(0, 0, qMax(w, m_filterContent->minimumSizeHint().width()),
                                 m_contentHeight);
    m_table->setGeometry(0, m_itemsTableTop, w, qMax(height() - m_itemsTableTop, 0));
}
