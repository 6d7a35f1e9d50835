/*
 * Turns lists of report lines into placed elements or into ink, and compares both with sums worked
 * out by hand. Tests of placement go through placed(), which runs the renderer without a painter
 * and collects its elements and the y after the last line. Tests of drawing paint on a white image
 * and look at its pixels. The constants kX, kW and kY are the left edge, page width and starting y
 * behind the expected numbers. A test that calls placed() builds its Fixture first, because the
 * renderer is given the shared store's inventory folder.
 */
#include "support/FakeClock.h"
#include "support/NoisyPhoto.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "reports/core/PDFReportLineInfo.h"
#include "reports/core/PDFReportLineRenderer.h"
#include "reports/core/ReportFonts.h"
#include "reports/core/ReportStyles.h"
#include "store/data/QNData.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTest>

namespace {

using Line = PDFReportLineInfo;
using Text = PDFReportLineInfo::Text;

constexpr double kX = 15;
// The whole page width, margins included: texts run from 15 to 576 - 15 = 561, so a full line is
// 546 wide, while rules go from 0 to 576.
constexpr double kW = 576;
constexpr double kY = 100;

// Measured with the prompt style's own font, so the expected x positions follow whatever font is
// in use instead of fixed numbers.
double promptWidth(const QString& prompt)
{
    return ReportFonts::metrics(ReportStyles::font(ReportStyle::LinePrompt))
        .horizontalAdvance(prompt);
}

// With a null painter the renderer only records what it would draw. The returned y, handed out
// through end when one is given, is where a following line would start.
QList<ReportElement> placed(const QList<Line>& lines, double* end = nullptr, int number = 1)
{
    QList<ReportElement> out;
    const double y = PDFReportLineRenderer(QNData::shared()->inventoryFolder())
                         .drawLines(lines, number, kX, kW, kY, nullptr, &out);
    if (end)
        *end = y;
    return out;
}

// A format that can't be written leaves the bytes empty or incomplete; the result of save is not
// looked at.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A picture file in the inventory's folder, by its absolute path.
QString photo(const QString& name, const QSize& size = {400, 300}, const QColor& colour = Qt::red)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return StoreFixture::writeFile(name, encoded(image, "PNG"));
}

// Keeps the order of the elements, so a strip's photos can be checked from left to right in one
// comparison.
QList<double> xsOf(const QList<ReportElement>& elements)
{
    QList<double> xs;
    for (const ReportElement& element : elements)
        xs.append(element.at.x());
    return xs;
}

} // namespace

class TestPDFReportLines : public QObject {
    Q_OBJECT

