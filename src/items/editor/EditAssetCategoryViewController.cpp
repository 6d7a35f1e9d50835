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
#include "ui/common/CustomizableTabView.h"
#include "ui/common/MonthCalendarView.h"
#include "ui/common/Popover.h"
#include "ui/common/QNTextField.h"
#include "ui/common/TagTokenField.h"
#include "util/ColorUtils.h"
#include "util/ImageUtils.h"
#include "util/QNCurrencyFormatter.h"
#include "util/StringUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QIntValidator>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace {

// The system red of archived items' title and name.
const QColor archivedColor(0xFF, 0x3B, 0x30);

QLineEdit* textField(const char* name)
{
    auto* field = new QNTextField;
    field->setObjectName(QLatin1String(name));
    // The tab panel is recessed: the translucent default would hide the fields in it.
    field->setQnBackgroundColor(ACatBGView::lightPalette().color(QPalette::Base));
    return field;
}

QPlainTextEdit* textArea(const char* name, int lines)
{
    auto* area = new QPlainTextEdit;
    area->setObjectName(QLatin1String(name));
    area->setTabChangesFocus(true);
    area->setFixedHeight(area->fontMetrics().lineSpacing() * lines + 12);
    return area;
}

QComboBox* popUp(const char* name)
{
    auto* popUp = new QComboBox;
    popUp->setObjectName(QLatin1String(name));
    popUp->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    popUp->setMinimumContentsLength(20);
    return popUp;
}

// Typed text is kept as typed; the list only offers completions.
QComboBox* comboBox(const char* name)
{
    QComboBox* combo = popUp(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    combo->completer()->setCompletionMode(QCompleter::PopupCompletion);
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
    button->setToolTip(EditAssetCategoryViewController::tr("Choose a date"));
    return button;
}

QWidget* row(std::initializer_list<QWidget*> widgets, bool stretch = false)
{
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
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

// Fills a pop-up: its first entry carries no record, then one entry per record in stored
// order, each holding its record's ID.
template <class T, class Title>
QList<std::shared_ptr<T>> fillPopUp(QComboBox* popUp, const QString& firstTitle,
                                    const RecordList<T>& records, Title title)
{
    popUp->clear();
    popUp->addItem(firstTitle);
    QList<std::shared_ptr<T>> entries;
    if (!records)
        return entries;
    for (const auto& record : *records) {
        if (!record)
            continue;
        const std::optional<QString> entryTitle = title(*record);
        if (!entryTitle)
            continue;
        popUp->addItem(*entryTitle, record->ID.value_or(QString()));
        entries.append(record);
    }
    return entries;
}

// The entry carrying that very record, or the first entry.
template <class T>
void selectEntry(QComboBox* popUp, const QList<std::shared_ptr<T>>& entries,
                 const std::shared_ptr<T>& chosen)
{
    const qsizetype index = chosen ? entries.indexOf(chosen) : -1;
    popUp->setCurrentIndex(index >= 0 ? int(index) + 1 : 0);
}

template <class T>
std::shared_ptr<T> entryOf(const QComboBox* popUp, const QList<std::shared_ptr<T>>& entries)
{
    const int index = popUp->currentIndex();
    return index > 0 && index <= entries.size() ? entries.at(index - 1) : nullptr;
}

std::optional<QString> nameTitle(const std::optional<QString>& name)
{
    return name.value_or(QString());
}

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
    if (text)
        combo->setEditText(*text);
}

QString wholeNumberText(const std::optional<double>& number)
{
    return QLocale().toString(qint64(number.value_or(0)));
}

} // namespace

EditAssetCategoryViewController::EditAssetCategoryViewController(QWidget* parent)
    : ACatBGView(parent), m_createTSB(Clock::now())
{
    if (auto model = QNData::shared()->appData(); model && model->documentsArray)
        m_availableDocuments = *model->documentsArray;
    buildView();

    // The tab of shared documents is kept out of the form.
    m_tabView->removeTabViewItem(m_documentsTab);
    m_defaultSetTrackValues = UserDefaults::contains(QStringLiteral("setTrackValues"))
                                  ? UserDefaults::boolForKey(QStringLiteral("setTrackValues"))
                                  : true;
    setComboBoxes();
    rebuildTagMenu();
    auto model = QNData::shared()->appData();
    m_purchasePriceTotalLabel->setText(model && model->unitPrice ? tr("(unit price)")
                                                                 : tr("(total)"));
    prepareTokenField();
    rebuildPopUps();
    rebuildConditionList();
    showCustomFieldLabels();
    showWeightUnit();
    showPurchaseDate();
    showCreateDate();
    showPercent();
}

