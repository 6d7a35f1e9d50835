// The item screen's filter box: the drop-downs and tag tokens built from the stored filters,
// the filter controls, the tag selection popover and the box's slide open and shut.
#include "InventoryViewController.h"

#include "ItemListPane.h"
#include "editor/FilterChoices.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/RecordMetaTypes.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Tags.h"
#include "store/records/ShownName.h"
#include "ui/common/AGHoverButton.h"
#include "ui/common/GenericSelectionVC.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/NamedImages.h"
#include "ui/common/Popover.h"
#include "ui/common/SegmentedControl.h"
#include "ui/common/TagImages.h"
#include "ui/common/TagTokenField.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QToolButton>

namespace {

using Kind = FilterChoices::Kind;

// Springs of speed 60 settle in about this long.
constexpr int boxAnimationMs = 280;

// Describes one drop-down, so that the menu build and the change handler can loop over them
// instead of naming each. The id is a pointer to a member of ItemFilter: filter.*id reads or
// writes the field that belongs to the drop-down, which for the first entry is filterLocationID.
struct DropDown {
    const char* name;
    Kind kind;
    // Held untranslated: QT_TRANSLATE_NOOP just marks the text for the translators, and tr looks
    // it up when the menus are filled.
    const char* allEntry;
    std::optional<QString> ItemFilter::*id;
};

// In the order the menus are built: location, room, collection, heir.
const DropDown kDropDowns[] = {
    {"locNamesPopup", Kind::Location,
     QT_TRANSLATE_NOOP("InventoryViewController", " - All Locations -"),
     &ItemFilter::filterLocationID},
    {"roomNamesPopup", Kind::Room, QT_TRANSLATE_NOOP("InventoryViewController", " - All Rooms -"),
     &ItemFilter::filterRoomID},
    {"collectionNamesPopup", Kind::Collection,
     QT_TRANSLATE_NOOP("InventoryViewController", " - All Collections -"),
     &ItemFilter::filterCollectionID},
    {"heirNamesPopup", Kind::Heir, QT_TRANSLATE_NOOP("InventoryViewController", " - All Heirs -"),
     &ItemFilter::filterHeirID},
};

// The segments of the only-missing control, in the order of onlyShowMissingSelection.
const char* const kMissingSegments[] = {
    QT_TRANSLATE_NOOP("InventoryViewController", "Room"),
    QT_TRANSLATE_NOOP("InventoryViewController", "Tags"),
    QT_TRANSLATE_NOOP("InventoryViewController", "Collection"),
    QT_TRANSLATE_NOOP("InventoryViewController", "Location"),
    QT_TRANSLATE_NOOP("InventoryViewController", "Heir"),
};

QCheckBox* makeCheckBox(const QString& title, const char* name)
{
    auto* box = new QCheckBox(title);
    box->setObjectName(QLatin1String(name));
    return box;
}

// The segments are created before they are labelled by index. The first one starts out selected,
// so handlers that read selectedSegment find a choice even before the first click.
SegmentedControl* makeSegments(const QStringList& labels, const char* name)
{
    auto* control = new SegmentedControl;
    control->setObjectName(QLatin1String(name));
    control->setSegmentCount(int(labels.size()));
    for (int i = 0; i < labels.size(); ++i)
        control->setLabel(labels.at(i), i);
    control->setSelectedSegment(0);
    return control;
}

} // namespace

