/*
 * Builds and drives the form that adds or edits one inventory item. The constructor creates the
 * widgets, then fills lists, pop-ups and labels from the shared store. setAssetRecord() just keeps
 * the record; setValues() copies it into the fields, or prepares a new item if there is none.
 * Dates, the depreciation rate and the chosen records live in members beside the widgets, and
 * handlers keep the two in step. Those handlers hang on signals that setters such as setChecked()
 * do not send, so filling code calls them itself. Showing the form sets the state that later
 * closing is compared with.
 */
#include "EditAssetCategoryViewController.h"

#include "EditAssetCategoryForm.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/ShownName.h"
#include "ui/common/CompletionClicks.h"
#include "ui/common/CustomizableTabView.h"
#include "ui/common/FocusChain.h"
#include "ui/common/MonthCalendarView.h"
#include "ui/common/NamedColors.h"
#include "ui/common/Popover.h"
#include "ui/common/QNTextField.h"
#include "ui/common/RecordEditor.h"
#include "ui/common/SegmentedControl.h"
#include "ui/common/TagTokenField.h"
#include "ui/common/UnsavedChangeQuestion.h"
#include "util/ColorUtils.h"
#include "util/ImageUtils.h"
#include "util/NameOrder.h"
#include "util/StringUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace {

// The helpers here return widgets without a parent; the layout that takes a widget in gives it its
// parent, and with that its owner.
QLineEdit* textField(const char* name)
{
    auto* field = new QNTextField;
    field->setObjectName(QLatin1String(name));
    // The tab panel is recessed: the translucent default would hide the fields in it.
    field->setQnBackgroundColor(ACatBGView::fieldColour());
    return field;
}

QPlainTextEdit* textArea(const char* name, int lines)
{
    auto* area = new QPlainTextEdit;
    area->setObjectName(QLatin1String(name));
    // Tab moves on to the next field, as in the single-line fields, instead of putting a tab
    // character into the text.
    area->setTabChangesFocus(true);
    // The height follows the font: with a line spacing of 16 pixels, two lines give 16 * 2 + 12 =
    // 44 pixels.
    area->setFixedHeight(area->fontMetrics().lineSpacing() * lines + 12);
    return area;
}

QComboBox* popUp(const char* name)
{
    auto* popUp = new QComboBox;
    popUp->setObjectName(QLatin1String(name));
    // The width comes from the minimum contents length below and not from the entries, so a long
    // record name does not widen the whole form.
    popUp->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    popUp->setMinimumContentsLength(20);
    return popUp;
}

// Typed text is kept as typed; the list only offers completions.
QComboBox* comboBox(const char* name)
{
    QComboBox* combo = popUp(name);
    // Has to come before the calls on completer(): Qt gives a combo box its completer along with
    // the line edit, and completer() is null while the box is not editable.
    combo->setEditable(true);
    // By default Return would add the typed text to the list as a new entry.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    // An editable combo box completes inline by default, which writes the rest of a suggestion
    // into the field; a popup leaves the typed text alone.
    combo->completer()->setCompletionMode(QCompleter::PopupCompletion);
    CompletionClicks::passOn(combo->completer());
    return combo;
}

QCheckBox* checkBox(const QString& title, const char* name)
{
    auto* box = new QCheckBox(title);
    box->setObjectName(QLatin1String(name));
    return box;
}

QLabel* label(const QString& text = {}, const char* name = nullptr)
{
    auto* label = new QLabel(text);
    // Record names and custom field labels come from the user's data. As plain text, a name
    // containing "<b>" shows those characters instead of being taken as markup.
    label->setTextFormat(Qt::PlainText);
    if (name)
        label->setObjectName(QLatin1String(name));
    return label;
}

QToolButton* calendarButton(const char* name)
{
    auto* button = new QToolButton;
    button->setObjectName(QLatin1String(name));
    button->setText(QStringLiteral("…"));
    // A free function has no tr() of its own; going through the class keeps the text in the same
    // translation context as the rest of the form.
    button->setToolTip(EditAssetCategoryViewController::tr("Choose a date"));
    return button;
}

QWidget* row(std::initializer_list<QWidget*> widgets, bool stretch = false)
{
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    // Without its own margins the box lines up with the fields that stand directly in the form.
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    // The stretch takes the spare width, so the widgets keep to the left at their own size.
    if (stretch)
        layout->addStretch();
    return box;
}

QFormLayout* formOf(QWidget* page)
{
    auto* form = new QFormLayout(page);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return form;
}

// The three overloads leave the widget as it is when there is no value; they do not empty it. An
// empty but present text does replace what is shown.
void setTextWhenSet(QLineEdit* field, const std::optional<QString>& text)
{
    if (text)
        field->setText(*text);
}

void setTextWhenSet(QPlainTextEdit* area, const std::optional<QString>& text)
{
    if (text)
        area->setPlainText(*text);
}

void setTextWhenSet(QComboBox* combo, const std::optional<QString>& text)
{
    // Sets the edit line alone, so a value that is not among the listed entries shows as well.
    if (text)
        combo->setEditText(*text);
}

// A number the item does not have shows as an empty field, not as 0.
QString wholeNumberText(const std::optional<double>& number)
{
    // The cast cuts off the fraction, and the locale adds its grouping: 1234.9 shows as 1,234 in
    // US English.
    return number ? QLocale().toString(qint64(*number)) : QString();
}

QString numberText(const std::optional<double>& number)
{
    return number ? EditAssetCategoryForm::numberText(*number) : QString();
}

} // namespace

// Refills the pop-up and m_entries together. Entry 0 is the "undefined" title and has no record,
// so the pop-up's entry i belongs to m_entries[i - 1]. The chosen record is not touched: after a
// refill the pop-up stands on entry 0 until choose() runs again.
template <class T>
template <class Title>
void EditAssetCategoryViewController::RecordPopUp<T>::fill(
    const QString& firstTitle, const std::shared_ptr<QList<std::shared_ptr<T>>>& records,
    Title title)
{
    popUp->clear();
    popUp->addItem(firstTitle);
    m_entries.clear();
    if (!records)
        return;
    // A null record, or one for which title gives nothing, is left out of both lists. Skipping it
    // in one of them would shift each later entry onto the wrong record.
    for (const auto& record : *records) {
        if (!record)
            continue;
        const std::optional<QString> entryTitle = title(*record);
        if (!entryTitle)
            continue;
        popUp->addItem(*entryTitle, record->ID.value_or(QString()));
        m_entries.append(record);
    }
}