    struct Fixture {
        // Members are built in this order and destroyed in reverse: the temporary inventory is
        // there before the store and outlasts it.
        TempInventory home;
        StoreFixture store;
    };

private slots:
    void everyConstructorSetsItsKindAndFields()
    {
        // A missing text, which is not the same as an empty one: the constructors have to turn it
        // into "".
        const Text none;
        const Line single = Line::initWithSingle("v", "p", 17);
        QCOMPARE(single.type, 1u);
        QCOMPARE(single.column1Value, "v");
        QCOMPARE(single.column1Prompt, "p");
        QCOMPARE(single.height, 17.0);
        const Line pair = Line::initWithDouble("v1", "p1", "v2", "p2", 16);
        QCOMPARE(pair.type, 2u);
        QCOMPARE(QStringList({*pair.column1Value, *pair.column1Prompt, *pair.column2Value,
                              *pair.column2Prompt}),
                 QStringList({"v1", "p1", "v2", "p2"}));
        const Line image = Line::initWithImage("/x/a.jpg", 220);
        QCOMPARE(image.type, 3u);
        QCOMPARE(image.imagePath, "/x/a.jpg");
        QCOMPARE(image.height, 220.0);
        QCOMPARE(Line::initWithSeparator(8).type, 4u);
        QCOMPARE(Line::initWithSeparator(8).height, 8.0);
        const Line title = Line::initWithTitle("Lamp", "ignored", 25);
        QCOMPARE(title.type, 5u);
        QCOMPARE(title.column1Value, "Lamp");
        // The prompt of a title is stored although it is never placed;
        // titlesSeparatorsGapsAndUnknownKinds checks that only number and value appear.
        QCOMPARE(title.column1Prompt, "ignored");
        const Line paragraph = Line::initWithParagraph("text", "Notes: ", 15, 6);
        QCOMPARE(paragraph.type, 6u);
        QCOMPARE(paragraph.column1Value, "text");
        QCOMPARE(paragraph.height, 15.0);
        QCOMPARE(paragraph.numParagraphLines, 6.0);
        QCOMPARE(Line::initWithGap(16).type, 7u);
        QCOMPARE(Line::initWithGap(16).height, 16.0);
        const Line strip = Line::initWithImageStrip({"/a", "/b"}, 150, 180, 6);
        QCOMPARE(strip.type, 8u);
        QCOMPARE(strip.imagePathArray, QStringList({"/a", "/b"}));
        QCOMPARE(strip.maxH, 150.0);
        QCOMPARE(strip.maxW, 180.0);
        QCOMPARE(strip.imageSpacing, 6.0);
        // A strip's own height stays 0. The room it takes on the page comes from maxH, as
        // aStripSkipsFilesThatGiveNoPicture shows.
        QCOMPARE(strip.height, 0.0);

        // No text field is left missing, whatever was given; picture paths stay as given.
        for (const Line& line :
             {Line::initWithSingle(none, none, 1), Line::initWithDouble(none, none, none, none, 1),
              Line::initWithImage(none, 1), Line::initWithSeparator(1),
              Line::initWithTitle(none, none, 1), Line::initWithParagraph(none, none, 1, 1),
              Line::initWithGap(1), Line::initWithImageStrip({}, 1, 1, 1)}) {
            // An optional without a value is unequal to one holding "", so this fails for a field
            // left missing.
            for (const Text* field :
                 {&line.column1Prompt, &line.column1Value, &line.column2Prompt, &line.column2Value})
                QCOMPARE(*field, std::optional<QString>(""));
        }
        // The path is the exception: a missing one must stay missing and not become an empty path.
        QVERIFY(!Line::initWithImage(none, 1).imagePath);
    }

    void labelledLinesPlaceTheirTextsOnTheBaseline()
    {
        Fixture f;
        const Text none;
        double end = 0;
        const QList<ReportElement> out = placed(
            {Line::initWithSingle(none, "Collection: ", 17), Line::initWithSingle("Red", "", 17),
             Line::initWithDouble("House", "Location: ", "Hall", "Room: ", 15)},
            &end);
        // 100 + 17 + 17 + 15 = 149: each line moves y by its own height.
        QCOMPARE(end, kY + 17 + 17 + 15);
        // Two elements for each single line and four for the double one, in the order prompt,
        // value, second prompt, second value. The indices below rely on it.
        QCOMPARE(out.size(), 8);
        // A missing value: the label and an empty value, the full height kept.
        QCOMPARE(out[0].style, ReportStyle::LinePrompt);
        QCOMPARE(out[0].at, QPointF(kX, kY));
        QCOMPARE(out[1].style, ReportStyle::LineValue);
        QCOMPARE(out[1].text, QString(""));
        QCOMPARE(out[1].at.x(), kX + promptWidth("Collection: ") + 8);
        // An empty prompt puts the value 8 points right of x.
        QCOMPARE(out[3].at, QPointF(kX + 8, kY + 17));
        QCOMPARE(out[3].text, "Red");
        // The value may reach the right margin and no further: 576 - 15 - 23 = 538 wide.
        QCOMPARE(out[3].width, kW - kX - (kX + 8));
        // A double line splits at W/2 - 8 and W/2 + 8.
        const double p1 = promptWidth("Location: ");
        // y is 134, below the two lines of 17. The first column must end at 288 - 8 = 280 and the
        // second start at 288 + 8 = 296, which leaves 16 points between them.
        QCOMPARE(out[5].at, QPointF(kX + p1 + 8, kY + 34));
        QCOMPARE(out[5].at.x() + out[5].width, kW / 2 - 8);
        QCOMPARE(out[6].text, "Room: ");
        QCOMPARE(out[6].at.x(), kW / 2 + 8);
        QCOMPARE(out[7].at.x(), kW / 2 + 8 + promptWidth("Room: ") + 8);
        QCOMPARE(out[7].at.x() + out[7].width, kW - kX);
    }