QWidget* InventoryViewController::buildFilterBox()
{
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(8, 2, 8, 2);
    grid->setSpacing(3);
    // The index also picks the place in m_filterPopups, so that array and kDropDowns must agree in
    // length and order. Two drop-downs share a grid row: index 2, the collections, goes to row 1,
    // column 0.
    for (size_t i = 0; i < std::size(kDropDowns); ++i) {
        auto* popup = new QComboBox;
        popup->setObjectName(QLatin1String(kDropDowns[i].name));
        // activated is sent for the user's choice and not when code fills or sets the box, so
        // building the menus posts no filter change. The check boxes are connected to clicked for
        // the same reason.
        connect(popup, &QComboBox::activated, this,
                &InventoryViewController::filterDropDownChanged);
        m_filterPopups[i] = popup;
        grid->addWidget(popup, int(i / 2), int(i % 2));
    }

    m_filterTokenField = new TagTokenField;
    m_filterTokenField->setObjectName(QStringLiteral("filterTokenField"));
    m_filterTokenField->setEditable(false);
    m_filterTokenField->setDelegate(this);
    m_filterTokenField->setToolTip(tr("Click a tag to choose the tags to list"));
    // The keyboard reaches the tags too: Space or Return opens the popover as a click does.
    // The field itself then, not its typing line, which a field that is not editable hides.
    m_filterTokenField->setFocusProxy(nullptr);
    // TabFocus lets the field take the keys by Tab but not by a mouse click.
    m_filterTokenField->setFocusPolicy(Qt::TabFocus);
    m_filterTokenField->installEventFilter(this);
    // Segment 0 means AND and segment 1 means OR; setFilteringMenus, tagsRelationshipChanged and
    // filterClearHandler depend on this order.
    m_tagRelationshipCtl = makeSegments({tr("AND"), tr("OR")}, "tagRelationshipCtl");
    connect(m_tagRelationshipCtl, &SegmentedControl::segmentClicked, this,
            &InventoryViewController::tagsRelationshipChanged);
    auto* tagRow = new QHBoxLayout;
    tagRow->addWidget(m_filterTokenField, 1);
    tagRow->addWidget(m_tagRelationshipCtl, 0, Qt::AlignTop);
    grid->addLayout(tagRow, 2, 0, 1, 2);

    m_filterShowArchived = makeCheckBox(tr("Show archived items"), "filterShowArchived");
    connect(m_filterShowArchived, &QCheckBox::clicked, this,
            &InventoryViewController::filterArchivedChanged);
    m_filterShowFlagged = makeCheckBox(tr("Only flagged items"), "filterShowFlagged");
    connect(m_filterShowFlagged, &QCheckBox::clicked, this,
            &InventoryViewController::filterFlaggedChanged);
    grid->addWidget(m_filterShowArchived, 3, 0);
    grid->addWidget(m_filterShowFlagged, 3, 1);

    m_onlyShowMissing = makeCheckBox(tr("Only items without:"), "onlyShowMissing");
    connect(m_onlyShowMissing, &QCheckBox::clicked, this,
            &InventoryViewController::onlyShowMissingChanged);
    QStringList segments;
    for (const char* label : kMissingSegments)
        segments << tr(label);
    m_listMissingSeg = makeSegments(segments, "listMissingSeg");
    // Disabled because the only-missing box starts unticked; onlyShowMissingChanged enables the
    // segments along with the box.
    m_listMissingSeg->setEnabled(false);
    connect(m_listMissingSeg, &SegmentedControl::segmentClicked, this,
            &InventoryViewController::listMissingChanged);
    auto* missingRow = new QHBoxLayout;
    missingRow->addWidget(m_onlyShowMissing);
    missingRow->addWidget(m_listMissingSeg);
    missingRow->addStretch(1);
    grid->addLayout(missingRow, 4, 0, 1, 2);
    return content;
}

// ---- Menu build and filter changes -------------------------------------------------------

void InventoryViewController::setFilteringMenus()
{
    const auto model = QNData::shared()->appData();
    if (!model)
        return;
    ItemFilter& filter = m_settings.filter;
    // Must come first: the boxes, the drop-downs and the tokens below are all set from the filter
    // as it stands after this call.
    m_settings.readFilter();
    m_filterShowArchived->setChecked(filter.showArchived);
    m_filterShowFlagged->setChecked(filter.showFlagged);
    m_tagRelationshipCtl->setSelectedSegment(filter.isTagRelationship_AND ? 0 : 1);

    for (size_t i = 0; i < std::size(kDropDowns); ++i) {
        const DropDown& about = kDropDowns[i];
        FilterChoices::fill(m_filterPopups[i], about.kind, tr(about.allEntry), filter.*about.id);
    }
    // A tag ID that names no tag gets no token but stays in the filter.
    showTagTokens(TagTokenField::tagsForIDs(makeIdList(filter.tagIDs())));
    // An ID that named no record is dropped from the screen's state; its key stays.
    for (size_t i = 0; i < std::size(kDropDowns); ++i)
        filter.*kDropDowns[i].id = FilterChoices::chosenID(m_filterPopups[i], kDropDowns[i].kind);

    // A box the on/off button had shut becomes visible again, so that a filter in force is
    // never hidden in it: one kept from the last run too.
    if (filter.anyInForce())
        setFilterBoxShown(true);
    // Comes after the drop-downs have been read back, so an ID that named no record does not light
    // the funnel.
    showFiltersInForce();
    m_didFinishSettingFilterMenu = true;
    // Remembers which inventory the menus and tokens were built from; dropDeletedFilterTags
    // compares it with the current one before it touches the tokens.
    m_filterMenusModel = model;
}