EditAssetCategoryViewController::~EditAssetCategoryViewController()
{
    m_tokenField->setDelegate(nullptr);
}

void EditAssetCategoryViewController::setAssetRecord(std::shared_ptr<SB_InventoryItem> record)
{
    m_assetRecord = std::move(record);
}

// ---- Building the form ---------------------------------------------------------------------

void EditAssetCategoryViewController::buildView()
{
    m_titleLabel = label({}, "titleLabel");
    QFont titleFont = m_titleLabel->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    m_titleLabel->setFont(titleFont);
    m_errorLabel = label({}, "errorLabel");
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setStyleSheet(QStringLiteral("color: %1;").arg(archivedColor.name()));
    m_errorLabel->hide();

    m_thumbnailViewCtl = label({}, "thumbnailViewCtl");
    m_thumbnailViewCtl->setFixedSize(96, 96);
    m_thumbnailViewCtl->setAlignment(Qt::AlignCenter);
    m_thumbnailViewCtl->setFrameShape(QFrame::StyledPanel);
    m_flagImageView = label({}, "flagImageView");

    m_nameLabel = label(tr("Name:"), "nameLabel");
    m_categoryNameCtl = textField("categoryNameCtl");
    m_categoryNameCtl->setPlaceholderText(tr("Name of the item"));
    m_categoryDescCtl = textArea("categoryDescCtl", 2);
    m_archivedCtl = checkBox(tr("Archived"), "archivedCtl");
    m_flagCtl = checkBox(tr("Flagged"), "flagCtl");
    connect(m_archivedCtl, &QCheckBox::clicked, this, [this] { archiveChanged(); });

    m_tokenField = new TagTokenField;
    m_tokenField->setObjectName(QStringLiteral("tokenField"));
    m_tokenNamesPopup = popUp("tokenNamesPopup");
    m_tokenNamesPopup->setMinimumContentsLength(10);
    m_addTokenButton = new QPushButton(tr("Add"));
    m_addTokenButton->setObjectName(QStringLiteral("addTokenButton"));
    connect(m_addTokenButton, &QPushButton::clicked, this, [this] { addTokenCLick(); });

    auto* header = new QWidget;
    auto* headerForm = formOf(header);
    headerForm->setContentsMargins(0, 0, 0, 0);
    headerForm->addRow(m_nameLabel, m_categoryNameCtl);
    headerForm->addRow(tr("Description:"), m_categoryDescCtl);
    auto* tagRow = new QWidget;
    auto* tagLayout = new QHBoxLayout(tagRow);
    tagLayout->setContentsMargins(0, 0, 0, 0);
    tagLayout->addWidget(m_tokenField, 1);
    tagLayout->addWidget(m_tokenNamesPopup);
    tagLayout->addWidget(m_addTokenButton);
    headerForm->addRow(tr("Tags:"), tagRow);
    headerForm->addRow(QString(), row({m_archivedCtl, m_flagCtl, m_flagImageView}, true));

    auto* top = new QHBoxLayout;
    top->addWidget(m_thumbnailViewCtl, 0, Qt::AlignTop);
    top->addWidget(header, 1);

    m_tabView = new CustomizableTabView;
    m_tabView->setObjectName(QStringLiteral("tabView"));
    m_tabView->addTabViewItem(buildGeneralTab(), tr("General"), QStringLiteral("general"));
    m_tabView->addTabViewItem(buildPurchaseTab(), tr("Purchase"), QStringLiteral("purchase"));
    m_tabView->addTabViewItem(buildWarrantyTab(), tr("Warranty"), QStringLiteral("warranty"));
    m_tabView->addTabViewItem(buildPropertyTab(), tr("Property"), QStringLiteral("property"));
    m_tabView->addTabViewItem(buildCustomTab(), tr("Custom"), QStringLiteral("custom"));
    m_tabView->addTabViewItem(buildNotesTab(), tr("Notes"), QStringLiteral("notes"));
    m_documentsTab = buildDocumentsTab();
    m_tabView->addTabViewItem(m_documentsTab, tr("Documents"), QStringLiteral("documents"));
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
    layout->addWidget(m_titleLabel);
    layout->addLayout(top);
    layout->addWidget(m_errorLabel);
    layout->addWidget(m_tabView, 1);
    layout->addLayout(buttons);
    setMinimumSize(600, 560);
}

