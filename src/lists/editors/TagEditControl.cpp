/*
 * Builds the tag form, loads a tag into it, checks the name and writes the fields back to the
 * record. The steps of a save are separate overrides called by the base editor, and they share
 * m_tagRecord: it is null for a new tag until insertRecord fills it. setValues must run after
 * setTagRecord, since it copies the record into the fields and notes the original name that
 * readForm compares with. The colour is kept in the buttons alone and is read from them when the
 * tag is inserted or written.
 */
#include "TagEditControl.h"

#include "platform/NotificationNames.h"
#include "store/data/OpenRecord.h"
#include "store/data/QNData.h"
#include "store/data/RecordScan.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Tags.h"
#include "ui/common/UnsavedChange.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include <array>

namespace {

constexpr int swatchSide = 22;

// A round swatch of the tag colour's fill with its line colour as rim; the button that is on
// also shows a check mark in the colour's text colour.
QPixmap swatch(const QString& colorName, bool on)
{
    const QHash<QString, QColor>& colors = QNData::shared()->tagColors;
    constexpr qreal ratio = 2.0;
    // Twice the pixels for sharp high-density screens: 44 by 44 real ones, while the drawing below
    // goes on in coordinates from 0 to 22.
    QPixmap pixmap(QSize(swatchSide, swatchSide) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors.value(colorName + QStringLiteral("_LINE")), 1.5));
    painter.setBrush(colors.value(colorName));
    // Inset by 1 because half of the 1.5 wide rim falls outside the ellipse; it reaches 0.25 to
    // 21.75 and is not cut off.
    painter.drawEllipse(QRectF(1, 1, swatchSide - 2, swatchSide - 2));
    if (on) {
        QPainterPath mark;
        mark.moveTo(6.5, 11.5);
        mark.lineTo(9.5, 14.5);
        mark.lineTo(15.5, 7.5);
        painter.setPen(QPen(colors.value(colorName + QStringLiteral("_TEXT")), 2.2, Qt::SolidLine,
                            Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(mark);
    }
    return pixmap;
}

} // namespace

TagEditControl::TagEditControl(QWidget* parent) : RecordEditor(parent)
{
    setObjectName(QStringLiteral("TagEditControl"));
    // The form comes first: the next two lines need the buttons it creates. White is then on for a
    // new tag, as setValues picks no colour without a record.
    buildForm();
    allButtonsOff();
    m_whiteButton->setChecked(true);
}

QToolButton* TagEditControl::colorButton(const char* colorName, const QString& toolTip)
{
    auto* button = new QToolButton;
    const QString name = QLatin1String(colorName);
    button->setObjectName(name.toLower() + QStringLiteral("Button"));
    button->setCheckable(true);
    button->setAutoRaise(true);
    QIcon icon;
    icon.addPixmap(swatch(name, false), QIcon::Normal, QIcon::Off);
    // The icon switches between both pixmaps with the button's checked state, so no code has to
    // redraw the swatch.
    icon.addPixmap(swatch(name, true), QIcon::Normal, QIcon::On);
    button->setIcon(icon);
    button->setIconSize(QSize(swatchSide, swatchSide));
    button->setToolTip(toolTip);
    // clicked comes from the user and not from setChecked(), so turning buttons on and off in code
    // does not lead back here.
    connect(button, &QToolButton::clicked, this, [this, button] { colorButtonClick(button); });
    // Only the pointer to the name is stored, so colorName must outlive the form, as the string
    // literals in buildForm do.
    m_colorButtons.append({colorName, button});
    return button;
}

void TagEditControl::buildForm()
{
    m_tagNameCtl = textField(QStringLiteral("tagNameCtl"));
    m_tagDescCtl = textField(QStringLiteral("tagDescCtl"));

    m_redButton = colorButton("RED", tr("Red"));
    m_orangeButton = colorButton("ORANGE", tr("Orange"));
    m_yellowButton = colorButton("YELLOW", tr("Yellow"));
    m_greenButton = colorButton("GREEN", tr("Green"));
    m_blueButton = colorButton("BLUE", tr("Blue"));
    m_pinkButton = colorButton("PINK", tr("Pink"));
    m_grayButton = colorButton("GRAY", tr("Grey"));
    m_whiteButton = colorButton("WHITE", tr("White"));
    auto* colours = new QHBoxLayout;
    colours->setContentsMargins(0, 0, 0, 0);
    colours->setSpacing(2);
    for (const ColorButton& colour : std::as_const(m_colorButtons))
        colours->addWidget(colour.button);
    colours->addStretch();

    auto* form = new QWidget;
    auto* rows = new QFormLayout(form);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addRow(tr("Name:"), m_tagNameCtl);
    rows->addRow(tr("Description:"), m_tagDescCtl);
    rows->addRow(tr("Colour:"), colours);
    layOut(form);
    setMinimumWidth(360);
}

void TagEditControl::setTagRecord(std::shared_ptr<QNP_Tags> tag)
{
    m_tagRecord = std::move(tag);
}

void TagEditControl::setValues()
{
    if (!m_tagRecord) {
        titleLabel()->setText(tr("Add a new inventory tag"));
        m_tagNameCtl->clear();
        m_tagDescCtl->clear();
        return;
    }
    titleLabel()->setText(tr("Edit inventory tag"));
    // Kept apart from the field, which the user changes, and from the record, which writeFields
    // overwrites.
    m_originalTagName = m_tagRecord->name.value_or(QString());
    m_tagNameCtl->setText(m_originalTagName);
    m_tagDescCtl->setText(m_tagRecord->desc.value_or(QString()));
    // A record without a colour passes an empty name, which matches no button.
    setButtonForColor(m_tagRecord->hexColorString.value_or(QString()));
}

void TagEditControl::allButtonsOff()
{
    for (const ColorButton& colour : std::as_const(m_colorButtons))
        colour.button->setChecked(false);
}

void TagEditControl::colorButtonClick(QToolButton* sender)
{
    // A click on the button that is already on has just switched it off; clearing all and setting
    // the sender puts it back on, so a click cannot leave the form without a colour.
    allButtonsOff();
    sender->setChecked(true);
}

QToolButton* TagEditControl::buttonFor(const QString& colorName) const
{
    // The match is exact, including case: "RED" finds a button, "red" gives null.
    for (const ColorButton& colour : m_colorButtons)
        if (colorName == QLatin1String(colour.colorName))
            return colour.button;
    return nullptr;
}

void TagEditControl::setButtonForColor(const QString& colorName)
{
    allButtonsOff();
    if (QToolButton* button = buttonFor(colorName))
        button->setChecked(true);
}

QString TagEditControl::getColorName() const
{
    // White is not tested, since the fallback covers it. The result of buttonFor is used
    // unchecked, so each name here needs its button in buildForm.
    static const std::array<const char*, 7> order = {"RED",  "BLUE",   "GREEN", "GRAY",
                                                     "PINK", "YELLOW", "ORANGE"};
    for (const char* colorName : order)
        if (buttonFor(QLatin1String(colorName))->isChecked())
            return QLatin1String(colorName);
    return QStringLiteral("WHITE");
}

QStringList TagEditControl::requiredTexts() const
{
    return {m_tagNameCtl->text()};
}

QString TagEditControl::requiredMessage() const
{
    return tr("A tag name name cannot be empty!");
}

bool TagEditControl::readForm()
{
    const QString name = m_tagNameCtl->text();
    const auto model = QNData::shared()->appData();
    // The tag's own name, as it was, passes; both sides are compared trimmed, so that a stored
    // name with blanks around it can be saved unchanged. The tag itself, in the store since a
    // save that failed, is no other tag.
    if (model && RecordScan::otherWith(model->tags, &QNP_Tags::name, name, m_tagRecord.get()) &&
        trimWhitespace(name) != trimWhitespace(m_originalTagName)) {
        showError(tr("A tag with the same name already exists!"));
        return false;
    }
    return true;
}

QString TagEditControl::recordID() const
{
    return m_tagRecord ? m_tagRecord->ID.value_or(QString()) : QString();
}

OpenRecord::Found TagEditControl::findRecordAgain()
{
    return OpenRecord::findAgain(m_tagRecord, &QNP_Model::tags);
}

void TagEditControl::insertRecord()
{
    // Keeping the new tag makes hasRecord() true, so that later steps, and another try after a
    // failed save, work on this tag instead of inserting a second one.
    m_tagRecord =
        QNData::shared()->insertNewTag(m_tagNameCtl->text(), m_tagDescCtl->text(), getColorName());
}

std::function<void()> TagEditControl::withdrawal() const
{
    // The pointer is captured by value: the function still reaches the inserted tag after
    // forgetRecord or setTagRecord has changed the member.
    return [tag = m_tagRecord] { QNData::shared()->deleteTagRecord(tag); };
}

std::function<void()> TagEditControl::restoration() const
{
    return UnsavedChange::restoring(m_tagRecord);
}

void TagEditControl::writeFields()
{
    // Needs a record, as the pointer is not checked. The shared object is changed in place, so
    // other holders of it see the new values at once.
    QNP_Tags& tag = *m_tagRecord;
    tag.name = m_tagNameCtl->text();
    tag.desc = m_tagDescCtl->text();
    tag.hexColorString = getColorName();
}

QStringList TagEditControl::savedNotifications() const
{
    return {NotificationNames::dataReFetched, NotificationNames::TagRecordSave};
}
