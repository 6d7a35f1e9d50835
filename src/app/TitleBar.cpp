/*
 * Lays out the title strip by hand, without a Qt layout, from one table of button places.
 * addButtons() turns the table into buttons, and each resize moves them and measures the status
 * line again. The same table gives the status line its right limit and resetImages() its image
 * names, so a change to a row reaches all of them. The title image and the buttons are added by
 * separate calls after construction, and the resize code also works before either exists.
 */
#include "TitleBar.h"

#include "WindowButton.h"
#include "ui/common/NamedImages.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <array>

namespace {

const QRect kTitleImageFrame(120, 0, 317, 40);
const QSize kButtonSize(23, 23);
// Between the status line and what it lies between.
constexpr int kStatusGap = 12;

// One row of the table: where a button stands, the stem and suffixes of its image names, its tool
// tip and its shortcut.
struct ButtonPlace {
    TitleBar::Button button;
    // x from the left edge for the lock, else the distance of the left side from the right edge.
    int x;
    int y;
    bool fixedLeft;
    const char* stem;
    const char* hover;
    const char* pressed;
    const char* toolTip;
    // Lock, settings and about answer their keys through the menu commands they share.
    QKeySequence key;
};

const QList<ButtonPlace>& buttonPlaces()
{
    // The rows must stay in the order of TitleBar::Button, because button() and resetImages() use
    // the enum value as an index. The tool tips are only marked for translation here; addButtons()
    // looks them up when it makes the buttons.
    static const QList<ButtonPlace> places = {
        {TitleBar::Button::Lock,
         90,
         10,
         true,
         "Lock",
         "R",
         "H",
         QT_TRANSLATE_NOOP("TitleBar", "Lock the Application"),
         {}},
        {TitleBar::Button::Settings,
         50,
         8,
         false,
         "Settings",
         "R",
         "H",
         QT_TRANSLATE_NOOP("TitleBar", "Application settings"),
         {}},
        {TitleBar::Button::About,
         85,
         7,
         false,
         "Info",
         "R",
         "H",
         QT_TRANSLATE_NOOP("TitleBar", "About the Application"),
         {}},
        {TitleBar::Button::Share,
         117,
         9,
         false,
         "Share2",
         "R",
         "H",
         QT_TRANSLATE_NOOP("TitleBar", "Facebook, Twitter share, report issues, ..."),
         {}},
        {TitleBar::Button::InventoryData, 152, 9, false, "Document", "H", "H",
         QT_TRANSLATE_NOOP("TitleBar", "Inventory data"),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {TitleBar::Button::Help,
         187,
         9,
         false,
         "Help",
         "H",
         "H",
         QT_TRANSLATE_NOOP("TitleBar", "Download Stowbook's documentation from our web site, ..."),
         {}},
    };
    return places;
}

QString named(const char* stem, const char* suffix)
{
    return QLatin1String(stem) + QLatin1String(suffix);
}

// Normal, hover, pressed and inactive.
std::array<QString, 4> imagesOf(const ButtonPlace& place)
{
    // With stem "Lock", hover "R" and pressed "H" this gives LockN, LockR, LockH and LockN again:
    // the inactive image is the normal one.
    return {named(place.stem, "N"), named(place.stem, place.hover),
            named(place.stem, place.pressed), named(place.stem, "N")};
}

} // namespace

TitleBar::TitleBar(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(Height);
    setObjectName(QStringLiteral("titleBar"));
    m_statusLine = new QLabel(this);
    m_statusLine->setObjectName(QStringLiteral("statusLine"));
    m_statusLine->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_statusLine->setForegroundRole(QPalette::PlaceholderText);
    m_statusLine->hide();
}

void TitleBar::setStatusLine(const QString& text)
{
    // The full text is kept apart because the label may hold a shortened one; each resize shortens
    // again from this, so a wider window brings the words back.
    m_statusText = text;
    m_statusLine->setToolTip(text);
    m_statusLine->setVisible(!text.isEmpty());
    placeStatusLine();
}

// From the title image to the buttons at the right, cut short when the window is narrow.
void TitleBar::placeStatusLine()
{
    // QRect::right() is the last column inside the rectangle, 120 + 317 - 1 = 436, hence the + 1;
    // with the gap the line starts at 449.
    const int left = kTitleImageFrame.right() + 1 + kStatusGap;
    // Finds the leftmost of the right-hand buttons. In a window 1000 wide that is 1000 - 187 =
    // 813, which leaves 813 - 12 - 449 = 352 pixels for the text. At a width of 648 or less
    // nothing is left, and the lower limit of 0 keeps the width from going negative.
    int right = width();
    for (const ButtonPlace& place : buttonPlaces())
        if (!place.fixedLeft)
            right = std::min(right, width() - place.x);
    const QRect line(left, 0, std::max(0, right - kStatusGap - left), Height);
    m_statusLine->setGeometry(line);
    m_statusLine->setText(
        m_statusLine->fontMetrics().elidedText(m_statusText, Qt::ElideRight, line.width()));
}

bool TitleBar::addTitleImage()
{
    if (m_titleImage)
        return false;
    m_titleImage = new QLabel(this);
    m_titleImage->setObjectName(QStringLiteral("titleImage"));
    m_titleImage->setGeometry(kTitleImageFrame);
    // The image name goes through tr(), so a translation can name a picture of its own.
    m_titleImage->setPixmap(
        NamedImages::pixmap(tr("TitleImage"), kTitleImageFrame.size(), devicePixelRatioF()));
    // Puts the image behind its sibling widgets, so it covers none of them where they overlap.
    m_titleImage->lower();
    m_titleImage->show();
    return true;
}

bool TitleBar::addButtons()
{
    if (!m_buttons.isEmpty())
        return false;
    for (const ButtonPlace& place : buttonPlaces()) {
        auto* button = new WindowButton(kButtonSize, this);
        const std::array<QString, 4> images = imagesOf(place);
        button->setUp(WindowButton::Type::MomentaryChange, images[0], images[1], images[2],
                      images[3], tr(place.toolTip), place.key);
        // A child added to a parent that is already visible stays hidden until it is shown.
        button->show();
        m_buttons.append(button);
    }
    placeButtons();
    return true;
}

WindowButton* TitleBar::button(Button which) const
{
    // value() gives null while the list is empty, where at() would not allow the index.
    return m_buttons.value(int(which));
}

void TitleBar::resetImages(Button which)
{
    if (WindowButton* made = button(which)) {
        const std::array<QString, 4> images = imagesOf(buttonPlaces().at(int(which)));
        made->setImages(images[0], images[1], images[2], images[3]);
    }
}

void TitleBar::placeButtons()
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        const ButtonPlace& place = buttonPlaces().at(i);
        // A button with x 85 in a window 1000 wide has its left side at 915.
        m_buttons[i]->move(place.fixedLeft ? place.x : width() - place.x, place.y);
    }
}

void TitleBar::resizeEvent(QResizeEvent* event)
{
    placeButtons();
    placeStatusLine();
    QWidget::resizeEvent(event);
}

void TitleBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window).darker(104));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, height() - 1, width(), height() - 1);
}