QWidget* EditAssetCategoryViewController::buildGeneralTab()
{
    m_serialNumber = textField("serialNumber");
    m_makeCombo = comboBox("makeCombo");
    m_model = textField("model");
    m_conditionCombo = comboBox("conditionCombo");
    m_yearMade = textField("yearMade");
    m_quantity = textField("quantity");
    m_quantity->setValidator(new QIntValidator(0, std::numeric_limits<int>::max(), m_quantity));
    m_quantity->setText(QLocale().toString(1));
    m_weight = textField("weight");
    m_weight->setValidator(EditAssetCategoryForm::numberValidator(m_weight));
    m_weightUnitLabel = label({}, "weightUnitLabel");
    m_locNamesPopup = popUp("locNamesPopup");
    m_roomNamesPopup = popUp("roomNamesPopup");
    m_collectionNamesPopup = popUp("collectionNamesPopup");
    m_heirNamesPopup = popUp("heirNamesPopup");
    connect(m_locNamesPopup, &QComboBox::activated, this, [this] { locationChange(); });
    connect(m_roomNamesPopup, &QComboBox::activated, this, [this] { roomChange(); });
    connect(m_collectionNamesPopup, &QComboBox::activated, this, [this] { collectionChange(); });
    connect(m_heirNamesPopup, &QComboBox::activated, this, [this] { heirChange(); });

    auto* page = new QWidget;
    QFormLayout* form = formOf(page);
    form->addRow(tr("Serial number:"), m_serialNumber);
    form->addRow(tr("Make:"), m_makeCombo);
    form->addRow(tr("Model:"), m_model);
    form->addRow(tr("Condition:"), m_conditionCombo);
    form->addRow(tr("Year made:"), m_yearMade);
    form->addRow(tr("Quantity:"), m_quantity);
    form->addRow(tr("Weight:"), row({m_weight, m_weightUnitLabel}));
    form->addRow(tr("Location:"), m_locNamesPopup);
    form->addRow(tr("Room:"), m_roomNamesPopup);
    form->addRow(tr("Collection:"), m_collectionNamesPopup);
    form->addRow(tr("Heir:"), m_heirNamesPopup);
    return page;
}