void InventoryViewController::showTagTokens(const TagTokenField::TagList& tags)
{
    // The two lists run in the same order, the tags in one and their shown names in the other.
    // Without tags the prompt is added to the names alone, so code that walks the tags does not
    // meet it.
    m_tokenObjectArray = tags;
    m_tokenFieldArray.clear();
    for (const auto& tag : tags)
        m_tokenFieldArray << ShownName::of(tag->name);
    if (m_tokenFieldArray.isEmpty())
        m_tokenFieldArray << tr("Click To Select Tags");
    m_filterTokenField->setObjectValue(m_tokenFieldArray);
    m_filterTokenField->setCategoryTags(m_tokenObjectArray);
    // The tokens have just been replaced, so the ring is set again to match the focus.
    showTokenFieldFocus(m_filterTokenField->hasFocus());
}

// The field draws no frame of its own: its first token is ringed while it has the keys.
void InventoryViewController::showTokenFieldFocus(bool focused)
{
    m_filterTokenField->selectToken(focused ? 0 : -1);
}

bool InventoryViewController::tokenFieldEvent(const QEvent* event)
{
    // Focus changes are just watched, so false lets the field handle them as well. A key that
    // opens the popover is used up by returning true.
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        showTokenFieldFocus(event->type() == QEvent::FocusIn);
        return false;
    case QEvent::KeyPress: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool opens = key->key() == Qt::Key_Space || key->key() == Qt::Key_Return ||
                           key->key() == Qt::Key_Enter;
        // The keypad modifier is masked out because Enter on the number pad arrives with it and
        // should open the popover. Ctrl+Space keeps its modifier after the mask and is passed on.
        if (!opens || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        didClickOnToken(m_filterTokenField);
        return true;
    }
    default:
        return false;
    }
}

void InventoryViewController::dropDeletedFilterTags()
{
    // The tokens of another inventory are rebuilt by the menu build.
    if (m_filterMenusModel.lock() != QNData::shared()->appData())
        return;
    TagTokenField::TagList kept;
    QStringList deleted;
    for (const auto& tag : std::as_const(m_tokenObjectArray)) {
        // A tag is kept only if its ID still leads to the very same object. One that was deleted,
        // or whose ID now leads to another object, loses its token.
        if (QNData::shared()->getTagFromID(tag->ID) == tag)
            kept << tag;
        else if (tag->ID)
            deleted << *tag->ID;
    }
    if (kept.size() == m_tokenObjectArray.size())
        return;
    ItemFilter& filter = m_settings.filter;
    // Only the IDs of dropped tokens are removed, so an ID that had no token stays. From A, B and
    // C with B deleted, the filter becomes A,C; when none is left it is nullopt and not an empty
    // text.
    QStringList ids = filter.tagIDs();
    ids.removeIf([&](const QString& id) { return deleted.contains(id); });
    filter.filterTagID = ids.isEmpty() ? std::nullopt : std::optional(ids.join(u','));
    m_settings.writeFilterIDs();
    showTagTokens(kept);
    showFiltersInForce();
}

// The drop-downs are read here, but the tag IDs must already be in the filter:
// genericSelect_Selected puts them there before it posts the change. The filter is stored before
// the list is reloaded.
void InventoryViewController::filterChangeHandler()
{
    ItemFilter& filter = m_settings.filter;
    for (size_t i = 0; i < std::size(kDropDowns); ++i)
        filter.*kDropDowns[i].id = FilterChoices::chosenID(m_filterPopups[i], kDropDowns[i].kind);
    m_settings.writeFilterIDs();
    UserDefaults::setValue(QStringLiteral("isTagRelationship_AND"), filter.isTagRelationship_AND);
    showFiltersInForce();
    reloadData();
}

// Whatever narrows or widens the list shows: the funnel is lit and the clear button offered,
// with the box open or shut.
void InventoryViewController::showFiltersInForce()
{
    const bool hidden = !m_settings.filter.anyInForce();
    // The button is hidden in collapsed mode as well, while the stored flag follows the filters
    // alone. With a filter in force in collapsed mode the button is hidden and the flag is false.
    m_filterClearBtn->setHidden(hidden || m_collapsedMode);
    m_isStoredFilterClearButtonHiden = hidden;
    showFilterOnOffImage();
}