// Takes the record as chosen even if the pop-up has no entry for it; the pop-up then shows entry 0
// while m_chosen keeps the record. Setting the index by code does not send activated, so
// takePickedEntry() does not run and drop it.
template <class T>
void EditAssetCategoryViewController::RecordPopUp<T>::choose(std::shared_ptr<T> record)
{
    m_chosen = std::move(record);
    // Compares pointers, not IDs: the record has to be the very object that fill() listed. Found
    // at position 2, it selects entry 3 of the pop-up.
    const qsizetype index = m_chosen ? m_entries.indexOf(m_chosen) : -1;
    popUp->setCurrentIndex(index >= 0 ? int(index) + 1 : 0);
}

// Turns the user's pick into a record: entry 3 gives m_entries[2], while entry 0 or no selection
// gives none. It replaces whatever was chosen, including a record that had no entry.
template <class T> void EditAssetCategoryViewController::RecordPopUp<T>::takePickedEntry()
{
    const int index = popUp->currentIndex();
    m_chosen = index > 0 && index <= m_entries.size() ? m_entries.at(index - 1) : nullptr;
}

EditAssetCategoryViewController::EditAssetCategoryViewController(QWidget* parent)
    : ACatBGView(parent), m_createTSB(Clock::now())
{
    if (auto model = QNData::shared()->appData(); model && model->documentsArray)
        m_documentsPage.availableDocuments = *model->documentsArray;
    // Everything below works on widgets that are created here, so this call has to stay ahead of
    // it.
    buildView();

    // The tab of shared documents is kept out of the form.
    m_tabView->removeTabViewItem(m_documentsPage.page);
    // Measured after the documents page has been taken out, so that page does not add to the
    // height.
    keepRoomForTabPages();
    // A setting that was never stored counts as on; asking contains() first tells it from one
    // stored as off.
    m_defaultSetTrackValues = UserDefaults::contains(QStringLiteral("setTrackValues"))
                                  ? UserDefaults::boolForKey(QStringLiteral("setTrackValues"))
                                  : true;
    setComboBoxes();
    rebuildTagMenu();
    auto model = QNData::shared()->appData();
    m_purchasePage.purchasePriceTotalLabel->setText(model && model->unitPrice ? tr("(unit price)")
                                                                              : tr("(total)"));
    prepareTokenField();
    rebuildPopUps();
    rebuildConditionList();
    showCustomFieldLabels();
    showWeightUnit();
    showPurchaseDate();
    showCreateDate();
    m_closeQuestion = new UnsavedChangeQuestion(this);
    addPageShortcuts();
}

EditAssetCategoryViewController::~EditAssetCategoryViewController()
{
    // Child widgets are deleted by the QWidget destructor, which runs after this body, so the
    // token field outlives this class's part of the object. With its delegate cleared it has
    // nobody to call in that time.
    m_heading.tokenField->setDelegate(nullptr);
}

void EditAssetCategoryViewController::setAssetRecord(std::shared_ptr<SB_InventoryItem> record)
{
    // The fields do not change here; setValues() has to follow. A null record stands for a new
    // item.
    m_assetRecord = std::move(record);
}

// ---- Building the form ---------------------------------------------------------------------