QWidget* EditAssetCategoryViewController::buildPurchaseTab()
{
    m_purchaseDateCtl = textField("purchaseDateCtl");
    m_purchaseDateCtl->setPlaceholderText(EditAssetCategoryForm::dateFormat());
    m_purchaseDateButton = calendarButton("purchaseDateButton");
    m_purchaseFromCombo = comboBox("purchaseFromCombo");
    m_purchasePriceCtl = textField("purchasePriceCtl");
    m_purchasePriceTotalLabel = label({}, "purchasePriceTotalLabel");
    m_purchaseCostCtl = textField("purchaseCostCtl");
    m_createDateCtl = textField("createDateCtl");
    m_createDateCtl->setPlaceholderText(EditAssetCategoryForm::dateFormat());
    m_createDateButton = calendarButton("createDateButton");
    m_trackValues = checkBox(tr("Track values"), "trackValues");
    m_depreciableCtl = checkBox(tr("Depreciable"), "depreciableCtl");
    m_depLabel = label(tr("Depreciation rate (%):"), "depLabel");
    m_percentCtl = textField("percentCtl");
    m_percentCtl->setValidator(EditAssetCategoryForm::numberValidator(m_percentCtl));
    m_percentCtl->setMaximumWidth(90);
    m_insuranceNamesPopup = popUp("insuranceNamesPopup");

    connect(m_purchaseDateButton, &QToolButton::clicked, this, [this] { datButtonClick(); });
    connect(m_createDateButton, &QToolButton::clicked, this, [this] { createButtonClick(); });
    connect(m_purchaseDateCtl, &QLineEdit::editingFinished, this, [this] { commitDateFields(); });
    connect(m_createDateCtl, &QLineEdit::editingFinished, this, [this] { commitDateFields(); });
    connect(m_trackValues, &QCheckBox::clicked, this, [this] { trackValuesChanged(); });
    connect(m_depreciableCtl, &QCheckBox::clicked, this, [this] { depreciableChange(); });
    connect(m_percentCtl, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (auto rate = EditAssetCategoryForm::readNumber(text))
            m_percentDepreciation = *rate;
    });
    connect(m_insuranceNamesPopup, &QComboBox::activated, this, [this] { insuranceChange(); });

    auto* page = new QWidget;
    QFormLayout* form = formOf(page);
    form->addRow(tr("Purchase date:"), row({m_purchaseDateCtl, m_purchaseDateButton}));
    form->addRow(tr("Purchased from:"), m_purchaseFromCombo);
    form->addRow(tr("Purchase price:"), row({m_purchasePriceCtl, m_purchasePriceTotalLabel}));
    form->addRow(tr("Replacement cost:"), m_purchaseCostCtl);
    form->addRow(tr("Insurance:"), m_insuranceNamesPopup);
    form->addRow(tr("Created:"), row({m_createDateCtl, m_createDateButton}));
    form->addRow(QString(), row({m_trackValues, m_depreciableCtl}, true));
    form->addRow(QString(), row({m_depLabel, m_percentCtl}, true));
    return page;
}

QWidget* EditAssetCategoryViewController::buildWarrantyTab()
{
    m_warrantyIssuer = textField("warrantyIssuer");
    m_warrantyContract = textField("warrantyContract");
    m_warrantyTerm = textField("warrantyTerm");
    m_warrantyTerm->setValidator(
        new QIntValidator(0, std::numeric_limits<int>::max(), m_warrantyTerm));
    auto* page = new QWidget;
    QFormLayout* form = formOf(page);
    form->addRow(tr("Issuer:"), m_warrantyIssuer);
    form->addRow(tr("Contract:"), m_warrantyContract);
    form->addRow(tr("Term (months):"), m_warrantyTerm);
    return page;
}

QWidget* EditAssetCategoryViewController::buildPropertyTab()
{
    m_propAddress = textField("propAddress");
    m_zillowID = textField("zillowID");
    m_zillowURL = textField("zillowURL");
    m_propertyManager = textField("propertyManager");
    m_floorArea = textField("floorArea");
    m_lotArea = textField("lotArea");
    auto* page = new QWidget;
    QFormLayout* form = formOf(page);
    form->addRow(tr("Address:"), m_propAddress);
    form->addRow(tr("Zillow ID:"), m_zillowID);
    form->addRow(tr("Zillow URL:"), m_zillowURL);
    form->addRow(tr("Property manager:"), m_propertyManager);
    form->addRow(tr("Floor area:"), m_floorArea);
    form->addRow(tr("Lot area:"), m_lotArea);
    return page;
}

QWidget* EditAssetCategoryViewController::buildCustomTab()
{
    auto* page = new QWidget;
    QFormLayout* form = formOf(page);
    for (const char letter : {'a', 'b', 'c', 'd', 'e', 'f', 'g'}) {
        QLabel* name = label({}, QByteArray(1, letter).append("FieldName").constData());
        QLineEdit* field = textField(QByteArray(1, letter).append("Field").constData());
        if (letter == 'a' || letter == 'b')
            field->setValidator(EditAssetCategoryForm::numberValidator(field));
        m_customFieldNames.append(name);
        m_customFields.append(field);
        form->addRow(name, field);
    }
    return page;
}

QWidget* EditAssetCategoryViewController::buildNotesTab()
{
    m_notes = textArea("notes", 8);
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_notes);
    return page;
}

