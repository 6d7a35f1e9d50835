/*
 * Builds a read-only form of two columns inside a scroll area and fills it from one inventory
 * item. The constructor creates the controls and collects the one-line fields in m_fields, the
 * list that clearing and cursor resetting walk through. setInventoryDetails clears the form first
 * and then writes only the values the item has. Room, collection, location and heir are looked up
 * by ID in the shared QNData, while the current value comes from the ItemValues passed in. The two
 * buttons only pass their clicks on as signals.
 */
#include "ItemDetailForm.h"

#include "store/data/ItemValues.h"
#include "store/data/QNData.h"
#include "store/data/RecordScan.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/ShownName.h"
#include "ui/common/NamedColors.h"
#include "ui/common/RecordEditor.h"
#include "util/QNCurrencyFormatter.h"
#include "util/ScreenDate.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Whole numbers as the form shows years and terms: no fraction, no group separator (1987).
QString wholeNumberText(double number)
{
    // With the default options an English locale would show the year 1987 as 1,987.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(number, 'f', 0);
}

// Keeps the fraction, with as few digits as still read back as the same double: 2.5 stays 2.5 and
// 3.0 becomes 3. The decimal sign is the locale's.
QString numberText(double number)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(number, 'f', QLocale::FloatingPointShortest);
}

// An absent text leaves the field as it is, so the field must have been cleared before, or it
// would go on showing the previous item's text.
void setText(QLineEdit* field, const std::optional<QString>& text)
{
    if (text)
        field->setText(*text);
}

// Takes the result of a lookup by ID. A null record leaves the field untouched, which after
// clearing means empty.
template <class T> void setName(QLineEdit* field, const std::shared_ptr<T>& record)
{
    if (record)
        field->setText(ShownName::of(record->name));
}

// An absent name and an empty one both give an empty string, which showCustomLabels takes as the
// sign to hide the row. A name "Color" gives "Color:".
QString caption(const std::optional<QString>& name)
{
    return name && !name->isEmpty() ? ItemDetailForm::tr("%1:").arg(*name) : QString();
}

// The field has no parent yet; it gets one when its column is added to the layout of the content
// widget.
QLineEdit* readOnlyField(const char* name)
{
    auto* field = new QLineEdit;
    field->setObjectName(QLatin1String(name));
    field->setReadOnly(true);
    return field;
}

QPlainTextEdit* readOnlyText(const char* name)
{
    auto* text = new QPlainTextEdit;
    text->setObjectName(QLatin1String(name));
    text->setReadOnly(true);
    // Three lines of the box's own font plus 12 pixels: a line spacing of 16 gives 60. Longer text
    // scrolls inside the box.
    text->setFixedHeight(text->fontMetrics().lineSpacing() * 3 + 12);
    return text;
}

QToolButton* toolButton(const char* name, const QString& text, const QString& toolTip)
{
    auto* button = new QToolButton;
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(toolTip);
    return button;
}

QFormLayout* column()
{
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    // Set explicitly because the default depends on the platform's style, and some styles keep
    // fields at their size hint instead of filling the column.
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return form;
}

} // namespace