    void titlesSeparatorsGapsAndUnknownKinds()
    {
        Fixture f;
        // The gap's height of 40 stays on the line of unknown type. If the renderer counted
        // heights without looking at the type, the end would come out 40 too low on the page.
        Line unknown = Line::initWithGap(40);
        unknown.type = 99;
        double end = 0;
        const QList<ReportElement> out =
            placed({Line::initWithTitle("Lamp", "not drawn", 25), Line::initWithSeparator(8),
                    Line::initWithGap(16), unknown, Line::initWithSeparator(8)},
                   &end, 7);
        // 100 + 25 + 8 + 16 + 8 = 157, with nothing for the unknown line.
        QCOMPARE(end, kY + 25 + 8 + 16 + 8);
        // The title and the two rules; neither the gap nor the unknown line leaves an element.
        QCOMPARE(out.size(), 3);
        QCOMPARE(out[0].text, "7 - Lamp");
        QCOMPARE(out[0].style, ReportStyle::LineTitle);
        QCOMPARE(out[0].at, QPointF(kX, kY));
        QCOMPARE(out[0].width, kW - 2 * kX);
        QCOMPARE(out[1].kind, ReportElement::Rule);
        // The rule lies at the top of its 8 points, at y = 125, and ignores the margins.
        QCOMPARE(out[1].line, QLineF(0, kY + 25, kW, kY + 25));
        QCOMPARE(out[1].lineWidth, 0.3);
        QCOMPARE(out[1].grey, 0.2);
        // The rule lies at y truncated; the unknown line moved nothing.
        QCOMPARE(out[2].line.y1(), kY + 49);
        QList<ReportElement> fractional;
        // Starting at 10.75 the rule must come out at 10.0: cut off, not rounded to 11.
        PDFReportLineRenderer({}).drawLines({Line::initWithSeparator(8)}, 1, kX, kW, 10.75, nullptr,
                                            &fractional);
        QCOMPARE(fractional[0].line.y1(), 10.0);
    }

    void longTextsStayOnOneLineWithinTheirColumn()
    {
        Fixture f;
        // A thousand characters, far wider than the 546 points of a full line.
        const QString longValue = QString("word ").repeated(200);
        const QList<ReportElement> out =
            placed({Line::initWithTitle(longValue + "\nafter a break", {}, 25),
                    Line::initWithDouble(longValue, longValue + "\nafter a break", "v", "p", 15)});
        QCOMPARE(out.size(), 5);
        for (const ReportElement& element : out) {
            QCOMPARE(element.kind, ReportElement::LineText);
            // The text must be cut before its break: a break left in would print a second line
            // over what follows.
            QVERIFY(!element.text.contains(u'\n'));
            QVERIFY(ReportFonts::metrics(ReportStyles::font(element.style))
                        .horizontalAdvance(element.text) <= element.width);
        }
        QVERIFY(out[0].text.startsWith("1 - word word"));
        QVERIFY(out[0].text.endsWith(u'…'));
        QCOMPARE(out[0].width, kW - 2 * kX);
        // A long prompt takes half its column; its value the rest, up to the second column.
        const double column = kW / 2 - PDFReportLineRenderer::kColumnGap - kX;
        // The first column is 288 - 8 - 15 = 265 wide, so a long prompt gets 132.5. Without this
        // limit it would push its value out of the column.
        QCOMPARE(out[1].width, column / 2);
        QVERIFY(out[1].text.endsWith(u'…'));
        QCOMPARE(out[2].at.x(), kX + column / 2 + PDFReportLineRenderer::kPromptGap);
        QCOMPARE(out[2].at.x() + out[2].width, kW / 2 - PDFReportLineRenderer::kColumnGap);
        QVERIFY(out[2].text.startsWith("word word") && out[2].text.endsWith(u'…'));
        QCOMPARE(out[3].at.y(), kY + 25);

        // Drawn, the long value's words keep one baseline.
        QImage page(QSize(int(kW), 200), QImage::Format_ARGB32_Premultiplied);
        page.fill(Qt::white);
        QPainter painter(&page);
        // An empty folder will do here and in the other drawings without pictures. The baseline is
        // at y = 50, so ink from row 60 down could only come from a wrapped second line.
        PDFReportLineRenderer({}).drawLines({Line::initWithSingle(longValue, "P: ", 15)}, 1, kX, kW,
                                            50, &painter);
        // The painter is ended before the image is read, so that everything painted is in its
        // pixels.
        painter.end();
        int inkBelow = 0;
        for (int y = 60; y < 200; ++y)
            for (int x = 0; x < page.width(); ++x)
                inkBelow += page.pixel(x, y) != qRgb(255, 255, 255);
        QCOMPARE(inkBelow, 0);
    }