// The clear button: every filter of the box goes, the options too.
void InventoryViewController::filterClearAllAction()
{
    ItemFilter& filter = m_settings.filter;
    filter.showArchived = false;
    filter.showFlagged = false;
    filter.onlyShowMissingOption = false;
    // The stored values are reset along with the fields because filterClearHandler goes on to
    // setFilteringMenus, which calls readFilter again. That build does not set the only-missing
    // box, so it is unticked here by hand.
    UserDefaults::setValue(QStringLiteral("showArchived"), false);
    UserDefaults::setValue(QStringLiteral("showFlagged"), false);
    m_onlyShowMissing->setChecked(false);
    m_listMissingSeg->setEnabled(false);
    filterClearHandler();
}

void InventoryViewController::filterClearHandler()
{
    // Clears the IDs and returns the tags to AND, but leaves the archived, flagged and
    // only-missing options to filterClearAllAction. The menus are rebuilt before the list is
    // reloaded, so both start from the same cleared filter.
    clearFilterIDs();
    m_settings.filter.isTagRelationship_AND = true;
    m_tagRelationshipCtl->setSelectedSegment(0);
    UserDefaults::setValue(QStringLiteral("isTagRelationship_AND"), true);
    setFilteringMenus();
    reloadData();
}

void InventoryViewController::postFilterChange()
{
    NotificationCenter::defaultCenter()->post(NotificationNames::ItemFilterChangeEvent);
}

// The drop-downs' choice is read by the change handler.
void InventoryViewController::filterDropDownChanged()
{
    postFilterChange();
}

void InventoryViewController::tagsRelationshipChanged()
{
    m_settings.filter.isTagRelationship_AND = m_tagRelationshipCtl->selectedSegment() == 0;
    UserDefaults::setValue(QStringLiteral("isTagRelationship_AND"),
                           m_settings.filter.isTagRelationship_AND);
    postFilterChange();
}

void InventoryViewController::filterArchivedChanged()
{
    m_settings.filter.showArchived = m_filterShowArchived->isChecked();
    UserDefaults::setValue(QStringLiteral("showArchived"), m_settings.filter.showArchived);
    postFilterChange();
}

void InventoryViewController::filterFlaggedChanged()
{
    m_settings.filter.showFlagged = m_filterShowFlagged->isChecked();
    UserDefaults::setValue(QStringLiteral("showFlagged"), m_settings.filter.showFlagged);
    postFilterChange();
}

// Not kept: each start of the program begins with the option off.
void InventoryViewController::onlyShowMissingChanged()
{
    ItemFilter& filter = m_settings.filter;
    filter.onlyShowMissingOption = m_onlyShowMissing->isChecked();
    // The segment is read together with the box, so the first tick uses the segment already
    // showing, even if no segment was ever clicked.
    filter.onlyShowMissingSelection = m_listMissingSeg->selectedSegment();
    m_listMissingSeg->setEnabled(filter.onlyShowMissingOption);
    postFilterChange();
}

void InventoryViewController::listMissingChanged()
{
    m_settings.filter.onlyShowMissingSelection = m_listMissingSeg->selectedSegment();
    postFilterChange();
}

// ---- Tag selection popover ---------------------------------------------------------------

void InventoryViewController::didClickOnToken(TokenField*)
{
    // A second click or key press on the field closes the popover and leaves the filter as it was.
    if (m_selectionTagsPopover && m_selectionTagsPopover->isShown()) {
        m_selectionTagsPopover->close();
        m_selectionTagsPopover = nullptr;
        return;
    }
    if (m_selectionTagsPopover)
        m_selectionTagsPopover->deleteLater();

    GenericSelectionRecordList records;
    const QStringList chosen = m_settings.filter.tagIDs();
    if (const auto model = QNData::shared()->appData(); model && model->tags)
        for (const auto& tag : std::as_const(*model->tags)) {
            if (!tag)
                continue;
            const QString id = tag->ID.value_or(QString());
            // The tag itself travels in the record, and genericSelect_Selected takes it out again
            // instead of looking it up by its ID.
            auto record = GenericSelectionRecord::make(
                id, ShownName::of(tag->name), tag->desc.value_or(QString()),
                NamedImages::image(TagImages::name(tag->hexColorString, QStringLiteral("Tag"),
                                                   QStringLiteral("whiteTag"))),
                QVariant::fromValue(tag));
            // The filter holds tags by ID, so a tag without one is listed but never starts out
            // ticked.
            record->isSelected = tag->ID && chosen.contains(id);
            records << record;
        }

    auto* picker = new GenericSelectionVC;
    picker->setRadius(3);
    auto* popover = new Popover(this);
    popover->setContentWidget(picker);
    popover->setCanBecomeKey(true);
    popover->setBehavior(Popover::ApplicationDefined);
    connect(popover, &Popover::popoverWillShow, picker, [picker, records] {
        picker->setSelectionRecords(records);
        picker->setMultiSelect(true);
        picker->setRadius(0);
        picker->setBorderWidth(0);
        picker->setViewTitle(tr("Select tags"));
        picker->reloadData();
    });
    connect(popover, &Popover::popoverDidClose, popover, &QObject::deleteLater);
    m_selectionTagsPopover = popover;
    popover->showRelativeTo({}, m_filterTokenField, Qt::RightEdge);
}