void EditAssetCategoryViewController::buildView()
{
    m_heading.titleLabel = label({}, "titleLabel");
    QFont titleFont = m_heading.titleLabel->font();
    titleFont.setBold(true);
    // One fifth larger than the normal label font: 10 points become 12.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    m_heading.titleLabel->setFont(titleFont);
    m_heading.errorLabel = label({}, "errorLabel");
    m_heading.errorLabel->setWordWrap(true);
    m_heading.errorLabel->setStyleSheet(NamedColors::alertStyleSheet(palette()));
    m_heading.errorLabel->hide();

    // The item's picture, shown as a picture: no frame that would look like a well to drop
    // into, and nothing where the item has none.
    m_heading.thumbnailViewCtl = label({}, "thumbnailViewCtl");
    m_heading.thumbnailViewCtl->setFixedSize(96, 96);
    m_heading.thumbnailViewCtl->setAlignment(Qt::AlignCenter);
    m_heading.thumbnailViewCtl->hide();
    m_heading.flagImageView = label({}, "flagImageView");

    m_heading.nameLabel = label(tr("Name:"), "nameLabel");
    m_heading.categoryNameCtl = textField("categoryNameCtl");
    m_heading.categoryNameCtl->setPlaceholderText(tr("Name of the item"));
    m_heading.categoryDescCtl = textArea("categoryDescCtl", 2);
    m_heading.archivedCtl = checkBox(tr("Archived"), "archivedCtl");
    m_heading.flagCtl = checkBox(tr("Flagged"), "flagCtl");
    // Uses clicked, which setChecked() does not send. setValues() therefore calls archiveChanged()
    // itself after setting the box.
    connect(m_heading.archivedCtl, &QCheckBox::clicked, this, [this] { archiveChanged(); });

    m_heading.tokenField = new TagTokenField;
    m_heading.tokenField->setObjectName(QStringLiteral("tokenField"));
    // Two lines of tags, scrolling beyond them: the editor keeps its size while tags are added
    // and the buttons below stay where they are.
    m_heading.tokenField->setFixedHeight(m_heading.tokenField->heightForLines(2));
    m_heading.tokenNamesPopup = popUp("tokenNamesPopup");
    m_heading.tokenNamesPopup->setMinimumContentsLength(10);
    m_heading.addTokenButton = new QPushButton(tr("Add"));
    m_heading.addTokenButton->setObjectName(QStringLiteral("addTokenButton"));
    connect(m_heading.addTokenButton, &QPushButton::clicked, this, [this] { addTokenCLick(); });

    auto* header = new QWidget;
    auto* headerForm = formOf(header);
    headerForm->setContentsMargins(0, 0, 0, 0);
    headerForm->addRow(m_heading.nameLabel, m_heading.categoryNameCtl);
    headerForm->addRow(tr("Description:"), m_heading.categoryDescCtl);
    // Put together by hand because row() gives no stretch to a single widget: here the token field
    // takes the spare width and the pop-up and button keep theirs.
    auto* tagRow = new QWidget;
    auto* tagLayout = new QHBoxLayout(tagRow);
    tagLayout->setContentsMargins(0, 0, 0, 0);
    tagLayout->addWidget(m_heading.tokenField, 1);
    tagLayout->addWidget(m_heading.tokenNamesPopup);
    tagLayout->addWidget(m_heading.addTokenButton);
    headerForm->addRow(tr("Tags:"), tagRow);
    headerForm->addRow(
        QString(), row({m_heading.archivedCtl, m_heading.flagCtl, m_heading.flagImageView}, true));

    auto* top = new QHBoxLayout;
    top->addWidget(m_heading.thumbnailViewCtl, 0, Qt::AlignTop);
    top->addWidget(header, 1);

    m_tabView = new CustomizableTabView;
    m_tabView->setObjectName(QStringLiteral("tabView"));
    // The recessed panel's own colours are light: in the dark look it takes the window's, so
    // that the labels on it can be read.
    if (NamedColors::isDark(palette())) {
        m_tabView->setBackgroundColor(palette().color(QPalette::Window).darker(115));
        m_tabView->setWindowBackgroundColor(palette().color(QPalette::Window));
    }
    m_tabView->addTabViewItem(buildGeneralTab(), tr("General"), QStringLiteral("general"));
    m_tabView->addTabViewItem(buildPurchaseTab(), tr("Purchase"), QStringLiteral("purchase"));
    m_tabView->addTabViewItem(buildWarrantyTab(), tr("Warranty"), QStringLiteral("warranty"));
    m_tabView->addTabViewItem(buildPropertyTab(), tr("Property"), QStringLiteral("property"));
    m_tabView->addTabViewItem(buildCustomTab(), tr("Custom"), QStringLiteral("custom"));
    m_tabView->addTabViewItem(buildNotesTab(), tr("Notes"), QStringLiteral("notes"));
    // The page is remembered because the constructor needs it again to take this tab back out.
    m_documentsPage.page = buildDocumentsTab();
    m_tabView->addTabViewItem(m_documentsPage.page, tr("Documents"), QStringLiteral("documents"));
    m_tabView->selectTabViewItemAtIndex(0);

    m_cancelButton = new QPushButton(tr("Cancel"));
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_saveButton = new QPushButton(tr("Save"));
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_saveButton->setDefault(true);
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancelButtonClick(); });
    connect(m_saveButton, &QPushButton::clicked, this, [this] { saveButtonClick(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_saveButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_heading.titleLabel);
    layout->addLayout(top);
    layout->addWidget(m_heading.errorLabel);
    // The tab view has the only stretch among these rows, so extra height goes to the pages and
    // the buttons stay at the bottom edge.
    layout->addWidget(m_tabView, 1);
    layout->addLayout(buttons);
    setMinimumSize(600, 560);
}

// The tab view places its pages itself and asks no room for them: more lines of tags would
// squeeze the page shown instead of making the editor taller.
void EditAssetCategoryViewController::keepRoomForTabPages()
{
    // The tallest page sets the height for all of them, so switching tabs does not resize the
    // editor. With pages of 300 and 340 pixels and a tab bar of 30, the minimum is 340 + 30 + 20 =
    // 390.
    constexpr int panelMargins = 20;
    int pages = 0;
    for (int index = 0; index < m_tabView->numberOfTabViewItems(); ++index)
        pages = std::max(pages, m_tabView->tabViewItemAtIndex(index)->sizeHint().height());
    m_tabView->setMinimumHeight(pages + m_tabView->segmentedControl()->sizeHint().height() +
                                panelMargins);
}

// Make and condition are editable boxes, as the item stores them as text. Location, room,
// collection and heir are plain pop-ups, as the item refers to existing records by ID.
QWidget* EditAssetCategoryViewController::buildGeneralTab()
{
    m_generalPage.serialNumber = textField("serialNumber");
    m_generalPage.makeCombo = comboBox("makeCombo");
    m_generalPage.model = textField("model");
    m_generalPage.conditionCombo = comboBox("conditionCombo");
    m_generalPage.yearMade = textField("yearMade");
    m_generalPage.quantity = textField("quantity");
    // Keeps letters and a minus sign out while typing. It does not force a value: the field can
    // still be emptied.
    m_generalPage.quantity->setValidator(
        new QIntValidator(0, std::numeric_limits<int>::max(), m_generalPage.quantity));
    // The starting value for a new item. For an existing one fillFields() replaces it, with an
    // empty text if the item has no quantity.
    m_generalPage.quantity->setText(QLocale().toString(1));
    m_generalPage.weight = textField("weight");
    m_generalPage.weight->setValidator(
        EditAssetCategoryForm::numberValidator(m_generalPage.weight));
    m_generalPage.weightUnitLabel = label({}, "weightUnitLabel");
    m_generalPage.location.popUp = popUp("locNamesPopup");
    m_generalPage.room.popUp = popUp("roomNamesPopup");
    m_generalPage.collection.popUp = popUp("collectionNamesPopup");
    m_generalPage.heir.popUp = popUp("heirNamesPopup");
    // activated is sent for a pick by the user, also when the same entry is picked again, and not
    // for setCurrentIndex(). So choose() can show a record without these handlers running.
    connect(m_generalPage.location.popUp, &QComboBox::activated, this,
            [this] { locationChange(); });
    connect(m_generalPage.room.popUp, &QComboBox::activated, this, [this] { roomChange(); });
    connect(m_generalPage.collection.popUp, &QComboBox::activated, this,
            [this] { collectionChange(); });
    connect(m_generalPage.heir.popUp, &QComboBox::activated, this, [this] { heirChange(); });

    auto* page = new QWidget;
    QFormLayout* form = formOf(page);
    form->addRow(tr("Serial number:"), m_generalPage.serialNumber);
    form->addRow(tr("Make:"), m_generalPage.makeCombo);
    form->addRow(tr("Model:"), m_generalPage.model);
    form->addRow(tr("Condition:"), m_generalPage.conditionCombo);
    form->addRow(tr("Year made:"), m_generalPage.yearMade);
    form->addRow(tr("Quantity:"), m_generalPage.quantity);
    form->addRow(tr("Weight:"), row({m_generalPage.weight, m_generalPage.weightUnitLabel}));
    form->addRow(tr("Location:"), m_generalPage.location.popUp);
    form->addRow(tr("Room:"), m_generalPage.room.popUp);
    form->addRow(tr("Collection:"), m_generalPage.collection.popUp);
    form->addRow(tr("Heir:"), m_generalPage.heir.popUp);
    return page;
}

QWidget* EditAssetCategoryViewController::buildPurchaseTab()
{
    m_purchasePage.purchaseDateCtl = textField("purchaseDateCtl");
    m_purchasePage.purchaseDateCtl->setPlaceholderText(EditAssetCategoryForm::dateFormat());
    m_purchasePage.purchaseDateButton = calendarButton("purchaseDateButton");
    m_purchasePage.purchaseFromCombo = comboBox("purchaseFromCombo");
    m_purchasePage.purchasePriceCtl = textField("purchasePriceCtl");
    m_purchasePage.purchasePriceTotalLabel = label({}, "purchasePriceTotalLabel");
    m_purchasePage.purchaseCostCtl = textField("purchaseCostCtl");
    m_purchasePage.createDateCtl = textField("createDateCtl");
    m_purchasePage.createDateCtl->setPlaceholderText(EditAssetCategoryForm::dateFormat());
    m_purchasePage.createDateButton = calendarButton("createDateButton");
    m_purchasePage.trackValues = checkBox(tr("Track values"), "trackValues");
    m_purchasePage.depreciableCtl = checkBox(tr("Depreciable"), "depreciableCtl");
    m_purchasePage.depLabel = label(tr("Depreciation rate (%):"), "depLabel");
    m_purchasePage.percentCtl = textField("percentCtl");
    m_purchasePage.percentCtl->setValidator(
        EditAssetCategoryForm::numberValidator(m_purchasePage.percentCtl));
    m_purchasePage.percentCtl->setMaximumWidth(90);
    m_purchasePage.insurance.popUp = popUp("insuranceNamesPopup");

    connect(m_purchasePage.purchaseDateButton, &QToolButton::clicked, this,
            [this] { datButtonClick(); });
    connect(m_purchasePage.createDateButton, &QToolButton::clicked, this,
            [this] { createButtonClick(); });
    // Sent on Return or when the field loses the focus, not with each key, so a half-typed date is
    // not read. Both date fields share one handler that reads the two of them.
    connect(m_purchasePage.purchaseDateCtl, &QLineEdit::editingFinished, this,
            [this] { commitDateFields(); });
    connect(m_purchasePage.createDateCtl, &QLineEdit::editingFinished, this,
            [this] { commitDateFields(); });
    connect(m_purchasePage.trackValues, &QCheckBox::clicked, this,
            [this] { trackValuesChanged(); });
    connect(m_purchasePage.depreciableCtl, &QCheckBox::clicked, this,
            [this] { depreciableChange(); });
    // textEdited is sent for typing and not for setText(), so filling the field from the item does
    // not write the shown text back over m_percentDepreciation. A text that reads as no number
    // leaves the rate unchanged.
    connect(m_purchasePage.percentCtl, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (auto rate = EditAssetCategoryForm::readNumber(text))
            m_percentDepreciation = *rate;
    });
    connect(m_purchasePage.insurance.popUp, &QComboBox::activated, this,
            [this] { insuranceChange(); });

    auto* page = new QWidget;
    QFormLayout* form = formOf(page);
    form->addRow(tr("Purchase date:"),
                 row({m_purchasePage.purchaseDateCtl, m_purchasePage.purchaseDateButton}));
    form->addRow(tr("Purchased from:"), m_purchasePage.purchaseFromCombo);
    form->addRow(tr("Purchase price:"),
                 row({m_purchasePage.purchasePriceCtl, m_purchasePage.purchasePriceTotalLabel}));
    form->addRow(tr("Replacement cost:"), m_purchasePage.purchaseCostCtl);
    form->addRow(tr("Insurance:"), m_purchasePage.insurance.popUp);
    form->addRow(tr("Created:"),
                 row({m_purchasePage.createDateCtl, m_purchasePage.createDateButton}));
    form->addRow(QString(), row({m_purchasePage.trackValues, m_purchasePage.depreciableCtl}, true));
    form->addRow(QString(), row({m_purchasePage.depLabel, m_purchasePage.percentCtl}, true));
    return page;
}

