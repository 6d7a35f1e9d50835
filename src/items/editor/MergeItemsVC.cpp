#include "MergeItemsVC.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/OpenRecord.h"
#include "store/data/QNData.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/ShownName.h"
#include "ui/common/NamedColors.h"
#include "ui/common/Popover.h"
#include "ui/common/SaveRunner.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

MergeItemsVC::MergeItemsVC(QWidget* parent)
    : QWidget(parent), m_titleLabel(new QLabel(tr("Merge the selected items into:"))),
      m_itemsCombo(new QComboBox), m_errorStrLabel(new QLabel),
      m_saveButton(new QPushButton(tr("Merge"))), m_cancelButton(new QPushButton(tr("Cancel")))
{
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_itemsCombo->setObjectName(QStringLiteral("itemsCombo"));
    m_errorStrLabel->setObjectName(QStringLiteral("errorStrLabel"));
    m_errorStrLabel->setTextFormat(Qt::PlainText);
    m_errorStrLabel->setWordWrap(true);
    m_errorStrLabel->setStyleSheet(NamedColors::alertStyleSheet(palette()));
    m_errorStrLabel->hide();
    QFont bold = m_titleLabel->font();
    bold.setBold(true);
    m_titleLabel->setFont(bold);
    // Typed text is the user's own: never inserted, never completed and never taken as a name
    // (see eventFilter).
    m_itemsCombo->setEditable(true);
    m_itemsCombo->setInsertPolicy(QComboBox::NoInsert);
    m_itemsCombo->setCompleter(nullptr);
    m_itemsCombo->lineEdit()->installEventFilter(this);
    // Return merges nothing: two items made one is taken back only by a restore.
    m_cancelButton->setDefault(true);
    connect(m_itemsCombo, &QComboBox::activated, this, &MergeItemsVC::itemChanged);
    connect(m_saveButton, &QPushButton::clicked, this, &MergeItemsVC::saveButtonClick);
    connect(m_cancelButton, &QPushButton::clicked, this, &MergeItemsVC::cancelButtonClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_saveButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_itemsCombo);
    layout->addWidget(m_errorStrLabel);
    layout->addLayout(buttons);
    setMinimumWidth(320);
}

void MergeItemsVC::setParams(const QList<std::shared_ptr<SB_InventoryItem>>& items)
{
    m_selectedInventoryItems = items;
    loadView();
}

void MergeItemsVC::loadView()
{
    m_errorStrLabel->hide();
    m_itemsArray.clear();
    for (const auto& item : std::as_const(m_selectedInventoryItems))
        m_itemsArray.append(AGTuple(item ? ShownName::of(item->Name) : QString(),
                                    item ? item->ID.value_or(QString()) : QString()));
    m_itemsCombo->clear();
    m_itemRow.reset();
    if (m_selectedInventoryItems.isEmpty())
        return;
    for (const AGTuple& pair : std::as_const(m_itemsArray))
        m_itemsCombo->addItem(pair.v1());
    m_itemRow = m_selectedInventoryItems.first();
    m_itemsCombo->setCurrentIndex(0);
}

// The combo box picks the entry named by the typed text when Return is pressed or the field
// loses the keyboard; an entry so picked while the field handles that event is not a choice.
bool MergeItemsVC::eventFilter(QObject* watched, QEvent* event)
{
    // Return over typed text that is no entry's only shows the entry that would survive again,
    // so that no later merge follows a name the user did not see; elsewhere it cancels.
    if (watched == m_itemsCombo->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const qsizetype survivor = m_selectedInventoryItems.indexOf(m_itemRow);
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && survivor >= 0 &&
            m_itemsCombo->lineEdit()->text() != m_itemsCombo->itemText(int(survivor))) {
            m_itemsCombo->setCurrentIndex(int(survivor));
            m_itemsCombo->setEditText(m_itemsCombo->itemText(int(survivor)));
            m_itemsCombo->lineEdit()->selectAll();
            return true;
        }
    }
    const bool finishesTyping = (event->type() == QEvent::KeyPress &&
                                 (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                  static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter)) ||
                                event->type() == QEvent::FocusOut;
    if (watched == m_itemsCombo->lineEdit() && finishesTyping) {
        m_typedTextFinishing = true;
        QTimer::singleShot(0, this, [this] { m_typedTextFinishing = false; });
    }
    return QWidget::eventFilter(watched, event);
}

void MergeItemsVC::itemChanged()
{
    if (m_typedTextFinishing)
        return;
    const auto index = qsizetype(m_itemsCombo->currentIndex());
    if (index >= 0 && index < m_selectedInventoryItems.size())
        m_itemRow = m_selectedInventoryItems.at(index);
}

void MergeItemsVC::saveButtonClick()
{
    m_errorStrLabel->hide();
    if (!m_itemRow || m_selectedInventoryItems.isEmpty()) {
        m_errorStrLabel->setText(QStringLiteral("Merge error 0"));
        m_errorStrLabel->show();
        return;
    }
    if (!itemsAreThere()) {
        m_errorStrLabel->setText(tr("An item to merge is no longer in the inventory: it was "
                                    "deleted, or the inventory was reloaded or replaced. Nothing "
                                    "was merged."));
        m_errorStrLabel->show();
        return;
    }
    // A merge the data file does not hold is taken back whole, so that the next save of
    // anything does not write it.
    QPointer<MergeItemsVC> self = this;
    SaveRunner::saveEditorCommand(
        this, m_errorStrLabel,
        [self] {
            if (self)
                self->merge();
        },
        [self] {
            NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
            if (self)
                self->cancelButtonClick();
        });
}

// Each item as the open inventory holds it, found by its ID; false when one is gone.
bool MergeItemsVC::itemsAreThere()
{
    QNData* store = QNData::shared();
    for (std::shared_ptr<SB_InventoryItem>& item : m_selectedInventoryItems) {
        const bool survivor = item == m_itemRow;
        if (!item || OpenRecord::follow(item, store->getInventoryFromID(item->ID)) ==
                         OpenRecord::Found::Gone)
            return false;
        if (survivor)
            m_itemRow = item;
    }
    return true;
}

// The survivor keeps its own fields and records; the others' documents become its own before
// the others are deleted, so that the delete's cascade leaves them in place.
void MergeItemsVC::merge()
{
    QNData* store = QNData::shared();
    const auto survivor = m_itemRow;
    const QString survivorID = survivor->ID.value_or(QString());
    QList<std::shared_ptr<SB_InventoryItem>> others;
    for (const auto& item : std::as_const(m_selectedInventoryItems))
        if (item && item->ID.value_or(QString()) != survivorID)
            others << item;
    for (const auto& item : std::as_const(others))
        if (const auto documents = store->getInventoryItemDocuments(item->ID.value_or(QString())))
            for (const auto& document : std::as_const(*documents))
                document->itemID = survivorID;
    for (const auto& item : std::as_const(others))
        store->deleteInventoryItem(item);
    const auto owned = store->getInventoryItemDocuments(survivorID);
    if (owned && !owned->isEmpty() && !survivor->PrimaryDocumentID)
        survivor->PrimaryDocumentID = owned->first()->ID;
}

void MergeItemsVC::cancelButtonClick()
{
    if (Popover* popover = Popover::enclosing(this))
        popover->close();
    else
        window()->close();
}
