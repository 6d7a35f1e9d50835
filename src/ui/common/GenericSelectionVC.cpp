#include "GenericSelectionVC.h"

#include "ChromeTableView.h"
#include "GenericSelBgView.h"
#include "GenericSelCellDelegate.h"
#include "GenericSelectionModel.h"
#include "NamedImages.h"
#include "platform/NotificationNames.h"
#include "util/TextFold.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString controllerKey = QStringLiteral("controller");
const QString hiddenImages = QStringLiteral("Empty");

} // namespace

GenericSelectionVC::GenericSelectionVC(QWidget* parent)
    : QWidget(parent), m_titleLabel(new QLabel), m_searchField(new QLineEdit),
      m_table(new ChromeTableView), m_model(new GenericSelectionModel(this)),
      m_selectBtn(new QPushButton(tr("Select"))), m_closeBtn(new QPushButton(tr("Cancel"))),
      m_closeBtn2(new QPushButton(tr("Close")))
{
    auto* background = new GenericSelBgView;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(background);

    QFont bold = m_titleLabel->font();
    bold.setBold(true);
    m_titleLabel->setFont(bold);
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_searchField->setPlaceholderText(tr("Search"));
    m_searchField->setClearButtonEnabled(true);

    m_table->setRowViewClass(RowViewClass::GenericSelRowView);
    m_table->setModel(m_model);
    m_table->setItemDelegate(new GenericSelCellDelegate(m_table));
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(GenericSelCellDelegate::rowHeight);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->viewport()->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_closeBtn);
    buttons->addWidget(m_closeBtn2);
    buttons->addWidget(m_selectBtn);
    auto* layout = new QVBoxLayout(background);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_searchField);
    layout->addWidget(m_table);
    layout->addLayout(buttons);
    setMinimumSize(320, 400);

    connect(m_searchField, &QLineEdit::textChanged, this, &GenericSelectionVC::searchAction);
    connect(m_selectBtn, &QPushButton::clicked, this, &GenericSelectionVC::selectAndClose);
    connect(m_closeBtn, &QPushButton::clicked, this, &GenericSelectionVC::closeClick);
    connect(m_closeBtn2, &QPushButton::clicked, this, &GenericSelectionVC::closeBtnClick);
    connect(m_table, &QAbstractItemView::doubleClicked, this,
            &GenericSelectionVC::objectDoubleClickHandler);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &GenericSelectionVC::tableViewSelectionDidChange);
}

GenericSelectionVC::~GenericSelectionVC() = default;

void GenericSelectionVC::setSelectionRecords(const GenericSelectionRecordList& records)
{
    m_selectionRecords = records;
}

void GenericSelectionVC::reloadData()
{
    m_selectBtn->setVisible(m_multiSelect);
    m_closeBtn->setVisible(m_multiSelect);
    m_closeBtn2->setVisible(!m_multiSelect);
    m_titleLabel->setText(m_viewTitle);

    if (m_incSearchText.isEmpty()) {
        m_incSearchResultArray.reset();
    } else {
        const QString search = TextFold::folded(m_incSearchText);
        GenericSelectionRecordList matches;
        for (const auto& record : m_selectionRecords) {
            if (TextFold::containsFolded(record->name, search))
                matches.append(record);
        }
        m_incSearchResultArray = matches;
    }
    const bool showsImages = m_unknownImageName != hiddenImages;
    QImage standIn;
    if (showsImages) {
        standIn = NamedImages::image(m_unknownImageName);
        if (standIn.isNull())
            standIn = NamedImages::image(QStringLiteral("EmptyImage"));
    }
    m_model->rebuild(m_incSearchResultArray.value_or(m_selectionRecords), m_multiSelect,
                     showsImages, standIn);
}

std::shared_ptr<GenericSelectionRecord> GenericSelectionVC::recordAtRow(int row) const
{
    return m_model->recordAt(row);
}

void GenericSelectionVC::searchAction()
{
    m_incSearchText = m_searchField->text();
    reloadData();
}

void GenericSelectionVC::tableViewSelectionDidChange()
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    int first = rows.first().row();
    for (const QModelIndex& index : rows)
        first = qMin(first, index.row());
    choose(first);
}

void GenericSelectionVC::objectDoubleClickHandler(const QModelIndex& index)
{
    if (index.isValid())
        choose(index.row());
}

void GenericSelectionVC::choose(int row)
{
    const auto record = m_model->recordAt(row);
    if (!record)
        return;
    if (m_multiSelect) {
        record->isSelected = !record->isSelected;
        m_model->refreshRow(row);
        return;
    }
    record->isSelected = true;
    m_selectionMade = true;
    m_selectedRecords.append(record);
    post(NotificationNames::GenericSelectSelected, QVariant::fromValue(m_selectedRecords));
}

void GenericSelectionVC::selectionCheckBoxHandler(int row)
{
    if (!m_multiSelect)
        return;
    if (const auto record = m_model->recordAt(row)) {
        record->isSelected = !record->isSelected;
        m_model->refreshRow(row);
    }
}

void GenericSelectionVC::selectAndClose()
{
    for (const auto& record : m_selectionRecords) {
        if (record->isSelected)
            m_selectedRecords.append(record);
    }
    post(NotificationNames::GenericSelectSelected, QVariant::fromValue<QObject*>(this));
}

void GenericSelectionVC::closeClick()
{
    post(NotificationNames::GenericSelectClosed, QVariant::fromValue<QObject*>(this));
}

void GenericSelectionVC::closeBtnClick()
{
    closeClick();
}

void GenericSelectionVC::post(const QString& name, const QVariant& object)
{
    NotificationCenter::defaultCenter()->post(
        name, object, {{controllerKey, QVariant::fromValue<QObject*>(this)}});
}

GenericSelectionVC* GenericSelectionVC::controllerOf(const NotificationCenter::Notification& n)
{
    return qobject_cast<GenericSelectionVC*>(n.userInfo.value(controllerKey).value<QObject*>());
}

std::optional<GenericSelectionRecordList>
GenericSelectionVC::recordsOf(const NotificationCenter::Notification& n)
{
    if (n.object.metaType() != QMetaType::fromType<GenericSelectionRecordList>())
        return std::nullopt;
    return n.object.value<GenericSelectionRecordList>();
}

// A press on a row's check box toggles that box alone: it does not select the row, which
// would toggle it once more.
bool GenericSelectionVC::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (watched != m_table->viewport() || !m_multiSelect ||
        (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
         type != QEvent::MouseButtonRelease))
        return QWidget::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    const QModelIndex index = m_table->indexAt(at);
    if (mouse->button() != Qt::LeftButton || !index.isValid() ||
        !GenericSelCellDelegate::checkBoxRect(m_table->visualRect(index)).contains(at))
        return QWidget::eventFilter(watched, event);
    if (type != QEvent::MouseButtonRelease)
        selectionCheckBoxHandler(index.row());
    return true;
}

void GenericSelectionVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_table->setFocus();
}