QWidget* EditAssetCategoryViewController::buildWarrantyTab()
{
    m_warrantyPage.warrantyIssuer = textField("warrantyIssuer");
    m_warrantyPage.warrantyContract = textField("warrantyContract");
    m_warrantyPage.warrantyTerm = textField("warrantyTerm");
    m_warrantyPage.warrantyTerm->setValidator(
        new QIntValidator(0, std::numeric_limits<int>::max(), m_warrantyPage.warrantyTerm));
    auto* page = new QWidget;
    QFormLayout* form = formOf(page);
    form->addRow(tr("Issuer:"), m_warrantyPage.warrantyIssuer);
    form->addRow(tr("Contract:"), m_warrantyPage.warrantyContract);
    form->addRow(tr("Term (months):"), m_warrantyPage.warrantyTerm);
    return page;
}

QWidget* EditAssetCategoryViewController::buildPropertyTab()
{
    m_propertyPage.propAddress = textField("propAddress");
    m_propertyPage.zillowID = textField("zillowID");
    m_propertyPage.zillowURL = textField("zillowURL");
    m_propertyPage.propertyManager = textField("propertyManager");
    // Both areas are free text, as in the item's record, so they have no number validator and may
    // carry a unit.
    m_propertyPage.floorArea = textField("floorArea");
    m_propertyPage.lotArea = textField("lotArea");
    auto* page = new QWidget;
    QFormLayout* form = formOf(page);
    form->addRow(tr("Address:"), m_propertyPage.propAddress);
    form->addRow(tr("Zillow ID:"), m_propertyPage.zillowID);
    form->addRow(tr("Zillow URL:"), m_propertyPage.zillowURL);
    form->addRow(tr("Property manager:"), m_propertyPage.propertyManager);
    form->addRow(tr("Floor area:"), m_propertyPage.floorArea);
    form->addRow(tr("Lot area:"), m_propertyPage.lotArea);
    return page;
}

QWidget* EditAssetCategoryViewController::buildCustomTab()
{
    auto* page = new QWidget;
    QFormLayout* form = formOf(page);
    // The position in the two lists ties a label and its field to their letter: 0 is a, 6 is g.
    // showCustomFieldLabels() and fillFields() count on this order.
    for (const char letter : {'a', 'b', 'c', 'd', 'e', 'f', 'g'}) {
        // The bytes of the built name, such as "aFieldName", last until the end of the statement.
        // That is enough because label() makes its own string from them.
        QLabel* name = label({}, QByteArray(1, letter).append("FieldName").constData());
        QLineEdit* field = textField(QByteArray(1, letter).append("Field").constData());
        // The item holds its first two custom values as numbers and the other five as text.
        if (letter == 'a' || letter == 'b')
            field->setValidator(EditAssetCategoryForm::numberValidator(field));
        m_customPage.customFieldNames.append(name);
        m_customPage.customFields.append(field);
        form->addRow(name, field);
    }
    return page;
}

QWidget* EditAssetCategoryViewController::buildNotesTab()
{
    m_notesPage.notes = textArea("notes", 8);
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_notesPage.notes);
    return page;
}