    // "Zeile eins" and "Zeile zwei" typed on two lines, with the breaks of any system: a value
    // prints them one under the other beside its prompt and its line takes two heights; a
    // paragraph starts its second line where the text does.
    void textsTypedOnSeveralLinesPrintLineByLine_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("\\n") << "Zeile eins\nZeile zwei";
        QTest::newRow("\\r\\n") << "Zeile eins\r\nZeile zwei";
        QTest::newRow("\\r") << "Zeile eins\rZeile zwei";
        // The break at the end must not count as a third, empty line: valueLines() stays 2 and the
        // end stays the same.
        QTest::newRow("a break at the end") << "Zeile eins\nZeile zwei\n";
    }
    void textsTypedOnSeveralLinesPrintLineByLine()
    {
        QFETCH(QString, typed);
        Fixture f;
        double end = 0;
        QList<ReportElement> out = placed({Line::initWithDouble(typed, "Address: ", "v", "P: ", 15),
                                           Line::initWithSingle("n", "", 15)},
                                          &end);
        // Prompt, two value lines, second prompt and second value make five; the single line after
        // them adds two. So out[4] is the "v" of the second column, which stays on the first line.
        QCOMPARE(out.size(), 7);
        QCOMPARE(out[1].text, "Zeile eins");
        QCOMPARE(out[2].text, "Zeile zwei");
        QCOMPARE(out[2].at, out[1].at + QPointF(0, 15));
        QCOMPARE(out[4].at.y(), kY);
        QCOMPARE(out[5].at.y(), kY + 30);
        QCOMPARE(end, kY + 45);
        QCOMPARE(Line::initWithSingle(typed, "P: ", 15).valueLines(), 2);

        out = placed({Line::initWithParagraph(typed, "", 15, 6)});
        // The kinds of break have to arrive as a plain line feed. Trimming allows for the row
        // whose text ends with one.
        QCOMPARE(out[1].text.trimmed(), "Zeile eins\nZeile zwei");
        QImage page(QSize(int(kW), 200), QImage::Format_ARGB32_Premultiplied);
        page.fill(Qt::white);
        QPainter painter(&page);
        PDFReportLineRenderer({}).drawLines({Line::initWithParagraph(typed, "", 15, 6)}, 1, kX, kW,
                                            50, &painter);
        painter.end();
        // Ink on two text lines: the first around y = 50, the second 14 points below it.
        const auto inkOn = [&page](int top, int bottom) {
            int ink = 0;
            for (int y = top; y < bottom; ++y)
                for (int x = 0; x < page.width(); ++x)
                    ink += page.pixel(x, y) != qRgb(255, 255, 255);
            return ink;
        };
        QVERIFY(inkOn(40, 53) > 0);
        QVERIFY(inkOn(54, 67) > 0);
        // The second baseline is at 64, so ink from row 70 down would mean a third line.
        QCOMPARE(inkOn(70, 200), 0);
    }

    void aParagraphIsCutAfterItsReservedLines()
    {
        Fixture f;
        const QString text = QString("Many words wrap here ").repeated(100);
        double end = 0;
        const QList<ReportElement> out = placed(
            {Line::initWithParagraph(text, "", 15, 4), Line::initWithSingle("v", "p", 15)}, &end);
        // Two for the paragraph, its empty prompt included, and two for the line after it.
        QCOMPARE(out.size(), 4);
        const ReportElement& box = out[1];
        QCOMPARE(box.kind, ReportElement::BoxText);
        QCOMPARE(box.style, ReportStyle::LineParagraph);
        // The first line's baseline on the line's y, like the prompt's.
        const double ascent =
            ReportFonts::metrics(ReportStyles::font(ReportStyle::LineParagraph)).ascent();
        QCOMPARE(box.at, QPointF(kX + 8, kY - ascent));
        QCOMPARE(box.width, kW - 2 * kX - 8);
        // The reserved box is the line height times the number of lines, 15 x 4, however long the
        // text is.
        QCOMPARE(box.height, 60.0);
        // Lines 12 high at most and 2 apart: four of them fit in 60 points.
        QVERIFY(text.startsWith(box.text) && box.text.size() < text.size());
        // The kept text, measured as if on one line, shows how many lines it fills. Wrapping
        // leaves the line ends unused, so four lines of 538 come to somewhat less than 4 x 538.
        // Below 3 widths a line would be lost; above 4.2 one too many would be kept.
        const double lineWidth = ReportFonts::metrics(ReportStyles::font(ReportStyle::LineValue))
                                     .horizontalAdvance(box.text);
        QVERIFY(lineWidth > 3 * box.width && lineWidth < 4.2 * box.width);
        // The next line starts below the reserved area, not below the text.
        QCOMPARE(out[2].at.y(), kY + 60);
        QCOMPARE(end, kY + 75);
        // A short paragraph keeps its whole text and still reserves its lines.
        const QList<ReportElement> shortOne =
            placed({Line::initWithParagraph("Short.", "Notes: ", 16, 2)}, &end);
        QCOMPARE(shortOne[1].text, "Short.");
        QCOMPARE(shortOne[1].at.x(), kX + promptWidth("Notes: ") + 8);
        // Two lines of 16 are reserved for a single word: 100 + 32.
        QCOMPARE(end, kY + 32);
    }

    void drawnParagraphsStayInTheirBox()
    {
        Fixture f;
        QImage page(QSize(int(kW), 300), QImage::Format_ARGB32_Premultiplied);
        page.fill(Qt::white);
        QPainter painter(&page);
        const double end = PDFReportLineRenderer({}).drawLines(
            {Line::initWithParagraph(QString("ink ").repeated(2000), "", 10, 3)}, 1, kX, kW, 20,
            &painter);
        painter.end();
        // 20 + 3 x 10: the end follows from the reserved lines, not from the 2000 words.
        QCOMPARE(end, 50.0);
        int outside = 0;
        // Counting starts at 52, two rows below the box's end at 50, so soft edges on the border
        // do not fail the test.
        for (int y = 52; y < 300; ++y)
            for (int x = 0; x < page.width(); ++x)
                outside += page.pixel(x, y) != qRgb(255, 255, 255);
        QCOMPARE(outside, 0);
    }

    void anImageLineKeepsItsHeightWhateverItsFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("picture") << "photo" << true;
        QTest::newRow("missing") << "missing" << false;
        QTest::newRow("not a picture") << "text" << false;
        // A null string stands for a line without a path; the test turns it into a missing text
        // and not into "".
        QTest::newRow("no path") << QString() << false;
        QTest::newRow("outside the folder") << "outside" << false;
        QTest::newRow("link out of the folder") << "link" << false;
    }
    void anImageLineKeepsItsHeightWhateverItsFile()
    {
        QFETCH(QString, file);
        QFETCH(bool, drawn);
        Fixture f;
        // A second folder outside the inventory. Its picture is valid and red, so nothing but its
        // place can keep it off the page, and drawing it by mistake would show.
        QTemporaryDir elsewhere;
        const QString outside = elsewhere.filePath("secret.png");
        QImage red(40, 40, QImage::Format_RGB32);
        red.fill(Qt::red);
        red.save(outside);
        // The link's own path lies in the inventory's folder and only its target lies outside, so
        // comparing paths as they are written would let it through.
        QFile::link(outside, StoreFixture::filePath("link.png"));
        const QHash<QString, Text> paths{
            {"photo", photo("p.png", {400, 100})},
            {"missing", StoreFixture::filePath("gone.png")},
            {"text", StoreFixture::writeFile("t.png", "not a picture")},
            {"outside", outside},
            {"link", StoreFixture::filePath("link.png")},
        };
        const Text path = file.isNull() ? Text() : paths.value(file);
        const QList<Line> lines{Line::initWithImage(path, 100), Line::initWithSingle("v", "p", 15)};
        double end = 0;
        const QList<ReportElement> out = placed(lines, &end);
        // The element is the same in all rows: the box of 546 x 100 is placed whether or not the
        // file gives a picture. That keeps the lines below where they are; the file matters only
        // in the drawing.
        QCOMPARE(out[0].kind, ReportElement::Picture);
        QCOMPARE(out[0].at, QPointF(kX, kY));
        QCOMPARE(out[0].width, kW - 2 * kX);
        QCOMPARE(out[0].height, 100.0);
        QCOMPARE(out[1].at.y(), kY + 100);
        QCOMPARE(end, kY + 115);

        // Drawn into the box: the picture fitted whole and centred, else nothing at all.
        QImage page(QSize(int(kW), 250), QImage::Format_ARGB32_Premultiplied);
        page.fill(Qt::white);
        QPainter painter(&page);
        // Here the real folder is needed, since the renderer draws only pictures from inside it.
        PDFReportLineRenderer(QNData::shared()->inventoryFolder())
            .drawLines({lines[0]}, 1, kX, kW, kY, &painter);
        painter.end();
        const int middle = int(kW / 2);
        QCOMPARE(page.pixel(middle, int(kY + 50)) == qRgb(255, 0, 0), drawn);
        // A 4:1 picture in a 546 x 100 box is 400 wide: the box's ends stay empty.
        QCOMPARE(page.pixel(int(kX + 20), int(kY + 50)), qRgb(255, 255, 255));
        // Centred on 288, the picture covers 88 to 488. 288 + 190 = 478 is inside it and 288 + 210
        // = 498 outside.
        QCOMPARE(page.pixel(middle + 190, int(kY + 50)) == qRgb(255, 0, 0), drawn);
        QCOMPARE(page.pixel(middle + 210, int(kY + 50)), qRgb(255, 255, 255));
    }

    void aStripSkipsFilesThatGiveNoPicture()
    {
        Fixture f;
        const QString a = photo("a.png");
        const QString b = photo("b.png");
        const QString c = photo("c.png");
        const QString broken = StoreFixture::writeFile("x.png", "no picture");
        double end = 0;
        QList<ReportElement> out = placed({Line::initWithImageStrip({a, b, c}, 150, 180, 6)}, &end);
        // Each step is the photo's width plus the spacing, 180 + 6: x = 15, 201 and 387.
        QCOMPARE(xsOf(out), QList<double>({kX, kX + 186, kX + 372}));
        QCOMPARE(end, kY + 150);
        // The element has the size of its cell, not the 4:3 shape of the photo.
        QCOMPARE(out[1].width, 180.0);
        QCOMPARE(out[1].height, 150.0);
        // An unreadable middle file: the later photos move left into its place.
        out = placed({Line::initWithImageStrip({a, broken, c}, 150, 180, 6)}, &end);
        // Only two elements remain, and the next check makes sure the second is c and not the
        // broken file.
        QCOMPARE(xsOf(out), QList<double>({kX, kX + 186}));
        QCOMPARE(out[1].path, c);
        // Nothing readable: nothing drawn, still maxH on.
        out = placed(
            {Line::initWithImageStrip({broken, StoreFixture::filePath("gone.png")}, 150, 180, 6),
             Line::initWithGap(5)},
            &end);
        QVERIFY(out.isEmpty());
        // 100 + 150 + 5: an empty strip takes as much height as a full one.
        QCOMPARE(end, kY + 155);
    }
};

QTEST_MAIN(TestPDFReportLines)
#include "tst_pdfreportlines.moc"
