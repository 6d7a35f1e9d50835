/*
 * Lets the user narrow the items by four combo boxes and tells the rest of the program through one
 * notification whenever a choice changes. The constructor builds the form, connects the signals
 * and only then loads the stored choices, so that opening the panel announces nothing. A pick runs
 * the slot of its combo box, which ends in postChange; the notification is posted without the
 * choice, which selectedRowID gives on request. The tag row also has a colour image, which
 * tagChosen and clearAction keep in step with the picks.
 */
#include "ItemFilterVC.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Tags.h"
#include "ui/common/NamedImages.h"
#include "ui/common/TagImages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int tagImageSize = 20;

// A null string means that nothing is stored and becomes nullopt. A string that is empty but not
// null would still be passed on as an ID.
std::optional<QString> storedID(const char* key)
{
    const QString id = UserDefaults::stringForKey(QLatin1String(key));
    return id.isNull() ? std::nullopt : std::optional<QString>(id);
}

// The combo box has no parent yet; it gets one when the constructor's layouts are installed on the
// panel, which then owns it.
QComboBox* makePopup(const char* name)
{
    auto* popup = new QComboBox;
    popup->setObjectName(QLatin1String(name));
    return popup;
}

} // namespace

ItemFilterVC::ItemFilterVC(QWidget* parent)
    : QWidget(parent), m_locNamesPopup(makePopup("locNamesPopup")),
      m_roomNamesPopup(makePopup("roomNamesPopup")),
      m_collectionNamesPopup(makePopup("collectionNamesPopup")),
      m_tagNamesPopup(makePopup("tagNamesPopup")), m_tagImage(new QLabel)
{
    m_tagImage->setObjectName(QStringLiteral("tagImage"));
    // White comes first because loadStoredChoice changes the image only when a stored tag is
    // found.
    showTagImage(QStringLiteral("whiteBtnN"));
    auto* tagRow = new QHBoxLayout;
    tagRow->addWidget(m_tagNamesPopup, 1);
    tagRow->addWidget(m_tagImage);
    auto* form = new QFormLayout;
    form->addRow(tr("Location:"), m_locNamesPopup);
    form->addRow(tr("Room:"), m_roomNamesPopup);
    form->addRow(tr("Collection:"), m_collectionNamesPopup);
    form->addRow(tr("Tag:"), tagRow);

    auto* clear = new QPushButton(tr("Clear"));
    clear->setObjectName(QStringLiteral("clearButton"));
    auto* cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    auto* ok = new QPushButton(tr("OK"));
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(clear);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // QComboBox::activated is emitted for the user's picks only, not when code changes the index.
    // Filling or resetting the combo boxes therefore runs none of these slots.
    connect(m_locNamesPopup, &QComboBox::activated, this, &ItemFilterVC::locationChangeAction);
    connect(m_roomNamesPopup, &QComboBox::activated, this, &ItemFilterVC::roomChangeAction);
    connect(m_collectionNamesPopup, &QComboBox::activated, this,
            &ItemFilterVC::collectionChangeAction);
    connect(m_tagNamesPopup, &QComboBox::activated, this, &ItemFilterVC::tagChangeAction);
    connect(clear, &QPushButton::clicked, this, &ItemFilterVC::clearAction);
    connect(cancel, &QPushButton::clicked, this, &ItemFilterVC::cancelAction);
    connect(ok, &QPushButton::clicked, this, &ItemFilterVC::okAction);
    // This comes last because it fills the combo boxes and may replace the tag image, so all of
    // them must exist by now.
    loadStoredChoice();
}

// A stored tag filter of several tags, joined with commas, is no one tag's ID and so matches
// no entry.
void ItemFilterVC::loadStoredChoice()
{
    FilterChoices::fill(m_locNamesPopup, Kind::Location, tr(" - All Locations -"),
                        storedID("filterLocationID"));
    FilterChoices::fill(m_roomNamesPopup, Kind::Room, tr(" - All Rooms -"),
                        storedID("filterRoomID"));
    FilterChoices::fill(m_collectionNamesPopup, Kind::Collection, tr(" - All Collections -"),
                        storedID("filterCollectionID"));
    if (FilterChoices::fill(m_tagNamesPopup, Kind::Tag, tr(" - All Tags -"),
                            storedID("filterTagID")))
        tagChosen();
}

// An heir has no combo box in this panel, so Kind::Heir gives null and callers must check for it.
// There is no default case, so a compiler can warn when a new kind is left out.
QComboBox* ItemFilterVC::popup(Kind kind) const
{
    switch (kind) {
    case Kind::Location:
        return m_locNamesPopup;
    case Kind::Room:
        return m_roomNamesPopup;
    case Kind::Collection:
        return m_collectionNamesPopup;
    case Kind::Tag:
        return m_tagNamesPopup;
    case Kind::Heir:
        break;
    }
    return nullptr;
}

std::optional<QString> ItemFilterVC::selectedRowID(Kind kind) const
{
    const QComboBox* chooser = popup(kind);
    return chooser ? FilterChoices::chosenID(chooser, kind) : std::nullopt;
}

QString ItemFilterVC::colourImageName(const std::optional<QString>& colour)
{
    return TagImages::name(colour, QStringLiteral("BtnS"), QStringLiteral("whiteBtnN"));
}

void ItemFilterVC::showTagImage(const QString& name)
{
    // The name is stored together with the pixmap, since a QPixmap does not tell which image it
    // came from. Change the image only through this method, or tagImageName will no longer match
    // what is shown.
    m_tagImageName = name;
    m_tagImage->setPixmap(
        NamedImages::pixmap(name, QSize(tagImageSize, tagImageSize), devicePixelRatioF()));
}

// The all entry leaves the image as it was.
void ItemFilterVC::tagChosen()
{
    // Two look-ups must succeed before the image changes: the chosen entry must give an ID, and
    // the store must have a tag with that ID.
    if (const auto id = selectedRowID(Kind::Tag))
        if (const auto tag = QNData::shared()->getTagFromID(id))
            showTagImage(colourImageName(tag->hexColorString));
}

void ItemFilterVC::postChange()
{
    NotificationCenter::defaultCenter()->post(NotificationNames::ItemFilterChangeEvent);
}

void ItemFilterVC::locationChangeAction()
{
    postChange();
}

void ItemFilterVC::roomChangeAction()
{
    postChange();
}

void ItemFilterVC::collectionChangeAction()
{
    postChange();
}

void ItemFilterVC::tagChangeAction()
{
    // The image is updated before the change is posted, so an observer that reads tagImageName
    // gets the new name.
    tagChosen();
    postChange();
}

void ItemFilterVC::clearAction()
{
    // The image is reset by hand because tagChosen does nothing when no tag is chosen.
    showTagImage(QStringLiteral("whiteBtnN"));
    for (QComboBox* chooser :
         {m_locNamesPopup, m_roomNamesPopup, m_collectionNamesPopup, m_tagNamesPopup})
        FilterChoices::chooseAll(chooser);
    // The resets above emit no activated signal, so this single post announces all four together.
    postChange();
}

void ItemFilterVC::cancelAction()
{
    // Each pick was already announced when it was made, so closing posts nothing and puts no
    // earlier choice back.
    window()->close();
}

void ItemFilterVC::okAction()
{
    window()->close();
}