QWidget* EditAssetCategoryViewController::buildDocumentsTab()
{
    m_documentsPage.assetDocsTable = new QListWidget;
    m_documentsPage.assetDocsTable->setObjectName(QStringLiteral("assetDocsTable"));
    m_documentsPage.availableDocsTable = new QListWidget;
    m_documentsPage.availableDocsTable->setObjectName(QStringLiteral("availableDocsTable"));
    for (QListWidget* table :
         {m_documentsPage.assetDocsTable, m_documentsPage.availableDocsTable}) {
        table->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // One handler updates both buttons from both tables. It may name buttons that are created
        // further down, because it reads the members when a selection changes, and the tables are
        // still empty here.
        connect(table, &QListWidget::itemSelectionChanged, this, [this] {
            m_documentsPage.removeDocumentButton->setEnabled(
                !m_documentsPage.assetDocsTable->selectedItems().isEmpty());
            m_documentsPage.assignDocumentButton->setEnabled(
                !m_documentsPage.availableDocsTable->selectedItems().isEmpty());
        });
    }
    m_documentsPage.assignDocumentButton = new QPushButton(tr("Assign"));
    m_documentsPage.assignDocumentButton->setObjectName(QStringLiteral("assignDocumentButton"));
    // Nothing is selected yet, and no signal will come to say so; the handler above takes over
    // with the first selection.
    m_documentsPage.assignDocumentButton->setEnabled(false);
    m_documentsPage.removeDocumentButton = new QPushButton(tr("Remove"));
    m_documentsPage.removeDocumentButton->setObjectName(QStringLiteral("removeDocumentButton"));
    m_documentsPage.removeDocumentButton->setEnabled(false);
    connect(m_documentsPage.assignDocumentButton, &QPushButton::clicked, this,
            [this] { assignDocClick(); });
    connect(m_documentsPage.removeDocumentButton, &QPushButton::clicked, this,
            [this] { removeDocClick(); });

    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    auto* assigned = new QVBoxLayout;
    assigned->addWidget(label(tr("Assigned documents")));
    assigned->addWidget(m_documentsPage.assetDocsTable);
    assigned->addWidget(m_documentsPage.removeDocumentButton);
    auto* available = new QVBoxLayout;
    available->addWidget(label(tr("Available documents")));
    available->addWidget(m_documentsPage.availableDocsTable);
    available->addWidget(m_documentsPage.assignDocumentButton);
    layout->addLayout(assigned);
    layout->addLayout(available);
    return page;
}

// ---- Lists, pop-ups and labels from the inventory ------------------------------------------

void EditAssetCategoryViewController::setComboBoxes()
{
    const auto fill = [](QComboBox* combo, const QSet<QString>& texts) {
        // A QSet has no fixed order, and it can differ from one run to the next, so the texts are
        // sorted before they are shown.
        QStringList sorted(texts.begin(), texts.end());
        // Equal but for case in one order, whatever the set's.
        std::sort(sorted.begin(), sorted.end());
        // Has to be the stable sort: names that NameOrder treats as equal, such as "Acme" and
        // "acme", keep the order that the first sort gave them.
        std::stable_sort(sorted.begin(), sorted.end(), NameOrder::lessThan);
        combo->clear();
        combo->addItems(sorted);
        // Adding entries to an empty combo box selects the first one. Without this reset a new
        // item would start with the first make or seller already filled in.
        combo->setCurrentIndex(-1);
        combo->clearEditText();
    };
    fill(m_generalPage.makeCombo, QNData::shared()->makeList);
    fill(m_purchasePage.purchaseFromCombo, QNData::shared()->purchaseFromList);
}

void EditAssetCategoryViewController::rebuildPopUps()
{
    // Before the inventory is loaded there is no model; each pop-up then gets an empty list and
    // shows just its "undefined" entry. Has to run before fillPopUps(), since choose() searches
    // the entries made here.
    auto model = QNData::shared()->appData();
    // Gives a title for each record, so one without a name is listed too, under the text that
    // ShownName supplies.
    const auto byName = [](const auto& record) -> std::optional<QString> {
        return ShownName::of(record.name);
    };
    m_generalPage.location.fill(tr(" - location undefined -"),
                                model ? model->locationsArray : RecordList<QNPAssetLocation>(),
                                byName);
    // Only policies of locations are offered, each with its location.
    m_purchasePage.insurance.fill(
        tr(" - insurance undefined -"), model ? model->insurance : RecordList<QNP_Insurance>(),
        [](const QNP_Insurance& policy) -> std::optional<QString> {
            // The policy's itemID is looked up among the locations. A policy that belongs to
            // something else finds none there and gets no entry.
            auto location = QNData::shared()->getLocationFromID(policy.itemID);
            if (!location)
                return std::nullopt;
            // Passing all three texts in one arg() call fills the places in one pass, so a "%2"
            // inside a company name is not taken for a place. The result reads like "Company - 123
            // (House)".
            return tr("%1 - %2 (%3)")
                .arg(policy.company.value_or(QString()), policy.policyNo.value_or(QString()),
                     ShownName::of(location->name));
        });
    m_generalPage.room.fill(tr(" - room undefined -"),
                            model ? model->rooms : RecordList<QNP_Rooms>(), byName);
    m_generalPage.heir.fill(tr(" - heir undefined -"),
                            model ? model->contacts : RecordList<QNP_Contact>(), byName);
    m_generalPage.collection.fill(tr(" - collection undefined -"),
                                  model ? model->collections : RecordList<QNP_Collections>(),
                                  byName);
}

void EditAssetCategoryViewController::rebuildConditionList()
{
    // Lower-case keys of the conditions already listed, used to spot repeats; shown holds the
    // texts as displayed. The English keys are there in every language, so an item saved as "Good"
    // adds no sixth entry to a translated list.
    QStringList keys = {QStringLiteral("excellent"), QStringLiteral("very good"),
                        QStringLiteral("good"), QStringLiteral("fair"), QStringLiteral("poor")};
    QStringList shown = {tr("Excellent"), tr("Very good"), tr("Good"), tr("Fair"), tr("Poor")};
    // A condition saved under another language is one of the five as well.
    for (const QString& text : std::as_const(shown))
        keys.append(text.toLower());
    if (auto model = QNData::shared()->appData(); model && model->assetscat) {
        for (const auto& item : std::as_const(*model->assetscat)) {
            if (!item || StringUtils::isNilOrEmpty(item->condition))
                continue;
            const QString key = item->condition->toLower();
            if (keys.contains(key))
                continue;
            // The first spelling met is the one listed: after "Mint", an item with "MINT" finds
            // the key "mint" and adds nothing.
            keys.append(key);
            shown.append(*item->condition);
        }
    }
    m_generalPage.conditionCombo->clear();
    m_generalPage.conditionCombo->addItems(shown);
    // As in setComboBoxes(), the first entry would otherwise stand in the field as if it had been
    // chosen.
    m_generalPage.conditionCombo->setCurrentIndex(-1);
    m_generalPage.conditionCombo->clearEditText();
}

void EditAssetCategoryViewController::showCustomFieldLabels()
{
    auto model = QNData::shared()->appData();
    // In the order a to g in which buildCustomTab() made the labels; the index below joins the
    // two. A label that is not set shows as empty.
    const std::optional<QString> labels[] = {
        model ? model->customA : std::nullopt, model ? model->customB : std::nullopt,
        model ? model->customC : std::nullopt, model ? model->customD : std::nullopt,
        model ? model->customE : std::nullopt, model ? model->customF : std::nullopt,
        model ? model->customG : std::nullopt};
    for (int index = 0; index < m_customPage.customFieldNames.size(); ++index)
        m_customPage.customFieldNames.at(index)->setText(labels[index].value_or(QString()));
}

