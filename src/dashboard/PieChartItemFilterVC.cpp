/*
 * Fills four pop-ups from the shared data and turns each choice into a record pointer that the
 * owner can read. The constructor builds the widgets, then loadMenus fills them and selects the
 * records whose IDs the user defaults hold. A choice by the user runs that pop-up's action, which
 * takes over the record, for a tag also changes the colour image, and last posts the change event.
 * The event carries no data, so the public record pointers have to be up to date before it is
 * posted.
 */
#include "PieChartItemFilterVC.h"

#include "dashboard/core/PieChartModel.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/RecordMetaTypes.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/ShownName.h"
#include "ui/common/NamedImages.h"
#include "ui/common/Popover.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr QSize tagImageSize(16, 16);

// Fills the pop-up with its "all" item and one item per record carrying the record, and
// selects the record whose ID is stored; gives that record, or none.
template <class T>
std::shared_ptr<T> fill(QComboBox* popup, const QString& allTitle, const RecordList<T>& records,
                        QLatin1String storedKey)
{
    popup->clear();
    // This item carries no data and has index 0; chosenRecord and clearAction rely on both.
    popup->addItem(allTitle);
    // A missing key gives no value, which the loop tests first, so without a stored filter no
    // record is chosen, whatever its ID.
    const std::optional<QString> stored = UserDefaults::contains(storedKey)
                                              ? std::optional(UserDefaults::stringForKey(storedKey))
                                              : std::nullopt;
    std::shared_ptr<T> chosen;
    // Stays at the "all" item if the stored ID belongs to none of the records, for example after a
    // deletion.
    int chosenIndex = 0;
    if (records) {
        for (const auto& record : std::as_const(*records)) {
            popup->addItem(ShownName::of(record->name), QVariant::fromValue(record));
            if (stored && record->ID == stored) {
                chosen = record;
                // The item just added is the last one: after the "all" item and two records the
                // count is 3 and the index 2. If two records shared the ID, the later one would
                // win.
                chosenIndex = popup->count() - 1;
            }
        }
    }
    popup->setCurrentIndex(chosenIndex);
    return chosen;
}

// The "all" item's empty data converts to a null pointer, which stands for no restriction. T has
// to be the record type that fill stored in this pop-up, or the result is null as well.
template <class T> std::shared_ptr<T> chosenRecord(const QComboBox* popup)
{
    return popup->currentData().value<std::shared_ptr<T>>();
}

} // namespace

PieChartItemFilterVC::PieChartItemFilterVC(QWidget* parent) : QWidget(parent)
{
    const auto popup = [this](const char* name, void (PieChartItemFilterVC::*action)()) {
        auto* box = new QComboBox;
        box->setObjectName(QLatin1String(name));
        box->setMinimumWidth(200);
        // The activated signal follows only a choice by the user, so filling a pop-up or setting
        // its index in code posts no change event.
        connect(box, &QComboBox::activated, this, action);
        return box;
    };
    m_locNamesPopup = popup("locNamesPopup", &PieChartItemFilterVC::locationChangeAction);
    m_roomNamesPopup = popup("roomNamesPopup", &PieChartItemFilterVC::roomChangeAction);
    m_collectionNamesPopup =
        popup("collectionNamesPopup", &PieChartItemFilterVC::collectionChangeAction);
    m_tagNamesPopup = popup("tagNamesPopup", &PieChartItemFilterVC::tagChangeAction);
    m_tagImageView = new QLabel;
    m_tagImageView->setObjectName(QStringLiteral("tagImage"));

    auto* tagRow = new QHBoxLayout;
    tagRow->addWidget(m_tagNamesPopup, 1);
    tagRow->addWidget(m_tagImageView);
    auto* form = new QFormLayout;
    form->addRow(tr("Location:"), m_locNamesPopup);
    form->addRow(tr("Room:"), m_roomNamesPopup);
    form->addRow(tr("Collection:"), m_collectionNamesPopup);
    form->addRow(tr("Tag:"), tagRow);

    const auto button = [this](const char* name, const QString& title,
                               void (PieChartItemFilterVC::*action)()) {
        auto* pushButton = new QPushButton(title);
        pushButton->setObjectName(QLatin1String(name));
        connect(pushButton, &QPushButton::clicked, this, action);
        return pushButton;
    };
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button("clearButton", tr("Clear"), &PieChartItemFilterVC::clearAction));
    buttons->addStretch(1);
    buttons->addWidget(button("cancelButton", tr("Cancel"), &PieChartItemFilterVC::cancelAction));
    auto* ok = button("okButton", tr("OK"), &PieChartItemFilterVC::okAction);
    ok->setDefault(true);
    buttons->addWidget(ok);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 12);
    column->addLayout(form);
    column->addLayout(buttons);
    // Comes last because it fills the pop-ups and the image label made above.
    loadMenus();
}

