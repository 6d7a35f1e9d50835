/*
 * Draws one numbered welcome slide: a picture with translated texts laid over it. The constructor
 * picks the image and the list of texts by number, and painting fits both into the widget. All
 * text boxes are given in the coordinates of a 640 by 400 slide, and the painter's scaling carries
 * them to the real size, so the positions must match the picture and not the widget. The texts are
 * looked up once, at construction, and a slide already made keeps its language.
 */
#include "WelcomeSlide.h"

#include "OnboardingSheet.h"
#include "ui/common/NamedImages.h"

#include <QLocale>
#include <QPainter>

namespace {

// Added both when a text is measured and when it is drawn; if the two differed, a text found to
// fit could wrap differently on the slide.
constexpr int kFlags = Qt::TextWordWrap;

WelcomeSlide::Text text(const QRectF& box, const QString& words, qreal size, const QColor& color,
                        Qt::Alignment alignment = Qt::AlignCenter, bool bold = false)
{
    return {box, words, size, bold, color, alignment};
}

// Every slide opens with its heading and a line below it.
QList<WelcomeSlide::Text> heading(const QString& title, const QString& line, const QColor& dark,
                                  const QColor& light)
{
    // Both boxes are centred on the slide: 16 + 608 + 16 and 32 + 576 + 32 each make 640.
    return {text(QRectF(16, 24, 608, 36), title, 26, dark, Qt::AlignCenter, true),
            text(QRectF(32, 62, 576, 40), line, 15, light)};
}

// Slide 1: a list of items with their values, in the locale's form of numbers.
QList<WelcomeSlide::Text> itemsSlide()
{
    const QColor dark(0x1d3557);
    QList<WelcomeSlide::Text> texts =
        heading(WelcomeSlide::tr("Everything you own, in one place"),
                WelcomeSlide::tr("Record each item with its maker, model, serial number, price "
                                 "and warranty."),
                dark, QColor(0x46566b));
    const QList<std::pair<QString, int>> rows = {{WelcomeSlide::tr("Road bicycle"), 1250},
                                                 {WelcomeSlide::tr("Piano"), 4800},
                                                 {WelcomeSlide::tr("Camera and lenses"), 2130},
                                                 {WelcomeSlide::tr("Grandmother's ring"), 900}};
    const QLocale locale;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        // The rows start at 171, 219, 267 and 315. The name column runs from 160 to 430 and the
        // value column from there to 520, aligned right so the digits line up.
        const qreal top = 171 + 48 * row;
        texts << text(QRectF(160, top, 270, 24), rows.at(row).first, 15, dark,
                      Qt::AlignLeft | Qt::AlignVCenter)
              << text(QRectF(430, top, 90, 24), locale.toString(rows.at(row).second), 15, dark,
                      Qt::AlignRight | Qt::AlignVCenter);
    }
    return texts;
}

QList<WelcomeSlide::Text> documentsSlide()
{
    return heading(WelcomeSlide::tr("Photos, receipts and documents"),
                   WelcomeSlide::tr("Attach pictures and papers to items and places, and keep "
                                    "them with the record."),
                   QColor(0x1f4d2b), QColor(0x4a6352));
}

// Slide 3: a house of four rooms and four collections beside it.
QList<WelcomeSlide::Text> placesSlide()
{
    const QColor dark(0x6b3d12);
    QList<WelcomeSlide::Text> texts = heading(
        WelcomeSlide::tr("Rooms, places and collections"),
        WelcomeSlide::tr("Know where everything is: by property, by room, by collection and by "
                         "tag."),
        dark, QColor(0x7d5a3a));
    const QStringList rooms = {WelcomeSlide::tr("Kitchen"), WelcomeSlide::tr("Study"),
                               WelcomeSlide::tr("Living room"), WelcomeSlide::tr("Garage")};
    // The remainder gives the column and the quotient the row: room 3 has 3 % 2 = 1 and 3 / 2 = 1,
    // so its box starts at 294, 310.
    for (qsizetype room = 0; room < rooms.size(); ++room)
        texts << text(QRectF(174 + 120 * (room % 2), 230 + 80 * (room / 2), 112, 24),
                      rooms.at(room), 13, dark);
    const QStringList collections = {WelcomeSlide::tr("Heirlooms"), WelcomeSlide::tr("Tools"),
                                     WelcomeSlide::tr("Vinyl records"),
                                     WelcomeSlide::tr("Camping")};
    // One below the other, 50 apart: the last starts at 140 + 150 = 290. It alone is written dark,
    // the other three white.
    for (qsizetype pill = 0; pill < collections.size(); ++pill)
        texts << text(QRectF(466, 140 + 50 * pill, 108, 34), collections.at(pill), 14,
                      pill == 3 ? dark : QColor(Qt::white));
    return texts;
}