QWidget* EditAssetCategoryViewController::buildDocumentsTab()
{
    m_assetDocsTable = new QListWidget;
    m_assetDocsTable->setObjectName(QStringLiteral("assetDocsTable"));
    m_availableDocsTable = new QListWidget;
    m_availableDocsTable->setObjectName(QStringLiteral("availableDocsTable"));
    for (QListWidget* table : {m_assetDocsTable, m_availableDocsTable}) {
        table->setSelectionMode(QAbstractItemView::ExtendedSelection);
        connect(table, &QListWidget::itemSelectionChanged, this, [this] {
            m_removeDocumentButton->setEnabled(!m_assetDocsTable->selectedItems().isEmpty());
            m_assignDocumentButton->setEnabled(!m_availableDocsTable->selectedItems().isEmpty());
        });
    }
    m_assignDocumentButton = new QPushButton(tr("Assign"));
    m_assignDocumentButton->setObjectName(QStringLiteral("assignDocumentButton"));
    m_assignDocumentButton->setEnabled(false);
    m_removeDocumentButton = new QPushButton(tr("Remove"));
    m_removeDocumentButton->setObjectName(QStringLiteral("removeDocumentButton"));
    m_removeDocumentButton->setEnabled(false);
    connect(m_assignDocumentButton, &QPushButton::clicked, this, [this] { assignDocClick(); });
    connect(m_removeDocumentButton, &QPushButton::clicked, this, [this] { removeDocClick(); });

    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    auto* assigned = new QVBoxLayout;
    assigned->addWidget(label(tr("Assigned documents")));
    assigned->addWidget(m_assetDocsTable);
    assigned->addWidget(m_removeDocumentButton);
    auto* available = new QVBoxLayout;
    available->addWidget(label(tr("Available documents")));
    available->addWidget(m_availableDocsTable);
    available->addWidget(m_assignDocumentButton);
    layout->addLayout(assigned);
    layout->addLayout(available);
    return page;
}

// ---- Lists, pop-ups and labels from the inventory ------------------------------------------

void EditAssetCategoryViewController::setComboBoxes()
{
    const auto fill = [](QComboBox* combo, const QSet<QString>& texts) {
        QStringList sorted(texts.begin(), texts.end());
        std::sort(sorted.begin(), sorted.end());
        combo->clear();
        combo->addItems(sorted);
        combo->setCurrentIndex(-1);
        combo->clearEditText();
    };
    fill(m_makeCombo, QNData::shared()->makeList);
    fill(m_purchaseFromCombo, QNData::shared()->purchaseFromList);
}

void EditAssetCategoryViewController::rebuildPopUps()
{
    auto model = QNData::shared()->appData();
    const auto byName = [](const auto& record) { return nameTitle(record.name); };
    m_locationEntries =
        fillPopUp(m_locNamesPopup, tr(" - location undefined -"),
                  model ? model->locationsArray : RecordList<QNPAssetLocation>(), byName);
    // Only policies of locations are offered, each with its location.
    m_insuranceEntries = fillPopUp(
        m_insuranceNamesPopup, tr(" - insurance undefined -"),
        model ? model->insurance : RecordList<QNP_Insurance>(),
        [](const QNP_Insurance& policy) -> std::optional<QString> {
            auto location = QNData::shared()->getLocationFromID(policy.itemID);
            if (!location)
                return std::nullopt;
            return tr("%1 - %2 (%3)")
                .arg(policy.company.value_or(QString()), policy.policyNo.value_or(QString()),
                     location->name.value_or(QString()));
        });
    m_roomEntries = fillPopUp(m_roomNamesPopup, tr(" - room undefined -"),
                              model ? model->rooms : RecordList<QNP_Rooms>(), byName);
    m_heirEntries = fillPopUp(m_heirNamesPopup, tr(" - heir undefined -"),
                              model ? model->contacts : RecordList<QNP_Contact>(), byName);
    m_collectionEntries =
        fillPopUp(m_collectionNamesPopup, tr(" - collection undefined -"),
                  model ? model->collections : RecordList<QNP_Collections>(), byName);
}

