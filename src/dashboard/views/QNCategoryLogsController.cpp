/*
 * Shows one item's value history under its name, in a fixed-size panel with a Close button. The
 * constructor wires model, delegate and table together once; setCategory() then only changes the
 * name and passes the item on to the model, which supplies the rows and the sorted logs.
 */
#include "QNCategoryLogsController.h"

#include "CatLogCellView.h"
#include "QNCategoryLogsModel.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/ShownName.h"
#include "ui/common/ChromeTableView.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QNCategoryLogsController::QNCategoryLogsController(QWidget* parent) : QWidget(parent)
{
    m_categoryNameLbl = new QLabel;
    m_categoryNameLbl->setObjectName(QStringLiteral("categoryNameLbl"));
    QFont bold = m_categoryNameLbl->font();
    bold.setBold(true);
    m_categoryNameLbl->setFont(bold);

    m_model = new QNCategoryLogsModel(this);
    m_tableView = new ChromeTableView;
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setRowViewClass(RowViewClass::QNTableRowView);
    // The view does not take ownership of its delegate, so the delegate gets the view as its
    // parent and is deleted with it.
    m_tableView->setItemDelegate(new CatLogCellView(m_tableView));
    m_tableView->setModel(m_model);
    m_tableView->horizontalHeader()->hide();
    m_tableView->verticalHeader()->setDefaultSectionSize(CatLogCellView::rowHeight);

    auto* closeButton = new QPushButton(tr("Close"));
    closeButton->setObjectName(QStringLiteral("closeButton"));
    connect(closeButton, &QPushButton::clicked, this, &QNCategoryLogsController::closeButtonClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton);
    // Installed on this widget, the layout makes it the parent of the label, table and button
    // created above without one.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_categoryNameLbl);
    layout->addWidget(m_tableView);
    layout->addLayout(buttons);
    setFixedSize(320, 300);
}

// A null item still reaches the model, but the label keeps the name it had.
void QNCategoryLogsController::setCategory(const SB_InventoryItem* item, bool isAsset)
{
    if (item)
        m_categoryNameLbl->setText(ShownName::of(item->Name));
    m_model->setCategory(item, isAsset);
}

void QNCategoryLogsController::closeButtonClick()
{
    // Closes the top-level window this widget sits in, not just the widget.
    window()->close();
}

const QList<std::shared_ptr<QNP_CategoryLog>>& QNCategoryLogsController::sortedCategoryLogs() const
{
    return m_model->sortedCategoryLogs();
}