// Rows appear in the order they are added. The two calls that set the initial state depend on what
// exists by then: showCustomLabels needs the four custom rows, and clearInventoryDetails touches
// the labels, text boxes, check box and link button, so it comes last.
ItemDetailForm::ItemDetailForm(QWidget* parent) : QWidget(parent)
{
    QFormLayout* left = column();
    // This row is built by hand because its label is kept in a member: the caption changes color
    // for archived items.
    m_nameLabel = new QLabel(tr("Name:"));
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_nameCtl = readOnlyField("nameCtl");
    m_fields << m_nameCtl;
    left->addRow(m_nameLabel, m_nameCtl);
    m_descriptionCtl = readOnlyText("descriptionCtl");
    left->addRow(tr("Description:"), m_descriptionCtl);
    // Creating a field and entering it in m_fields belong together. A field missing from that list
    // would not be emptied and would carry its text over to the next item.
    const auto addTo = [this](QFormLayout* form, const char* name, const QString& caption) {
        QLineEdit* field = readOnlyField(name);
        m_fields << field;
        form->addRow(caption, field);
        return field;
    };
    m_quantityCtl = addTo(left, "quantityCtl", tr("Quantity:"));
    m_serialCtl = addTo(left, "serialCtl", tr("Serial number:"));
    m_yearmadeCtl = addTo(left, "yearmadeCtl", tr("Year made:"));
    m_conditionCtl = addTo(left, "conditionCtl", tr("Condition:"));
    m_makeCtl = addTo(left, "makeCtl", tr("Make:"));
    m_modelCtl = addTo(left, "modelCtl", tr("Model:"));
    m_purchaseDateCtl = addTo(left, "purchaseDateCtl", tr("Purchase date:"));
    m_purchasedFromCtl = addTo(left, "purchasedFromCtl", tr("Purchased from:"));
    m_purchasepriceCtl = addTo(left, "purchasepriceCtl", tr("Purchase price:"));
    m_replacementCostCtl = addTo(left, "replacementCostCtl", tr("Replacement cost:"));
    // A field with a button beside it.
    const auto addWithButton = [this](QFormLayout* form, const char* name, const QString& caption,
                                      QToolButton* button) {
        QLineEdit* field = readOnlyField(name);
        m_fields << field;
        auto* row = new QHBoxLayout;
        // The stretch factor gives the field all the width that the button leaves.
        row->addWidget(field, 1);
        row->addWidget(button);
        form->addRow(caption, row);
        return field;
    };
    auto* history = toolButton("valueHistoryButton", tr("History..."),
                               tr("The item's value in each monthly snapshot"));
    connect(history, &QToolButton::clicked, this, &ItemDetailForm::valueHistoryRequested);
    m_currentValueGenTab = addWithButton(left, "currentValueGenTab", tr("Current value:"), history);
    m_trackValue = new QCheckBox(tr("Track values"));
    m_trackValue->setObjectName(QStringLiteral("trackValue"));
    // Shows the item's setting; the editor changes it.
    m_trackValue->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The attribute above stops only the mouse; without this the box could still be reached with
    // Tab and toggled with the space bar.
    m_trackValue->setFocusPolicy(Qt::NoFocus);
    left->addRow(QString(), m_trackValue);
    m_roomCtl = addTo(left, "roomCtl", tr("Room:"));
    m_collectionCtl = addTo(left, "collectionCtl", tr("Collection:"));
    m_locationCtl = addTo(left, "locationCtl", tr("Location:"));
    m_heirLabel = addTo(left, "heirLabel", tr("Heir:"));

    QFormLayout* right = column();
    m_warrantyIssuerCtl = addTo(right, "warrantyIssuerCtl", tr("Warranty issuer:"));
    m_warrantyTermCtl = addTo(right, "warrantyTermCtl", tr("Warranty term:"));
    m_warrantyContractCtl = addTo(right, "warrantyContractCtl", tr("Warranty contract:"));
    m_propertyAddressCtl = addTo(right, "propertyAddressCtl", tr("Address:"));
    m_zillowIDCtl = addTo(right, "zillowIDCtl", tr("Zillow ID:"));
    m_openInSafariBtn =
        toolButton("openInSafariBtn", tr("Open"), tr("Open the web link in the browser"));
    connect(m_openInSafariBtn, &QToolButton::clicked, this, &ItemDetailForm::openInSafariRequested);
    m_zillowURLCtl = addWithButton(right, "zillowURLCtl", tr("Zillow URL:"), m_openInSafariBtn);
    m_propertyManager = addTo(right, "propertyManager", tr("Property manager:"));
    m_floorArea = addTo(right, "floorArea", tr("Floor area:"));
    m_lotArea = addTo(right, "lotArea", tr("Lot area:"));
    const char* customNames[][2] = {{"customALabel", "customAValue"},
                                    {"customBLabel", "customBValue"},
                                    {"customCLabel", "customCValue"},
                                    {"customDLabel", "customDValue"}};
    // Kept because a row can only be hidden through the layout that holds it.
    m_customFields = right;
    // Index i stands for the same custom field in customNames, m_customLabels and m_customValues:
    // 0 is A and 3 is D.
    for (size_t i = 0; i < m_customLabels.size(); ++i) {
        m_customLabels[i] = new QLabel;
        m_customLabels[i]->setObjectName(QLatin1String(customNames[i][0]));
        m_customValues[i] = readOnlyField(customNames[i][1]);
        m_fields << m_customValues[i];
        right->addRow(m_customLabels[i], m_customValues[i]);
    }
    // There is no model yet, so all four custom rows start hidden.
    showCustomLabels(nullptr);
    m_noteCtl = readOnlyText("noteCtl");
    right->addRow(tr("Notes:"), m_noteCtl);

    auto* content = new QWidget;
    auto* columns = new QHBoxLayout(content);
    columns->addLayout(left, 1);
    columns->addSpacing(16);
    columns->addLayout(right, 1);
    auto* scroll = new QScrollArea;
    // Lets the content follow the width of the form; otherwise it would stay at its own size and
    // the columns would not stretch.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    clearInventoryDetails();
}

// Returns the form to its state without an item. The text color of the name field is not reset
// here, since setInventoryDetails sets it on each call.
void ItemDetailForm::clearInventoryDetails()
{
    QPalette caption = m_nameLabel->palette();
    // Also takes back the alert color that an archived item gave the caption.
    caption.setColor(QPalette::WindowText, palette().color(QPalette::PlaceholderText));
    m_nameLabel->setPalette(caption);
    for (QLineEdit* field : std::as_const(m_fields))
        field->clear();
    for (QPlainTextEdit* text : {m_descriptionCtl, m_noteCtl}) {
        text->clear();
        // Clearing the box removes only its text; the tooltip would still show the previous
        // item's.
        text->setToolTip(QString());
    }
    m_trackValue->setChecked(false);
    m_openInSafariBtn->hide();
}