Popover* InventoryViewController::RBLSelectionTagsPopover() const
{
    return m_selectionTagsPopover;
}

void InventoryViewController::genericSelect_Selected(
    const NotificationCenter::Notification& notification)
{
    GenericSelectionVC* picker = GenericSelectionVC::controllerOf(notification);
    // More than one popover answers through this notification. One that ownsSelectionPopover
    // recognises goes to tagsChosen; for the rest, the picker must be the very one inside the
    // filter's open popover, or the answer is ignored.
    if (ownsSelectionPopover(notification)) {
        tagsChosen(*picker);
        return;
    }
    if (!picker || !m_selectionTagsPopover || !m_selectionTagsPopover->isShown() ||
        m_selectionTagsPopover->contentWidget() != picker)
        return;
    QStringList ids;
    TagTokenField::TagList tags;
    for (const auto& record : picker->selectedRecords())
        if (auto tag = record->obj.value<std::shared_ptr<QNP_Tags>>()) {
            ids << record->ID;
            tags << tag;
        }
    // Tags A and B are held as A,B, and choosing none gives nullopt, which lifts the tag filter.
    // This must be set before postFilterChange, since filterChangeHandler stores the tag IDs as it
    // finds them.
    m_settings.filter.filterTagID = ids.isEmpty() ? std::nullopt : std::optional(ids.join(u','));
    showTagTokens(tags);
    m_selectionTagsPopover->close();
    m_selectionTagsPopover = nullptr;
    postFilterChange();
}

void InventoryViewController::genericSelect_Closed(
    const NotificationCenter::Notification& notification)
{
    if (ownsSelectionPopover(notification)) {
        closeSelectionPopover();
        return;
    }
    GenericSelectionVC* picker = GenericSelectionVC::controllerOf(notification);
    // Whether the popover is shown is not asked here, because the pointer must be dropped even
    // when it has already closed. The filter is not changed.
    if (!picker || !m_selectionTagsPopover || m_selectionTagsPopover->contentWidget() != picker)
        return;
    if (m_selectionTagsPopover->isShown())
        m_selectionTagsPopover->close();
    m_selectionTagsPopover = nullptr;
}

// ---- The box sliding open and shut -------------------------------------------------------

void InventoryViewController::showFilterBoxClick()
{
    showFilterBox(!m_isFilterBoxOn);
}

// The table's top springs with a little bounce, the box's height without; the box fades.
void InventoryViewController::showFilterBox(bool open)
{
    const auto top = QByteArrayLiteral("itemsTableTop");
    const auto height = QByteArrayLiteral("filterHeight");
    const auto opacity = QByteArrayLiteral("opacity");
    // The state and the icon change when the slide begins, not when it ends, so a click in
    // mid-slide turns the box back.
    m_isFilterBoxOn = open;
    showFilterOnOffImage();
    QWidget* box = m_listArea->filterBox();
    if (open) {
        // Made visible first, or the slide and the fade would run unseen. The empty start values
        // make Qt begin at the current position, so a box caught half shut opens from there.
        box->setHidden(false);
        animate(QStringLiteral("itemsTableAnimate1"), m_listArea, top, {}, itemTableTop_1,
                QEasingCurve::OutBack);
        animate(QStringLiteral("fade"), m_filterBoxAlpha, opacity, 0.0, 1.0,
                QEasingCurve::InOutQuad);
        animate(QStringLiteral("filtersBoxAnimate1"), m_listArea, height, {}, FILTER_BOX_HEIGHT,
                QEasingCurve::OutCubic);
        return;
    }
    // Once shut the box is hidden, out of the way of the keys.
    takeKeysFromFilterBox();
    QPropertyAnimation* shutting = animate(QStringLiteral("filtersBoxAnimate2"), m_listArea, height,
                                           {}, 0, QEasingCurve::OutCubic);
    // The flag is read when the slide ends, not when it begins, so a box that was reopened in the
    // meantime is not hidden.
    connect(shutting, &QPropertyAnimation::finished, box, [this, box] {
        if (!m_isFilterBoxOn)
            box->setHidden(true);
    });
    animate(QStringLiteral("fade"), m_filterBoxAlpha, opacity, 1.0, 0.0, QEasingCurve::InOutQuad);
    animate(QStringLiteral("itemsTableAnimate2"), m_listArea, top, {}, itemTableTop_2,
            QEasingCurve::OutBack);
}