void EditAssetCategoryViewController::showWeightUnit()
{
    auto model = QNData::shared()->appData();
    m_generalPage.weightUnitLabel->setText(EditAssetCategoryForm::weightUnit(
        model ? model->weightUnit : std::nullopt, QLocale().measurementSystem()));
}

// ---- Filling -------------------------------------------------------------------------------

void EditAssetCategoryViewController::setValues()
{
    // Needs the form built and, for an existing item, the pop-ups filled. Without a record it
    // prepares the heading and the tracking option for a new item and returns early; otherwise it
    // copies the whole record into widgets and members.
    m_isDepreciable = false;
    m_isNewItemRecord = false;
    if (!m_assetRecord) {
        m_isNewItemRecord = true;
        m_heading.titleLabel->setText(tr("Add a new Inventory Item"));
        m_heading.categoryNameCtl->clear();
        m_heading.categoryNameCtl->setPlaceholderText(tr("Name of the item"));
        m_heading.categoryDescCtl->clear();
        m_purchasePage.trackValues->setChecked(m_defaultSetTrackValues);
        // setChecked() does not send clicked, so the depreciation controls are shown or hidden by
        // this call.
        trackValuesChanged();
        return;
    }
    const SB_InventoryItem& item = *m_assetRecord;
    fillDocuments(item);
    showPicture(item);
    m_heading.titleLabel->setText(tr("Edit Inventory Item"));
    fillFields(item);
    m_heading.flagImageView->clear();
    // Set here as well as through the check box: trackValuesChanged() reads the box only when
    // values are tracked. For an item without tracking, this line is what carries its depreciable
    // mark into the form.
    m_isDepreciable = item.isDepreciable;
    m_purchasePage.depreciableCtl->setChecked(item.isDepreciable);
    // Comes after fillFields(), which sets the tracking box, and after the depreciable box is set,
    // because it works from the state of both.
    trackValuesChanged();
    fillTags(item);
    fillPopUps(item);
    m_purchaseTSB = item.purchaseTS;
    // The form needs a creation moment at all times; an item stored without one gets the present.
    m_createTSB = item.createTS.value_or(Clock::now());
    // The record keeps a share of one and the form works in percent: 0.07 becomes 7. A missing
    // rate counts as 0 here, but the field below stays empty for it, so that "no rate" and "0 %"
    // look different.
    m_percentDepreciation = EditAssetCategoryForm::percentOf(item.depreciationRate.value_or(0));
    // The two date fields are written from the members, so they follow the assignments above.
    showPurchaseDate();
    showCreateDate();
    m_purchasePage.percentCtl->setText(
        numberText(item.depreciationRate ? std::optional(m_percentDepreciation) : std::nullopt));
    m_heading.archivedCtl->setChecked(item.archived);
    m_heading.flagCtl->setChecked(item.flagged);
    archiveChanged();
    RecordEditor::showAmount(m_purchasePage.purchasePriceCtl, item.purchasePrice);
    RecordEditor::showAmount(m_purchasePage.purchaseCostCtl, item.replacementCost);
    rememberFilledForm();
}

void EditAssetCategoryViewController::fillFields(const SB_InventoryItem& item)
{
    setTextWhenSet(m_heading.categoryNameCtl, item.Name);
    // An item whose name the data file holds as no text says so, and its field stays empty:
    // Save asks for a name rather than storing the stand-in.
    const bool nameless = !item.Name || item.Name->isEmpty();
    m_heading.categoryNameCtl->setPlaceholderText(nameless ? ShownName::of(item.Name)
                                                           : tr("Name of the item"));
    setTextWhenSet(m_heading.categoryDescCtl, item.desc);
    setTextWhenSet(m_generalPage.serialNumber, item.serialNumber);
    setTextWhenSet(m_notesPage.notes, item.notes);
    // Written even when the item has no quantity, which clears the 1 that buildGeneralTab() put
    // there. Otherwise a missing quantity would look like one piece.
    m_generalPage.quantity->setText(wholeNumberText(item.quantity));
    m_generalPage.weight->setText(numberText(item.weight));
    setTextWhenSet(m_generalPage.conditionCombo, item.condition);
    setTextWhenSet(m_generalPage.model, item.model);
    setTextWhenSet(m_generalPage.makeCombo, item.make);
    setTextWhenSet(m_propertyPage.propAddress, item.propertyAddress);
    setTextWhenSet(m_propertyPage.zillowID, item.zillowID);
    setTextWhenSet(m_propertyPage.zillowURL, item.zillowURL);
    // A year is written without the locale's grouping: 1987, where wholeNumberText() would give
    // 1,987 in US English.
    if (item.yearBuilt)
        m_generalPage.yearMade->setText(QString::number(qint64(*item.yearBuilt)));
    setTextWhenSet(m_warrantyPage.warrantyIssuer, item.warrantyIssuer);
    setTextWhenSet(m_warrantyPage.warrantyContract, item.warrantyContract);
    setTextWhenSet(m_purchasePage.purchaseFromCombo, item.purchasedFrom);
    m_warrantyPage.warrantyTerm->setText(wholeNumberText(item.warrantyTerm));
    setTextWhenSet(m_propertyPage.propertyManager, item.managerInfo);
    setTextWhenSet(m_propertyPage.floorArea, item.floorArea);
    setTextWhenSet(m_propertyPage.lotArea, item.lotArea);
    // The first two custom fields are numbers and go through numberText(); the five texts follow
    // below.
    for (const auto& [field, number] : {std::pair{m_customPage.customFields.at(0), item.customA},
                                        {m_customPage.customFields.at(1), item.customB}})
        if (number)
            field->setText(numberText(number));
    const std::optional<QString> texts[] = {item.customC, item.customD, item.customE, item.customF,
                                            item.customG};
    // The texts start at c, the third field, hence the offset of 2: texts[0] goes to field 2 and
    // texts[4], which is g, to field 6.
    for (int index = 0; index < 5; ++index)
        setTextWhenSet(m_customPage.customFields.at(index + 2), texts[index]);
    m_purchasePage.trackValues->setChecked(item.trackValues);
}

void EditAssetCategoryViewController::fillPopUps(const SB_InventoryItem& item)
{
    const QNData* store = QNData::shared();
    // Without a loaded inventory no reference can be looked up, so the choices stay as they are
    // instead of being cleared.
    if (!store->appData())
        return;
    // A reference whose record is gone chooses nothing, and the next save clears it.
    m_generalPage.location.choose(store->getLocationFromID(item.locationID));
    // A policy of another item has no entry; it stays chosen, unseen.
    m_purchasePage.insurance.choose(store->getInsuranceFromID(item.propertyInsurance));
    m_generalPage.room.choose(store->getRoomFromID(item.roomID));
    m_generalPage.heir.choose(store->getHeirFromID(item.heirID));
    m_generalPage.collection.choose(store->getCollectionFromID(item.collectionID));
}

