/*
 * Builds a cell whose label takes the full area, the layout having no margins.
 */
#include "QNDateCellView.h"

#include <QHBoxLayout>
#include <QLabel>

QNDateCellView::QNDateCellView(QWidget* parent) : QWidget(parent), m_valueLabel(new QLabel(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_valueLabel);
}