QPropertyAnimation* InventoryViewController::animate(const QString& key, QObject* target,
                                                     const QByteArray& property,
                                                     const QVariant& from, const QVariant& to,
                                                     int easing)
{
    // Two animations of one property would pull it both ways.
    for (auto it = m_boxAnimations.begin(); it != m_boxAnimations.end();) {
        QPropertyAnimation* running = it.value();
        // Besides the same key, another animation of the same property on the same object is
        // stopped. Opening while the box is shutting shows why: filtersBoxAnimate1 and
        // filtersBoxAnimate2 have different keys, but both drive filterHeight. Entries whose
        // animation has already been deleted are removed on the way.
        if (running && (it.key() == key ||
                        (running->targetObject() == target && running->propertyName() == property)))
            running->stop();
        it = running ? std::next(it) : m_boxAnimations.erase(it);
    }
    auto* animation = new QPropertyAnimation(target, property, this);
    animation->setDuration(boxAnimationMs);
    animation->setEasingCurve(QEasingCurve::Type(easing));
    if (from.isValid())
        animation->setStartValue(from);
    animation->setEndValue(to);
    m_boxAnimations.insert(key, animation);
    // The animation deletes itself once it ends or is stopped. The returned pointer is therefore
    // for use right after the call, as showFilterBox does to connect to finished, and is not to be
    // kept.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}

void InventoryViewController::stopFilterBoxAnimations()
{
    for (const QPointer<QPropertyAnimation>& running : std::as_const(m_boxAnimations))
        if (running)
            running->stop();
    m_boxAnimations.clear();
}

void InventoryViewController::setFilterBoxShown(bool open)
{
    // Puts the box in its final state without a slide. Running animations are stopped first, or
    // their next step would overwrite the values set here.
    stopFilterBoxAnimations();
    m_isFilterBoxOn = open;
    m_listArea->setItemsTableTop(open ? itemTableTop_1 : itemTableTop_2);
    m_listArea->setFilterHeight(open ? FILTER_BOX_HEIGHT : 0);
    m_filterBoxAlpha->setOpacity(open ? 1.0 : 0.0);
    // Done before the box is hidden: Qt moves the focus by itself when the widget that has it is
    // hidden, and its choice need not be the list.
    if (!open)
        takeKeysFromFilterBox();
    m_listArea->filterBox()->setHidden(!open);
    showFilterOnOffImage();
}

// A shut box takes no keys: those it had go to the list.
void InventoryViewController::takeKeysFromFilterBox()
{
    // False when no widget has the focus or when it lies outside the box, so the list does not
    // take keys from other parts of the window.
    if (m_listArea->filterBox()->isAncestorOf(QApplication::focusWidget()))
        m_tableViewA->setFocus(Qt::OtherFocusReason);
}

// Lit while a filter is in force; else filled while the box is open, an outline while shut.
void InventoryViewController::showFilterOnOffImage()
{
    // A filter in force goes before the open state: FilterA shows for an open box as well as a
    // shut one, and FilterN and FilterS appear just when nothing is filtered.
    const QString name = m_settings.filter.anyInForce() ? QStringLiteral("FilterA")
                         : m_isFilterBoxOn              ? QStringLiteral("FilterN")
                                                        : QStringLiteral("FilterS");
    // Called on each change of the filters or the box, so the icon is fetched and set only when
    // its name differs from the one showing.
    if (name == m_filterOnOffImage)
        return;
    m_filterOnOffImage = name;
    m_filterOnOffbtn->setIcon(NamedImages::icon(name));
}

int InventoryViewController::itemsTableTop() const
{
    return m_listArea->itemsTableTop();
}

int InventoryViewController::filterBoxHeight() const
{
    return m_listArea->filterHeight();
}

qreal InventoryViewController::filterBoxAlpha() const
{
    return m_filterBoxAlpha->opacity();
}