// A field the inventory gives no name has no row: a box without a caption says nothing.
void ItemDetailForm::showCustomLabels(const QNP_Model* model)
{
    using Names = std::array<std::optional<QString>, 4>;
    // Without a model all four names are absent, which hides every custom row.
    const Names names =
        model ? Names{model->customA, model->customB, model->customC, model->customD} : Names{};
    for (size_t i = 0; i < m_customLabels.size(); ++i) {
        const QString text = caption(names[i]);
        m_customLabels[i]->setText(text);
        // The row is found by its value field, and its label is hidden or shown along with it.
        m_customFields->setRowVisible(m_customValues[i], !text.isEmpty());
    }
}

// Keeps no reference to the item, the model or the values, so a later change to them shows only
// after another call.
void ItemDetailForm::setInventoryDetails(const SB_InventoryItem& item, const QNP_Model& model,
                                         const ItemValues& values)
{
    // Has to come first: the lines below skip absent values, so an item without a serial number
    // would otherwise show the one of the item before it.
    clearInventoryDetails();
    m_openInSafariBtn->setVisible(item.zillowURL && !item.zillowURL->isEmpty());
    m_trackValue->setChecked(item.trackValues);
    m_nameCtl->setText(ShownName::of(item.Name));
    const QColor alert = NamedColors::named(QStringLiteral("AlertText"), palette());
    QPalette name = m_nameCtl->palette();
    // Sets a color in both cases, because the palette is read back from the field and may still
    // hold the alert color of an archived item.
    name.setColor(QPalette::Text, item.archived ? alert : palette().color(QPalette::Text));
    m_nameCtl->setPalette(name);
    if (item.archived) {
        QPalette caption = m_nameLabel->palette();
        caption.setColor(QPalette::WindowText, alert);
        m_nameLabel->setPalette(caption);
    }
    showCustomLabels(&model);
    // The first two custom fields hold numbers and the last two hold text, hence the different
    // calls.
    if (item.customA)
        m_customValues[0]->setText(numberText(*item.customA));
    if (item.customB)
        m_customValues[1]->setText(numberText(*item.customB));
    setText(m_customValues[2], item.customC);
    setText(m_customValues[3], item.customD);
    // Without a value to show, the field stays empty instead of reading as a zero amount.
    if (const auto current = values.currentValueShown(item))
        m_currentValueGenTab->setText(
            QNCurrencyFormatter::currencyFormattedString(*current, false));
    if (item.desc) {
        m_descriptionCtl->setPlainText(*item.desc);
        // The box is only three lines high, so the tooltip offers the whole text.
        m_descriptionCtl->setToolTip(*item.desc);
    }
    // Tests for presence and not for the number, so a stored quantity of 0 is still written.
    if (item.quantity)
        m_quantityCtl->setText(QString::number(RecordScan::wholeNumber(item.quantity)));
    setText(m_serialCtl, item.serialNumber);
    if (item.yearBuilt)
        m_yearmadeCtl->setText(wholeNumberText(*item.yearBuilt));
    setText(m_conditionCtl, item.condition);
    using Editor = RecordEditor;
    if (item.purchasePrice)
        m_purchasepriceCtl->setText(Editor::toCurrencyString(*item.purchasePrice, std::nullopt));
    if (item.replacementCost)
        m_replacementCostCtl->setText(
            Editor::toCurrencyString(*item.replacementCost, std::nullopt));
    if (item.purchaseTS)
        m_purchaseDateCtl->setText(ScreenDate::medium(item.purchaseTS->date()));
    setText(m_makeCtl, item.make);
    setText(m_modelCtl, item.model);
    setText(m_purchasedFromCtl, item.purchasedFrom);
    setText(m_warrantyIssuerCtl, item.warrantyIssuer);
    // A term of zero or less is left out. Reading the term in the next line relies on wholeNumber
    // giving nothing positive for an absent one. %n is replaced by the rounded count, so 12 gives
    // "12 month(s)" where no translation supplies plural forms.
    if (RecordScan::wholeNumber(item.warrantyTerm) > 0)
        m_warrantyTermCtl->setText(tr("%n month(s)", nullptr, qRound(*item.warrantyTerm)));
    setText(m_warrantyContractCtl, item.warrantyContract);
    setText(m_propertyAddressCtl, item.propertyAddress);
    setText(m_zillowIDCtl, item.zillowID);
    setText(m_zillowURLCtl, item.zillowURL);
    if (item.notes) {
        m_noteCtl->setPlainText(*item.notes);
        m_noteCtl->setToolTip(*item.notes);
    }
    setText(m_propertyManager, item.managerInfo);
    setText(m_floorArea, item.floorArea);
    setText(m_lotArea, item.lotArea);
    const QNData* store = QNData::shared();
    setName(m_heirLabel, store->getHeirFromID(item.heirID));
    setName(m_roomCtl, store->getRoomFromID(item.roomID));
    setName(m_collectionCtl, store->getCollectionFromID(item.collectionID));
    setName(m_locationCtl, store->getLocationFromID(item.locationID));
    // A text longer than its field shows its beginning.
    for (QLineEdit* field : std::as_const(m_fields))
        field->setCursorPosition(0);
}
