/*
 * Fits a confirmation dialog to the deletion of items, adding a label that lists what else goes
 * with them. showItemCount() belongs before showCounts(), because the list's heading reads the
 * stored count and is not rebuilt when that changes later. OK posts the confirmation under the
 * CategoryDelete name.
 */
#include "RBLAskDeleteCategoryViewController.h"

#include "platform/NotificationNames.h"

#include <QLabel>
#include <QVBoxLayout>

RBLAskDeleteCategoryViewController::RBLAskDeleteCategoryViewController(QWidget* parent)
    : ConfirmationVC(tr("Delete inventory items?"), tr("These items will be deleted:"), parent),
      m_countsLabel(new QLabel)
{
    m_countsLabel->setObjectName(QStringLiteral("countsCtl"));
    m_countsLabel->setTextFormat(Qt::PlainText);
    m_countsLabel->setWordWrap(true);
    auto* column = static_cast<QVBoxLayout*>(layout());
    // The label was made without a parent; inserting it here gives it the dialog as owner and
    // places it right below the name.
    column->insertWidget(column->indexOf(m_nameLabel) + 1, m_countsLabel);
    showCounts({});
}

void RBLAskDeleteCategoryViewController::showCounts(const DeletionCounts::Items& counts)
{
    // The order here is the order on screen. The macro only marks the texts for translation; tr()
    // below picks the plural form by count.
    const std::pair<qsizetype, const char*> kinds[] = {
        {counts.documents, QT_TR_N_NOOP("%Ln photo(s) and document(s), with their files")},
        {counts.events, QT_TR_N_NOOP("%Ln event(s)")},
        {counts.journal, QT_TR_N_NOOP("%Ln journal entry(ies)")},
        {counts.loans, QT_TR_N_NOOP("%Ln loan(s)")},
        {counts.policies, QT_TR_N_NOOP("%Ln insurance policy(ies)")},
        {counts.claims, QT_TR_N_NOOP("%Ln claim(s)")},
        {counts.snapshotValues,
         QT_TR_N_NOOP("%Ln value(s) recorded in monthly snapshots, taken off their totals")},
    };
    QStringList lines;
    for (const auto& [count, text] : kinds)
        if (count > 0)
            lines << QStringLiteral("• ") + tr(text, nullptr, int(count));
    const QString heading = m_itemCount == 1 ? tr("With it go:") : tr("With them go:");
    // For one item with 2 documents and 1 loan this gives "With it go:" and two bullet lines.
    // Kinds with a count of 0 get no line, and if none is left the label is emptied and hidden.
    m_countsLabel->setText(lines.isEmpty() ? QString() : heading + u'\n' + lines.join(u'\n'));
    m_countsLabel->setVisible(!lines.isEmpty());
}

void RBLAskDeleteCategoryViewController::showItemCount(qsizetype count)
{
    m_itemCount = count;
    m_titleLabel->setText(count == 1 ? tr("Delete inventory item?")
                                     : tr("Delete inventory items?"));
    m_messageLabel->setText(count == 1 ? tr("This item will be deleted:")
                                       : tr("These items will be deleted:"));
}

void RBLAskDeleteCategoryViewController::okButtonClick()
{
    postConfirmation(NotificationNames::CategoryDelete);
}