void PieChartItemFilterVC::loadMenus()
{
    // Without loaded data the pop-ups stay empty and the four records null.
    const auto model = QNData::shared()->appData();
    if (!model)
        return;
    selectedLocationRow = fill(m_locNamesPopup, tr(" - All Locations -"), model->locationsArray,
                               PieChartModel::filterLocationKey);
    selectedRoomRow =
        fill(m_roomNamesPopup, tr(" - All Rooms -"), model->rooms, PieChartModel::filterRoomKey);
    selectedCollectionRow = fill(m_collectionNamesPopup, tr(" - All Collections -"),
                                 model->collections, PieChartModel::filterCollectionKey);
    selectedTagRow =
        fill(m_tagNamesPopup, tr(" - All Tags -"), model->tags, PieChartModel::filterTagKey);
    // Shows the stored tag's colour at once, before the user touches the pop-up.
    setTagImage(tagImageName(selectedTagRow ? selectedTagRow->hexColorString : std::nullopt));
}

// The comparison is case-sensitive: "RED" gives "redBtnS", but "red" falls back to "whiteBtnN". A
// white tag gives "whiteBtnS", which differs from the image for no tag.
QString PieChartItemFilterVC::tagImageName(const std::optional<QString>& colourName)
{
    static const QStringList known{"BLUE",  "ORANGE", "RED",   "GRAY",
                                   "GREEN", "PINK",   "WHITE", "YELLOW"};
    if (!colourName || !known.contains(*colourName))
        return QStringLiteral("whiteBtnN");
    return colourName->toLower() + QStringLiteral("BtnS");
}

void PieChartItemFilterVC::setTagImage(const QString& name)
{
    m_tagImageName = name;
    // The pixel ratio is passed along so that the image can suit a high-resolution screen.
    m_tagImageView->setPixmap(NamedImages::pixmap(name, tagImageSize, devicePixelRatioF()));
}

void PieChartItemFilterVC::locationChangeAction()
{
    selectedLocationRow = chosenRecord<QNPAssetLocation>(m_locNamesPopup);
    postChange();
}

void PieChartItemFilterVC::roomChangeAction()
{
    selectedRoomRow = chosenRecord<QNP_Rooms>(m_roomNamesPopup);
    postChange();
}

void PieChartItemFilterVC::collectionChangeAction()
{
    selectedCollectionRow = chosenRecord<QNP_Collections>(m_collectionNamesPopup);
    postChange();
}

void PieChartItemFilterVC::tagChangeAction()
{
    selectedTagRow = chosenRecord<QNP_Tags>(m_tagNamesPopup);
    setTagImage(tagImageName(selectedTagRow ? selectedTagRow->hexColorString : std::nullopt));
    postChange();
}

// Resets the records, the image and the pop-ups together and posts a single event at the end, so
// no listener sees a half-cleared filter.
void PieChartItemFilterVC::clearAction()
{
    setTagImage(QStringLiteral("whiteBtnN"));
    selectedLocationRow = nullptr;
    selectedRoomRow = nullptr;
    selectedCollectionRow = nullptr;
    selectedTagRow = nullptr;
    // Setting the index in code runs none of the change actions, hence the records are reset
    // separately above.
    for (QComboBox* popup :
         {m_locNamesPopup, m_roomNamesPopup, m_tagNamesPopup, m_collectionNamesPopup})
        popup->setCurrentIndex(0);
    postChange();
}

void PieChartItemFilterVC::closePopover()
{
    // Looked up at the time of closing; with no popover around it, the top-level window is closed
    // instead.
    if (Popover* popover = Popover::enclosing(this))
        popover->close();
    else
        window()->close();
}

void PieChartItemFilterVC::postChange()
{
    NotificationCenter::defaultCenter()->post(NotificationNames::PieChartItemFilterChangeEvent);
}