void EditAssetCategoryViewController::rebuildConditionList()
{
    QStringList keys = {QStringLiteral("excellent"), QStringLiteral("very good"),
                        QStringLiteral("good"), QStringLiteral("fair"), QStringLiteral("poor")};
    QStringList shown = {tr("Excellent"), tr("Very good"), tr("Good"), tr("Fair"), tr("Poor")};
    // A condition saved under another language is one of the five as well.
    for (const QString& text : std::as_const(shown))
        keys.append(text.toLower());
    if (auto model = QNData::shared()->appData(); model && model->assetscat) {
        for (const auto& item : *model->assetscat) {
            if (!item || StringUtils::isNilOrEmpty(item->condition))
                continue;
            const QString key = item->condition->toLower();
            if (keys.contains(key))
                continue;
            keys.append(key);
            shown.append(*item->condition);
        }
    }
    m_conditionCombo->clear();
    m_conditionCombo->addItems(shown);
    m_conditionCombo->setCurrentIndex(-1);
    m_conditionCombo->clearEditText();
}

void EditAssetCategoryViewController::showCustomFieldLabels()
{
    auto model = QNData::shared()->appData();
    const std::optional<QString> labels[] = {
        model ? model->customA : std::nullopt, model ? model->customB : std::nullopt,
        model ? model->customC : std::nullopt, model ? model->customD : std::nullopt,
        model ? model->customE : std::nullopt, model ? model->customF : std::nullopt,
        model ? model->customG : std::nullopt};
    for (int index = 0; index < m_customFieldNames.size(); ++index)
        m_customFieldNames.at(index)->setText(labels[index].value_or(QString()));
}

void EditAssetCategoryViewController::showWeightUnit()
{
    auto model = QNData::shared()->appData();
    m_weightUnitLabel->setText(EditAssetCategoryForm::weightUnit(
        model ? model->weightUnit : std::nullopt, QLocale().measurementSystem()));
}

// ---- Filling -------------------------------------------------------------------------------

void EditAssetCategoryViewController::setValues()
{
    m_isDepreciable = false;
    m_isNewItemRecord = false;
    if (!m_assetRecord) {
        m_isNewItemRecord = true;
        m_titleLabel->setText(tr("Add a new Inventory Item"));
        m_categoryNameCtl->clear();
        m_categoryDescCtl->clear();
        m_trackValues->setChecked(m_defaultSetTrackValues);
        trackValuesChanged();
        return;
    }
    const SB_InventoryItem& item = *m_assetRecord;
    fillDocuments(item);
    showPicture(item);
    m_titleLabel->setText(tr("Edit Inventory Item"));
    fillFields(item);
    m_flagImageView->clear();
    m_isDepreciable = item.isDepreciable;
    m_depreciableCtl->setChecked(item.isDepreciable);
    trackValuesChanged();
    fillTags(item);
    fillPopUps(item);
    m_purchaseTSB = item.purchaseTS;
    m_createTSB = item.createTS.value_or(Clock::now());
    m_percentDepreciation = item.depreciationRate.value_or(0);
    showPurchaseDate();
    showCreateDate();
    showPercent();
    m_archivedCtl->setChecked(item.archived);
    m_flagCtl->setChecked(item.flagged);
    archiveChanged();
    m_purchasePriceCtl->setText(toCurrencyString(item.purchasePrice.value_or(0), std::nullopt));
    m_purchaseCostCtl->setText(toCurrencyString(item.replacementCost.value_or(0), std::nullopt));
}

