/*
 * Builds the content of a chart point's popover on demand: the labels and the optional info button
 * are made by the first call of view(), which showing the widget or setting its values also
 * triggers. Both value setters end in the one that fills the labels, but only the numeric one
 * stores the year and month. A click on the info button packs that stored pair into a record and
 * sends it out twice, first as the signal, then as a notification. The info flag therefore has to
 * be set before the first values as well as before the first show.
 */
#include "NSPLotPointAnnotationController.h"

#include "ChartImageButton.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "util/NSDate.h"

#include <QLabel>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Given for the unresized view of 230 pixels: the button's left edge lies 230 - 205 = 25 pixels
// from the right, within the 30 pixels the column layout leaves free there.
constexpr QPoint infoOrigin(205, 35);
constexpr QSize infoSize(14, 14);

} // namespace

NSPLotPointAnnotationController::NSPLotPointAnnotationController(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("NSPLotPointAnnotationController"));
}

QWidget* NSPLotPointAnnotationController::view()
{
    if (!m_loaded)
        loadView();
    return this;
}

void NSPLotPointAnnotationController::loadView()
{
    m_loaded = true;
    setFixedSize(viewSize);
    m_amountCtl = new QLabel;
    m_amountCtl->setObjectName(QStringLiteral("amountCtl"));
    QFont amountFont = m_amountCtl->font();
    amountFont.setPointSizeF(amountFont.pointSizeF() * 1.3);
    amountFont.setBold(true);
    m_amountCtl->setFont(amountFont);
    m_monthCtl = new QLabel;
    m_monthCtl->setObjectName(QStringLiteral("monthCtl"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 6, 30, 6);
    column->setSpacing(2);
    column->addWidget(m_amountCtl);
    column->addWidget(m_monthCtl);
    // Without the flag the button pointer stays null, which resizeEvent has to allow for.
    if (!m_showInfo)
        return;
    m_infoABoutButton =
        chartImageButton(QStringLiteral("infoABoutButton"), QStringLiteral("InfoNSmall"),
                         QStringLiteral("InfoRSmall"), QStringLiteral("InfoHSmall"),
                         tr("Show record details"), infoSize);
    // The button is in no layout, so its parent and its geometry are set by hand.
    m_infoABoutButton->setParent(this);
    m_infoABoutButton->setFocusPolicy(Qt::NoFocus);
    m_infoABoutButton->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
    m_infoABoutButton->setGeometry(QRect(infoOrigin, infoSize));
    connect(m_infoABoutButton, &QToolButton::clicked, this,
            &NSPLotPointAnnotationController::infoABoutButtonHandler);
}

void NSPLotPointAnnotationController::showEvent(QShowEvent* event)
{
    // A widget shown before it was given values still gets its labels and its fixed size.
    view();
    QWidget::showEvent(event);
}

// The info button keeps its distance from the right edge.
void NSPLotPointAnnotationController::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // At the normal width of 230 this gives x = 230 - (230 - 205) = 205 again.
    if (m_infoABoutButton)
        m_infoABoutButton->move(width() - (viewSize.width() - infoOrigin.x()), infoOrigin.y());
}

void NSPLotPointAnnotationController::setValuesWithIntAmount(const QString& amount, int year,
                                                             int month, const QColor& color)
{
    m_year = year;
    m_month = month;
    const QString name =
        QLocale().toString(NSDate::dateWithYearMonth(year, month).date(), QStringLiteral("MMM"));
    setValuesWithAmount(amount, QString::number(year), name, color);
}

void NSPLotPointAnnotationController::setValuesWithAmount(const QString& amount,
                                                          const QString& year, const QString& month,
                                                          const QColor& color)
{
    view();
    m_amountCtl->setText(amount);
    QPalette palette = m_amountCtl->palette();
    palette.setColor(QPalette::WindowText, color);
    m_amountCtl->setPalette(palette);
    m_monthCtl->setText(QStringLiteral("%1 %2").arg(month, year));
}

void NSPLotPointAnnotationController::infoABoutButtonHandler()
{
    // Both numbers are 0 until setValuesWithIntAmount has been called.
    const QNDetailRecordInfo info{m_year, m_month};
    emit infoRequested(info);
    NotificationCenter::defaultCenter()->post(NotificationNames::QN_SHOW_DETAILS,
                                              QVariant::fromValue(info));
}