QList<WelcomeSlide::Text> valuesSlide()
{
    return heading(WelcomeSlide::tr("Values, charts and reports"),
                   WelcomeSlide::tr("Follow what your belongings are worth, and print reports for "
                                    "insurers and heirs."),
                   QColor(0x3b2a6b), QColor(0x5a4d7a));
}

QList<WelcomeSlide::Text> backupsSlide()
{
    const QColor dark(0x124e56);
    QList<WelcomeSlide::Text> texts = heading(
        WelcomeSlide::tr("Safe backups, and your phone along"),
        WelcomeSlide::tr("Back up to a zip archive, automatically to your cloud folder, and "
                         "share with the phone app."),
        dark, QColor(0x3f676c));
    texts << text(QRectF(114, 282, 142, 26), WelcomeSlide::tr("backup.zip"), 16, dark);
    return texts;
}

QList<WelcomeSlide::Text> textsOf(int number)
{
    switch (number) {
    case 1:
        return itemsSlide();
    case 2:
        return documentsSlide();
    case 3:
        return placesSlide();
    case 4:
        return valuesSlide();
    case 5:
        return backupsSlide();
    }
    // A number outside 1 to 5 gives a slide without texts.
    return {};
}

// The font of the text at its size, made smaller until the text fits its box.
QFont fittedFont(QFont font, const WelcomeSlide::Text& text)
{
    font.setBold(text.bold);
    // Steps down by half a pixel but rounds to whole ones, so a size may be tried twice: 15 and
    // 14.5 both give 15, then 14 follows. The last size tried is 6.5, rounded to 7; a text that
    // still does not fit keeps that font and may run out of its box.
    for (qreal size = text.pixelSize; size > 6; size -= 0.5) {
        font.setPixelSize(qRound(size));
        // The box is passed in so that the words wrap at its width; a long text then mostly shows
        // as too much height.
        const QRectF needed =
            QFontMetricsF(font).boundingRect(text.box, int(text.alignment) | kFlags, text.text);
        if (needed.width() <= text.box.width() && needed.height() <= text.box.height())
            break;
    }
    return font;
}

} // namespace

const QSize& WelcomeSlide::slideSize()
{
    static const QSize size(640, 400);
    return size;
}

// The names are a list counted from 0, hence number - 1. value() gives an empty name for a number
// beyond the list instead of failing.
WelcomeSlide::WelcomeSlide(int number, QWidget* parent)
    : QWidget(parent), m_number(number),
      m_image(NamedImages::image(OnboardingSheet::slideNames().value(number - 1), slideSize())),
      m_texts(textsOf(number))
{
}

QStringList WelcomeSlide::shownTexts() const
{
    // Lists the texts in drawing order, heading first, without their boxes or colours.
    QStringList shown;
    for (const Text& text : m_texts)
        shown << text.text;
    return shown;
}

QSize WelcomeSlide::sizeHint() const
{
    return slideSize();
}

void WelcomeSlide::paintEvent(QPaintEvent*)
{
    QSizeF size = slideSize();
    // The slide is only ever made smaller. In a widget of 320 by 300 it becomes 320 by 200,
    // keeping its shape; in a larger widget it stays 640 by 400 and is centred.
    if (size.width() > width() || size.height() > height())
        size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
    QRectF target(QPointF(), size);
    target.moveCenter(QRectF(rect()).center());

    QPainter painter(this);
    painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    painter.drawImage(target, m_image);
    // Moves before scaling, because the offset is in widget pixels. For the slide of 320 by 200 in
    // a widget 300 high, the origin goes to 0, 50 and the scale is 0.5, so a box at 32, 62 is
    // drawn at 16, 81.
    painter.translate(target.topLeft());
    painter.scale(target.width() / slideSize().width(), target.height() / slideSize().height());
    for (const Text& text : std::as_const(m_texts)) {
        // Fitted in slide units, since the painter already scales; the chosen size therefore does
        // not depend on how large the widget is.
        painter.setFont(fittedFont(font(), text));
        painter.setPen(text.color);
        painter.drawText(text.box, int(text.alignment) | kFlags, text.text);
    }
}