void EditAssetCategoryViewController::fillFields(const SB_InventoryItem& item)
{
    setTextWhenSet(m_categoryNameCtl, item.Name);
    setTextWhenSet(m_categoryDescCtl, item.desc);
    setTextWhenSet(m_serialNumber, item.serialNumber);
    setTextWhenSet(m_notes, item.notes);
    m_quantity->setText(wholeNumberText(item.quantity));
    m_weight->setText(EditAssetCategoryForm::numberText(item.weight.value_or(0)));
    setTextWhenSet(m_conditionCombo, item.condition);
    setTextWhenSet(m_model, item.model);
    setTextWhenSet(m_makeCombo, item.make);
    setTextWhenSet(m_propAddress, item.propertyAddress);
    setTextWhenSet(m_zillowID, item.zillowID);
    setTextWhenSet(m_zillowURL, item.zillowURL);
    if (item.yearBuilt)
        m_yearMade->setText(QString::number(qint64(*item.yearBuilt)));
    setTextWhenSet(m_warrantyIssuer, item.warrantyIssuer);
    setTextWhenSet(m_warrantyContract, item.warrantyContract);
    setTextWhenSet(m_purchaseFromCombo, item.purchasedFrom);
    m_warrantyTerm->setText(wholeNumberText(item.warrantyTerm));
    setTextWhenSet(m_propertyManager, item.managerInfo);
    setTextWhenSet(m_floorArea, item.floorArea);
    setTextWhenSet(m_lotArea, item.lotArea);
    for (const auto& [field, number] :
         {std::pair{m_customFields.at(0), item.customA}, {m_customFields.at(1), item.customB}})
        if (number)
            field->setText(EditAssetCategoryForm::numberText(*number));
    const std::optional<QString> texts[] = {item.customC, item.customD, item.customE, item.customF,
                                            item.customG};
    for (int index = 0; index < 5; ++index)
        setTextWhenSet(m_customFields.at(index + 2), texts[index]);
    m_trackValues->setChecked(item.trackValues);
}

void EditAssetCategoryViewController::fillPopUps(const SB_InventoryItem& item)
{
    const QNData* store = QNData::shared();
    if (!store->appData())
        return;
    // A reference whose record is gone chooses nothing, and the next save clears it.
    m_newLocRow = store->getLocationFromID(item.locationID);
    m_newInsuranceRow = store->getInsuranceFromID(item.propertyInsurance);
    m_newRoomRow = store->getRoomFromID(item.roomID);
    m_newHeirRow = store->getHeirFromID(item.heirID);
    m_newCollectionRow = store->getCollectionFromID(item.collectionID);
    selectEntry(m_locNamesPopup, m_locationEntries, m_newLocRow);
    // A policy of another item has no entry; it stays chosen, unseen.
    selectEntry(m_insuranceNamesPopup, m_insuranceEntries, m_newInsuranceRow);
    selectEntry(m_roomNamesPopup, m_roomEntries, m_newRoomRow);
    selectEntry(m_heirNamesPopup, m_heirEntries, m_newHeirRow);
    selectEntry(m_collectionNamesPopup, m_collectionEntries, m_newCollectionRow);
}