void EditAssetCategoryViewController::showPicture(const SB_InventoryItem& item)
{
    std::shared_ptr<QNP_InventoryDocument> document;
    // A primary document settles the matter: if it is gone or has no thumbnail, no other document
    // is tried. Only an item that names none takes the first of its documents with a thumbnail.
    if (item.PrimaryDocumentID) {
        document = QNData::shared()->getDocumentfromID(item.PrimaryDocumentID);
    } else if (auto documents = QNData::shared()->getInventoryItemDocuments(item.ID)) {
        for (const auto& candidate : *documents)
            if (candidate && candidate->thumbnail) {
                document = candidate;
                break;
            }
    }
    QImage image;
    // Asks for twice the label's size, 192 by 192 pixels, which leaves detail for the smooth
    // scaling below.
    if (document && !StringUtils::isNilOrEmpty(document->thumbnail))
        image = ImageUtils::imageWithContentsOfFile(*document->thumbnail,
                                                    m_heading.thumbnailViewCtl->size() * 2);
    // Covers an item without a document, one without a thumbnail path and a file that gives no
    // image. Hiding the label also gives its place in the row to the fields.
    if (image.isNull()) {
        m_heading.thumbnailViewCtl->clear();
        m_heading.thumbnailViewCtl->hide();
        return;
    }
    // The proportions are kept inside the 96 pixel square: 192 by 96 becomes 96 by 48. A smaller
    // picture is enlarged to fit.
    m_heading.thumbnailViewCtl->setPixmap(QPixmap::fromImage(image).scaled(
        m_heading.thumbnailViewCtl->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_heading.thumbnailViewCtl->show();
}

void EditAssetCategoryViewController::showPurchaseDate()
{
    // The purchase date may be missing and then shows as an empty field; the creation date has a
    // value from the constructor on.
    m_purchasePage.purchaseDateCtl->setText(
        m_purchaseTSB ? EditAssetCategoryForm::dateText(*m_purchaseTSB) : QString());
}

void EditAssetCategoryViewController::showCreateDate()
{
    m_purchasePage.createDateCtl->setText(EditAssetCategoryForm::dateText(m_createTSB));
}

// ---- Options and pop-ups -------------------------------------------------------------------

void EditAssetCategoryViewController::trackValuesChanged()
{
    if (m_purchasePage.trackValues->isChecked()) {
        m_purchasePage.depreciableCtl->show();
        depreciableChange();
        return;
    }
    // Only hides the controls. The tick for depreciable, the rate and m_isDepreciable keep their
    // values, so turning tracking on again brings them back as they were.
    m_purchasePage.depLabel->hide();
    m_purchasePage.percentCtl->hide();
    m_purchasePage.depreciableCtl->hide();
}

void EditAssetCategoryViewController::depreciableChange()
{
    m_isDepreciable = m_purchasePage.depreciableCtl->isChecked();
    m_purchasePage.depLabel->setVisible(m_isDepreciable);
    m_purchasePage.percentCtl->setVisible(m_isDepreciable);
}

void EditAssetCategoryViewController::archiveChanged()
{
    const bool archived = m_heading.archivedCtl->isChecked();
    // The normal colour comes from the form's palette and not from the label's, which may still
    // hold the alert colour from the last call.
    const QColor colour = archived ? NamedColors::named(QStringLiteral("AlertText"), palette())
                                   : palette().color(QPalette::WindowText);
    for (QLabel* label : {m_heading.titleLabel, m_heading.nameLabel}) {
        // Starts from the label's own palette so that only the text colour changes.
        QPalette labelPalette = label->palette();
        labelPalette.setColor(QPalette::WindowText, colour);
        label->setPalette(labelPalette);
    }
}

void EditAssetCategoryViewController::locationChange()
{
    // This and the four handlers below pass a pick to the pop-up that holds the chosen record.
    m_generalPage.location.takePickedEntry();
}

void EditAssetCategoryViewController::insuranceChange()
{
    m_purchasePage.insurance.takePickedEntry();
}

void EditAssetCategoryViewController::roomChange()
{
    m_generalPage.room.takePickedEntry();
}

void EditAssetCategoryViewController::heirChange()
{
    m_generalPage.heir.takePickedEntry();
}

void EditAssetCategoryViewController::collectionChange()
{
    m_generalPage.collection.takePickedEntry();
}

// ---- Dates ---------------------------------------------------------------------------------

void EditAssetCategoryViewController::commitDateFields()
{
    // A text that reads as no date is left for the save to refuse.
    const QString purchase = m_purchasePage.purchaseDateCtl->text().trimmed();
    // An emptied field means no purchase date. A typed day keeps the time already held: 5 March
    // 14:30 changed to 8 March becomes 8 March 14:30. Without an earlier date it takes the present
    // time of day.
    if (purchase.isEmpty())
        m_purchaseTSB.reset();
    else if (auto date = EditAssetCategoryForm::readDate(purchase))
        m_purchaseTSB = EditAssetCategoryForm::onDate(*date, m_purchaseTSB.value_or(Clock::now()));
    // Unlike the purchase date, the creation date cannot be removed here: an empty or unreadable
    // text leaves the earlier moment in place.
    if (auto date = EditAssetCategoryForm::readDate(m_purchasePage.createDateCtl->text()))
        m_createTSB = EditAssetCategoryForm::onDate(*date, m_createTSB);
}

void EditAssetCategoryViewController::datButtonClick()
{
    showCalendar(false);
}

void EditAssetCategoryViewController::createButtonClick()
{
    showCalendar(true);
}

void EditAssetCategoryViewController::showCalendar(bool creation)
{
    // Clicking a QToolButton does not by default take the focus from the date field, so
    // editingFinished may not have come yet. Reading the fields first lets the calendar open at a
    // date just typed.
    commitDateFields();
    // Has to run before the calendar member is read below, because the first call creates it.
    Popover* popover = createCalendarPopover(creation ? m_purchasePage.createDateCtl
                                                      : m_purchasePage.purchaseDateCtl);
    MonthCalendarView* calendar = creation ? m_calendarViewCreate : m_calendarView;
    // Without a purchase date the calendar opens at today.
    const QDateTime shown = creation ? m_createTSB : m_purchaseTSB.value_or(Clock::now());
    calendar->showDate(shown.date());
    QWidget* sender =
        creation ? m_purchasePage.createDateButton : m_purchasePage.purchaseDateButton;
    popover->showRelativeTo({}, sender, Qt::BottomEdge);
}

// Creates a calendar with its popover on first use and returns the same popover afterwards. A
// field other than the creation date's, or a null one, means the purchase date.
Popover* EditAssetCategoryViewController::createCalendarPopover(QLineEdit* field)
{
    const bool creation = field && field == m_purchasePage.createDateCtl;
    // References to the members, not copies: what is created below is kept for the next call, and
    // makeCalendar() sets popover through the pointer before it is returned.
    MonthCalendarView*& calendar = creation ? m_calendarViewCreate : m_calendarView;
    Popover*& popover = creation ? m_calendarPopoverCreate : m_calendarPopover;
    if (!calendar)
        calendar = makeCalendar(&popover);
    return popover;
}

// Returns the calendar and hands its popover back through the pointer, which must not be null. The
// popover is a child of the form and goes with it.
MonthCalendarView* EditAssetCategoryViewController::makeCalendar(Popover** popover)
{
    auto* calendar = new MonthCalendarView;
    calendar->setSelectionColor(ColorUtils::colorFromHex(QStringLiteral("fea71dc0")));
    calendar->setTodayColor(ColorUtils::colorFromHex(QStringLiteral("b4f0fd50")));
    // The calendar is passed along because both calendars report to the same method, which tells
    // by the sender which date to change.
    connect(calendar, &MonthCalendarView::dateChosen, this,
            [this, calendar](const QDate& date) { didSelectDate(date, calendar); });
    *popover = new Popover(this);
    (*popover)->setBehavior(Popover::Transient);
    (*popover)->setAnimationType(Popover::FadeInOut);
    (*popover)->setContentWidget(calendar);
    return calendar;
}

void EditAssetCategoryViewController::didSelectDate(const QDate& date, MonthCalendarView* sender)
{
    // An invalid day would otherwise replace a good moment with an invalid one.
    if (!sender || !date.isValid())
        return;
    if (sender == m_calendarViewCreate) {
        m_calendarPopoverCreate->close();
        m_createTSB = EditAssetCategoryForm::onDate(date, m_createTSB);
        showCreateDate();
    } else if (sender == m_calendarView) {
        m_calendarPopover->close();
        // The field is then written from the member, so typed and picked dates end up in the same
        // format.
        m_purchaseTSB = EditAssetCategoryForm::onDate(date, m_purchaseTSB.value_or(Clock::now()));
        showPurchaseDate();
    }
}

// ---- Utilities -----------------------------------------------------------------------------

QString EditAssetCategoryViewController::trimWhitespace(const QString& text)
{
    return StringUtils::stringByStrippingWhitespace(text);
}

void EditAssetCategoryViewController::showEvent(QShowEvent* event)
{
    ACatBGView::showEvent(event);
    // A spontaneous event comes from the window system, for instance when a minimised window
    // returns. Going on would move the focus and take half-made edits as the unchanged state, and
    // closing would no longer ask about them.
    if (event->spontaneous())
        return;
    m_closedWhileSaving = false;
    m_heading.categoryNameCtl->setFocus(Qt::OtherFocusReason);
    // From here on, changes count as unsaved. The values have to be in the form before it is
    // shown, or filling them in would itself look like an edit.
    m_closeQuestion->remember();
}

// Tells the popover whether it may close. While a save runs the answer is yes at once, without
// comparing the form or asking the user.
bool EditAssetCategoryViewController::popoverShouldClose(Popover*)
{
    // A save under way decides what stays once it ends.
    return m_saveInFlight || m_closeQuestion->mayClose(hasUnsavedChanges());
}

bool EditAssetCategoryViewController::hasUnsavedChanges() const
{
    return m_closeQuestion->formChanged();
}

// ---- Pages by keyboard ---------------------------------------------------------------------

void EditAssetCategoryViewController::addPageShortcuts()
{
    // Qt commonly reports Shift+Tab as Key_Backtab, so both forms of the backward shortcut are
    // listed.
    const std::pair<QKeySequence, int> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto& [key, step] : keys) {
        auto* shortcut = new QShortcut(key, this);
        // The shortcuts work while the focus is in this form or one of its children, and leave tab
        // views elsewhere in the window alone.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // The step is captured under a new name because C++17 does not let a lambda capture a
        // structured binding directly.
        connect(shortcut, &QShortcut::activated, this,
                [this, pages = step] { showNextPage(pages); });
    }
}

void EditAssetCategoryViewController::showNextPage(int step)
{
    const int count = m_tabView->numberOfTabViewItems();
    if (count == 0)
        return;
    // Read before the page changes: hiding the old page takes the focus away from its fields, and
    // the question could not be answered afterwards.
    QWidget* focus = focusWidget();
    const bool focusOnPage = focus && m_tabView->selectedTabViewItem() &&
                             m_tabView->selectedTabViewItem()->isAncestorOf(focus);
    const int index = m_tabView->indexOfSelectedTabViewItem();
    // Goes round at both ends. In C++ the remainder of a negative number is negative, so count is
    // added once more: with six tabs, from 0 one step back gives (-1 + 6) % 6 = 5, and from 5 one
    // step on gives 0.
    m_tabView->selectTabViewItemAtIndex(((index + step) % count + count) % count);
    // Typing goes on in the page now shown, where it went on in the one before.
    if (!focusOnPage)
        return;
    // A page without a field to stop at leaves the focus where Qt put it.
    if (QWidget* first = FocusChain::firstTabStop(m_tabView->selectedTabViewItem()))
        first->setFocus(Qt::TabFocusReason);
}

void EditAssetCategoryViewController::keyPressEvent(QKeyEvent* event)
{
    // Return arrives here only if the focused widget did not use it; a multi-line text area, for
    // one, takes it as a new line.
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the number pad carries the keypad modifier, which is ignored here so that it saves
    // too. Return with Shift, Ctrl or Alt goes to the base class, and a hidden or disabled Save
    // button blocks the key as it blocks the mouse.
    if (isReturn && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        m_saveButton->isVisible() && m_saveButton->isEnabled()) {
        saveButtonClick();
        return;
    }
    ACatBGView::keyPressEvent(event);
}

void EditAssetCategoryViewController::hideEvent(QHideEvent* event)
{
    ACatBGView::hideEvent(event);
    // Hiding with the window minimised, or under the password lock's cover, is no close.
    const Popover* popover = Popover::enclosing(this);
    // Throwing the edits away here would lose them although the user will see the form again.
    if (event->spontaneous() || (popover && popover->isSuspended()))
        return;
    // A close during a save is only noted, since the save still needs the form's state; the next
    // real show clears the note. Without a save under way, closing drops the unsaved edits at
    // once.
    if (m_saveInFlight)
        m_closedWhileSaving = true;
    else
        discardUnsavedChanges();
}