void EditAssetCategoryViewController::showPicture(const SB_InventoryItem& item)
{
    std::shared_ptr<QNP_InventoryDocument> document;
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
    if (document && !StringUtils::isNilOrEmpty(document->thumbnail))
        image = ImageUtils::imageWithContentsOfFile(*document->thumbnail,
                                                    m_thumbnailViewCtl->size() * 2);
    if (image.isNull()) {
        m_thumbnailViewCtl->clear();
        return;
    }
    m_thumbnailViewCtl->setPixmap(QPixmap::fromImage(image).scaled(
        m_thumbnailViewCtl->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void EditAssetCategoryViewController::showPurchaseDate()
{
    m_purchaseDateCtl->setText(m_purchaseTSB ? EditAssetCategoryForm::dateText(*m_purchaseTSB)
                                             : QString());
}

void EditAssetCategoryViewController::showCreateDate()
{
    m_createDateCtl->setText(EditAssetCategoryForm::dateText(m_createTSB));
}

void EditAssetCategoryViewController::showPercent()
{
    m_percentCtl->setText(EditAssetCategoryForm::numberText(m_percentDepreciation));
}

// ---- Options and pop-ups -------------------------------------------------------------------

void EditAssetCategoryViewController::trackValuesChanged()
{
    if (m_trackValues->isChecked()) {
        m_depreciableCtl->show();
        depreciableChange();
        return;
    }
    m_depLabel->hide();
    m_percentCtl->hide();
    m_depreciableCtl->hide();
}

void EditAssetCategoryViewController::depreciableChange()
{
    m_isDepreciable = m_depreciableCtl->isChecked();
    m_depLabel->setVisible(m_isDepreciable);
    m_percentCtl->setVisible(m_isDepreciable);
}

void EditAssetCategoryViewController::archiveChanged()
{
    const bool archived = m_archivedCtl->isChecked();
    for (QLabel* label : {m_titleLabel, m_nameLabel}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText,
                         archived ? archivedColor : this->palette().color(QPalette::WindowText));
        label->setPalette(palette);
    }
}

void EditAssetCategoryViewController::locationChange()
{
    m_newLocRow = entryOf(m_locNamesPopup, m_locationEntries);
}

void EditAssetCategoryViewController::insuranceChange()
{
    m_newInsuranceRow = entryOf(m_insuranceNamesPopup, m_insuranceEntries);
}

void EditAssetCategoryViewController::roomChange()
{
    m_newRoomRow = entryOf(m_roomNamesPopup, m_roomEntries);
}

void EditAssetCategoryViewController::heirChange()
{
    m_newHeirRow = entryOf(m_heirNamesPopup, m_heirEntries);
}

void EditAssetCategoryViewController::collectionChange()
{
    m_newCollectionRow = entryOf(m_collectionNamesPopup, m_collectionEntries);
}

// ---- Dates ---------------------------------------------------------------------------------

void EditAssetCategoryViewController::commitDateFields()
{
    // A text that reads as no date is left for the save to refuse.
    const QString purchase = m_purchaseDateCtl->text().trimmed();
    if (purchase.isEmpty())
        m_purchaseTSB.reset();
    else if (auto date = EditAssetCategoryForm::readDate(purchase))
        m_purchaseTSB = EditAssetCategoryForm::onDate(*date, m_purchaseTSB.value_or(Clock::now()));
    if (auto date = EditAssetCategoryForm::readDate(m_createDateCtl->text()))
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
    commitDateFields();
    MonthCalendarView*& calendar = creation ? m_calendarViewCreate : m_calendarView;
    Popover*& popover = creation ? m_calendarPopoverCreate : m_calendarPopover;
    if (!calendar)
        calendar = makeCalendar(&popover);
    const QDateTime shown = creation ? m_createTSB : m_purchaseTSB.value_or(Clock::now());
    calendar->showDate(shown.date());
    QWidget* sender = creation ? m_createDateButton : m_purchaseDateButton;
    popover->showRelativeTo({}, sender, Qt::BottomEdge);
}

MonthCalendarView* EditAssetCategoryViewController::makeCalendar(Popover** popover)
{
    auto* calendar = new MonthCalendarView;
    calendar->setSelectionColor(ColorUtils::colorFromHex(QStringLiteral("fea71dc0")));
    calendar->setTodayColor(ColorUtils::colorFromHex(QStringLiteral("b4f0fd50")));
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
    if (!sender || !date.isValid())
        return;
    if (sender == m_calendarViewCreate) {
        m_calendarPopoverCreate->close();
        m_createTSB = EditAssetCategoryForm::onDate(date, m_createTSB);
        showCreateDate();
    } else if (sender == m_calendarView) {
        m_calendarPopover->close();
        m_purchaseTSB = EditAssetCategoryForm::onDate(date, m_purchaseTSB.value_or(Clock::now()));
        showPurchaseDate();
    }
}

// ---- Utilities -----------------------------------------------------------------------------

QString EditAssetCategoryViewController::toCurrencyString(double value,
                                                          const std::optional<QString>& format)
{
    const QNCurrencyFormatter formatter(
        2, format.value_or(QNCurrencyFormatter::parenthesesFormat.toString()));
    return formatter.stringFromNumber(value);
}

QString EditAssetCategoryViewController::trimWhitespace(const QString& text)
{
    return StringUtils::stringByStrippingWhitespace(text);
}

void EditAssetCategoryViewController::showEvent(QShowEvent* event)
{
    ACatBGView::showEvent(event);
    m_closedWhileSaving = false;
    m_categoryNameCtl->setFocus(Qt::OtherFocusReason);
}

void EditAssetCategoryViewController::hideEvent(QHideEvent* event)
{
    ACatBGView::hideEvent(event);
    // Hiding with the window minimised is no close.
    if (event->spontaneous())
        return;
    if (m_saveInFlight)
        m_closedWhileSaving = true;
    else
        discardUnsavedChanges();
}
