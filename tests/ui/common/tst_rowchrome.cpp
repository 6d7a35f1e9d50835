/*
 * Checks row drawing at three levels: the colours and stops RowChrome::of picks for a row view
 * class and a palette, the pixels RowPainter puts into an off-screen image from them, and what a
 * shown ChromeTableView draws for selection, hover and a palette change. Chrome colours can be
 * translucent, so an expected pixel is computed by blending the colour over the background, then
 * compared with a small tolerance. The preset tests compare exactly, as no painting is involved
 * there.
 */
#include "ui/common/ChromeTableView.h"
#include "ui/common/NamedColors.h"
#include "ui/common/RowChrome.h"
#include "ui/common/RowPainter.h"

#include <QPainter>
#include <QStandardItemModel>
#include <QTest>

namespace {

// At 200 pixels wide the default fade stops 0.35 and 0.65 fall at x = 70 and x = 130.
constexpr int rowWidth = 200;
constexpr int rowHeight = 20;

// Window and Base are both set, so the background is white whichever of the two roles is used to
// fill it.
QPalette lightPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    return palette;
}

// The same grey for both roles; paletteChangeRecolours blends its expected colour over exactly
// this value.
QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(30, 30, 30));
    palette.setColor(QPalette::Base, QColor(30, 30, 30));
    return palette;
}

// One row painted on white, as a view would paint it.
QImage paintedRow(RowViewClass rowView, RowPainter::RowState state)
{
    QImage image(rowWidth, rowHeight, QImage::Format_ARGB32);
    // Starts black, so a pixel that paintRow leaves uncovered cannot pass for the white row
    // background.
    image.fill(Qt::black);
    // The chrome comes from the light palette, so expected colours have to be looked up with
    // lightPalette() as well.
    const RowChrome chrome = RowChrome::of(rowView, lightPalette());
    QPainter painter(&image);
    // The separator brush is built even when separatorColor is invalid, as for DashEventsRowView;
    // leaving the line out is up to paintRow.
    RowPainter::paintRow(painter, chrome, image.rect(), QBrush(Qt::white),
                         QBrush(RowPainter::gradientWithColor(chrome.separatorColor, chrome.stops)),
                         state);
    return image;
}

// Source-over blending on an opaque background, channel by channel. The hover orange (1.0, 0.67,
// 0.0) at alpha 0.2 over white gives green 0.67 * 0.2 + 0.8 = 0.934 and blue 0.8, so about (255,
// 238, 204).
QColor over(const QColor& color, const QColor& background)
{
    const qreal a = color.alphaF();
    return QColor::fromRgbF(color.redF() * a + background.redF() * (1 - a),
                            color.greenF() * a + background.greenF() * (1 - a),
                            color.blueF() * a + background.blueF() * (1 - a));
}

// Compares the three channels on the 0 to 255 scale and leaves alpha out. With the default
// tolerance 235 matches 238, but 234 does not.
bool near(const QColor& actual, const QColor& expected, int tolerance = 3)
{
    return qAbs(actual.red() - expected.red()) <= tolerance &&
           qAbs(actual.green() - expected.green()) <= tolerance &&
           qAbs(actual.blue() - expected.blue()) <= tolerance;
}

QString describe(const QColor& color)
{
    return QStringLiteral("(%1, %2, %3)").arg(color.red()).arg(color.green()).arg(color.blue());
}

// The parent owns the model. Passing the view keeps the two lifetimes together, because setModel
// does not take ownership.
QStandardItemModel* rowsModel(int count, QObject* parent)
{
    auto* model = new QStandardItemModel(count, 2, parent);
    return model; // empty cells: only the chrome paints
}

} // namespace

// A macro rather than a function, so that a failure is reported at the calling line and returns
// from the calling test. Both arguments appear twice in the expansion, so they must have no side
// effects.
#define QVERIFY_COLOR(actual, expected)                                                            \
    QVERIFY2(near(actual, expected),                                                               \
             qPrintable(describe(actual) + QStringLiteral(" expected ") + describe(expected)))

// Qt Test runs the slots in the order they are declared here. The last three show a real window;
// the others need just the palette or an image.
class TestRowChrome : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fixedPresets_data();
    void fixedPresets();
    void genericFollowsTheAppearance();
    void fadingGradientStops();
    void stopsThatDoNotAscendGiveAnEvenBand();

    void plainRowShowsOnlyItsSeparator();
    void hoverBandFadesTowardsBothEnds();
    void genericHoverBandIsEven();
    void selectionFillsAndOutlines();
    void selectionDrawnNoneKeepsBandAndSeparator();
    void rowWithoutSeparator();

    void viewPaintsSelectedRowAcrossTheWidth();
    void hoverFollowsThePointerAndRedrawsOnlyOnChange();
    void paletteChangeRecolours();
};

// Holds what differs between the presets: the separator colour and the second stop. Values the
// presets share are asserted directly in fixedPresets.
void TestRowChrome::fixedPresets_data()
{
    QTest::addColumn<RowViewClass>("rowView");
    QTest::addColumn<QColor>("separator");
    QTest::addColumn<qreal>("innerStop");

    const QColor grey8 = QColor::fromRgbF(0.8f, 0.8f, 0.8f, 1.0f);
    QTest::newRow("orange table") << RowViewClass::QNTableRowView << grey8 << 0.35;
    QTest::newRow("orange tag") << RowViewClass::QNTagRowView << grey8 << 0.35;
    QTest::newRow("orange item log") << RowViewClass::CatLogRowView << grey8 << 0.35;
    QTest::newRow("insurance") << RowViewClass::InsuranceRowView << grey8 << 0.35;
    QTest::newRow("contact search") << RowViewClass::ContactSearchRV << grey8 << 0.35;
    QTest::newRow("events") << RowViewClass::EventsRowView << grey8 << 0.35;
    QTest::newRow("light loan") << RowViewClass::LoanRowView
                                << QColor::fromRgbF(0.9f, 0.9f, 0.9f, 1.0f) << 0.35;
    QTest::newRow("light journal")
        << RowViewClass::QNJournalRowView << QColor::fromRgbF(0.9f, 0.9f, 0.9f, 1.0f) << 0.35;
    QTest::newRow("date") << RowViewClass::QNDateRowView << QColor::fromRgbF(0.8f, 0.8f, 0.8f, 0.5f)
                          << 0.5;
    QTest::newRow("compare date") << RowViewClass::QNCompareDateRowView
                                  << QColor::fromRgbF(0.36f, 0.79f, 0.99f, 0.07f) << 1.0;
    // A default QColor is invalid, which stands for a row without a separator; fixedPresets
    // expects drawsSeparator() to be false for it.
    QTest::newRow("dashboard events") << RowViewClass::DashEventsRowView << QColor() << 0.35;
}

void TestRowChrome::fixedPresets()
{
    QFETCH(RowViewClass, rowView);
    QFETCH(QColor, separator);
    QFETCH(qreal, innerStop);

    const RowChrome chrome = RowChrome::of(rowView, lightPalette());
    // QColor equality is exact and has no tolerance, so the expected values are built with
    // fromRgbF from the fractions themselves.
    QCOMPARE(chrome.hoverColor, QColor::fromRgbF(1.0f, 0.67f, 0.0f, 0.2f));
    QCOMPARE(chrome.selectionStrokeColor, QColor::fromRgbF(1.0f, 0.67f, 0.0f, 1.0f));
    QCOMPARE(chrome.selectionFillColor, QColor::fromRgbF(0.82f, 0.82f, 0.82f, 0.3f));
    QCOMPARE(chrome.selectionBorderWidth, 1.0);
    QCOMPARE(chrome.selectionBorderRadius, 1.0);
    QCOMPARE(chrome.separatorColor, separator);
    QCOMPARE(chrome.drawsSeparator(), separator.isValid());
    QCOMPARE(chrome.stops[1], innerStop);
    // The fixed colours do not change with the appearance.
    const RowChrome dark = RowChrome::of(rowView, darkPalette());
    QCOMPARE(dark.hoverColor, chrome.hoverColor);
    QCOMPARE(dark.selectionStrokeColor, chrome.selectionStrokeColor);
    QCOMPARE(dark.selectionFillColor, chrome.selectionFillColor);
    QCOMPARE(dark.separatorColor, chrome.separatorColor);
    QCOMPARE(dark.stops, chrome.stops);
}

void TestRowChrome::genericFollowsTheAppearance()
{
    for (const QPalette& palette : {lightPalette(), darkPalette()}) {
        const RowChrome chrome = RowChrome::of(RowViewClass::AGGenericTableRowView, palette);
        const QColor tracking = NamedColors::named(QStringLiteral("RowTracking"), palette);
        // Checked before the comparisons: were the name unknown, two invalid colours would compare
        // equal and prove nothing.
        QVERIFY(tracking.isValid());
        QCOMPARE(chrome.hoverColor, tracking);
        QCOMPARE(chrome.separatorColor, tracking);
        QColor stroke = NamedColors::named(QStringLiteral("RowSelectedStroke"), palette);
        // The outline is expected to be opaque whatever alpha the named colour carries, so the
        // alpha is set to 1 before comparing.
        stroke.setAlphaF(1.0f);
        QCOMPARE(chrome.selectionStrokeColor, stroke);
        QCOMPARE(chrome.selectionFillColor,
                 NamedColors::named(QStringLiteral("RowSelectedBg"), palette));
        QCOMPARE(chrome.selectionBorderWidth, 2.0);
        QCOMPARE(chrome.selectionBorderRadius, 1.0);
        // The two generic classes are held to the same hover and selection fill; their other
        // values are not compared.
        const RowChrome selection = RowChrome::of(RowViewClass::GenericSelRowView, palette);
        QCOMPARE(selection.hoverColor, chrome.hoverColor);
        QCOMPARE(selection.selectionFillColor, chrome.selectionFillColor);
    }
    // The loop looks up its expected colours with the same palette as the chrome, so it would also
    // pass if both palettes gave one colour. This check rules that out.
    QVERIFY(NamedColors::named(QStringLiteral("RowTracking"), lightPalette()) !=
            NamedColors::named(QStringLiteral("RowTracking"), darkPalette()));
    QVERIFY(!NamedColors::named(QStringLiteral("NoSuchColour"), lightPalette()).isValid());
}

void TestRowChrome::fadingGradientStops()
{
    // An alpha of 200 rather than 255 shows that the inner stops keep the colour's own alpha
    // instead of becoming opaque.
    const QColor color(10, 20, 30, 200);
    const QGradientStops stops = RowPainter::fadingGradientWithColor(color).stops();
    QCOMPARE(stops.size(), 4);
    const QList<qreal> positions{0.0, 0.35, 0.65, 1.0};
    const QList<int> alphas{0, 200, 200, 0};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(stops.at(i).first, positions.at(i));
        QCOMPARE(stops.at(i).second.alpha(), alphas.at(i));
        // rgb() leaves the alpha out, so this demands the same colour at the transparent ends too.
        // Fading to transparent black would fail here.
        QCOMPARE(stops.at(i).second.rgb(), color.rgb());
    }
}

void TestRowChrome::stopsThatDoNotAscendGiveAnEvenBand()
{
    const QColor color(10, 20, 30, 200);
    // The third position, 0.0, lies below the second, 1.0. The four positions are then dropped for
    // two stops of the full colour, so nothing fades.
    const QGradientStops stops = RowPainter::gradientWithColor(color, {0.0, 1.0, 0.0, 1.0}).stops();
    QCOMPARE(stops.size(), 2);
    for (const QGradientStop& stop : stops)
        QCOMPARE(stop.second, color);
}

void TestRowChrome::plainRowShowsOnlyItsSeparator()
{
    const QImage row = paintedRow(RowViewClass::QNTableRowView, {});
    // Exact, because an idle row must paint nothing at all over its background here.
    QCOMPARE(row.pixelColor(rowWidth / 2, rowHeight / 2), QColor(Qt::white));
    QVERIFY_COLOR(row.pixelColor(rowWidth / 2, rowHeight - 1), QColor::fromRgbF(0.8f, 0.8f, 0.8f));
    QVERIFY_COLOR(row.pixelColor(0, rowHeight - 1), QColor(Qt::white)); // faded out at the end
    // The line above the separator is plain white, so the separator is one pixel high.
    QCOMPARE(row.pixelColor(rowWidth / 2, rowHeight - 2), QColor(Qt::white));
}

void TestRowChrome::hoverBandFadesTowardsBothEnds()
{
    RowPainter::RowState hovered;
    hovered.hovered = true;
    const QImage row = paintedRow(RowViewClass::QNTableRowView, hovered);
    const QColor band = over(QColor::fromRgbF(1.0f, 0.67f, 0.0f, 0.2f), Qt::white);
    QVERIFY_COLOR(row.pixelColor(rowWidth / 2, rowHeight / 2), band);
    // At the first and last pixel the fading gradient has covered less than 1% of its ramp, so the
    // orange tint stays within the tolerance of white.
    QVERIFY_COLOR(row.pixelColor(0, rowHeight / 2), QColor(Qt::white));
    QVERIFY_COLOR(row.pixelColor(rowWidth - 1, rowHeight / 2), QColor(Qt::white));
    // x = 200 * 35 / 100 = 70, where the ramp ends, so the band must already have its full colour.
    const QColor halfway = row.pixelColor(rowWidth * 35 / 100, rowHeight / 2);
    QVERIFY_COLOR(halfway, band);
}

void TestRowChrome::genericHoverBandIsEven()
{
    RowPainter::RowState hovered;
    hovered.hovered = true;
    const QImage row = paintedRow(RowViewClass::AGGenericTableRowView, hovered);
    const QColor tracking = NamedColors::named(QStringLiteral("RowTracking"), lightPalette());
    // With the fading gradient x = 1 would show about 2% of the colour; the full tracking colour
    // there means the band has no ramp.
    QVERIFY_COLOR(row.pixelColor(1, rowHeight / 2), over(tracking, Qt::white));
    QVERIFY_COLOR(row.pixelColor(rowWidth / 2, rowHeight / 2), over(tracking, Qt::white));
}

void TestRowChrome::selectionFillsAndOutlines()
{
    RowPainter::RowState selected;
    selected.selected = true;
    const QImage row = paintedRow(RowViewClass::AGGenericTableRowView, selected);
    const RowChrome chrome = RowChrome::of(RowViewClass::AGGenericTableRowView, lightPalette());
    // The middle shows the fill alone, as the row is not hovered and the outline stays at the
    // edges.
    QVERIFY_COLOR(row.pixelColor(rowWidth / 2, rowHeight / 2),
                  over(chrome.selectionFillColor, Qt::white));
    // The 2-point outline shows its inner half: one pixel along each edge.
    QVERIFY_COLOR(row.pixelColor(rowWidth / 2, 0), chrome.selectionStrokeColor);
    // The left edge as well as the top, so that a line drawn along one side does not pass for an
    // outline.
    QVERIFY_COLOR(row.pixelColor(0, rowHeight / 2), chrome.selectionStrokeColor);
    QVERIFY(!near(row.pixelColor(rowWidth / 2, 1), chrome.selectionStrokeColor));
}

void TestRowChrome::selectionDrawnNoneKeepsBandAndSeparator()
{
    RowPainter::RowState state;
    state.selected = true;
    state.hovered = true;
    // The row stays selected and hovered; this flag alone must suppress both the fill and the
    // outline.
    state.drawsSelection = false;
    const QImage row = paintedRow(RowViewClass::QNTableRowView, state);
    // A selection fill mixed in would pull red from 255 down to about 244 or less, far outside the
    // tolerance.
    QVERIFY_COLOR(row.pixelColor(rowWidth / 2, rowHeight / 2),
                  over(QColor::fromRgbF(1.0f, 0.67f, 0.0f, 0.2f), Qt::white));
    QVERIFY_COLOR(row.pixelColor(0, rowHeight / 2), QColor(Qt::white)); // no outline
    QVERIFY(row.pixelColor(rowWidth / 2, rowHeight - 1) != QColor(Qt::white));
}

void TestRowChrome::rowWithoutSeparator()
{
    RowPainter::RowState hovered;
    hovered.hovered = true;
    const QImage row = paintedRow(RowViewClass::DashEventsRowView, hovered);
    const QColor band = over(QColor::fromRgbF(1.0f, 0.67f, 0.0f, 0.2f), Qt::white);
    // Sampled on the bottom line, where other presets draw their separator: the band must run
    // through to the edge unchanged.
    QVERIFY_COLOR(row.pixelColor(rowWidth / 2, rowHeight - 1), band);
}

void TestRowChrome::viewPaintsSelectedRowAcrossTheWidth()
{
    ChromeTableView view;
    view.setPalette(lightPalette());
    view.setModel(rowsModel(3, &view));
    view.setRowViewClass(RowViewClass::QNTableRowView);
    view.resize(300, 200);
    view.show();
    // Row rectangles and the viewport size are read once the window is exposed, when the layout
    // has given them their final values.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.selectRow(1);

    const QImage image = view.viewport()->grab().toImage();
    const QRect selected = view.rowRect(1);
    // The row rectangle spans the viewport, not just the cells of its two columns.
    QCOMPARE(selected.width(), view.viewport()->width());
    const QColor fill = over(QColor::fromRgbF(0.82f, 0.82f, 0.82f, 0.3f), Qt::white);
    const int middle = selected.center().y();
    // Samples across the width; the last one stays 4 pixels from the right end, clear of the
    // 1-pixel outline.
    for (int x : {selected.width() / 4, selected.width() / 2, selected.width() - 4})
        QVERIFY_COLOR(image.pixelColor(x, middle), fill);
    // The selection's own colours only: no style highlight, no focus frame.
    QCOMPARE(image.pixelColor(selected.width() / 2, view.rowRect(0).center().y()),
             QColor(Qt::white));
    // Every row ends in its separator.
    for (int row = 0; row < 3; ++row) {
        // The selected row is in the loop too: its fill and outline must not leave the separator
        // line white.
        const QRect line = RowPainter::separatorRect(view.rowRect(row));
        QVERIFY(image.pixelColor(line.center()) != QColor(Qt::white));
    }
}

void TestRowChrome::hoverFollowsThePointerAndRedrawsOnlyOnChange()
{
    ChromeTableView view;
    view.setPalette(lightPalette());
    view.setModel(rowsModel(4, &view));
    view.setRowViewClass(RowViewClass::QNTableRowView);
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QWidget* viewport = view.viewport();
    // -1 means that no row is hovered.
    QCOMPARE(view.hoveredRow(), -1);

    int paints = 0;
    // Counts paint events on their way to the viewport and returns false, so the view still
    // handles them. Declared after the view, it is destroyed first, and Qt then drops the filter
    // by itself.
    struct PaintCounter : QObject {
        int* count;
        explicit PaintCounter(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                ++*count;
            return false;
        }
    } counter(&paints);
    viewport->installEventFilter(&counter);

    const QPoint inRow1(150, view.rowRect(1).center().y());
    QTest::mouseMove(viewport, inRow1);
    QTRY_COMPARE(view.hoveredRow(), 1);
    QTRY_VERIFY(paints > 0);
    const QColor band = over(QColor::fromRgbF(1.0f, 0.67f, 0.0f, 0.2f), Qt::white);
    // grab() sends the viewport a paint event of its own, which the counter sees as well.
    QVERIFY_COLOR(viewport->grab().toImage().pixelColor(inRow1), band);

    // Moving within the row changes nothing, so nothing is drawn again.
    QCoreApplication::processEvents();
    // Reset after the pending events have run, so neither the repaint for row 1 nor the grab above
    // is counted against the next move.
    paints = 0;
    // Starts from the vertical centre of row 1, so one pixel down is still the same row.
    QTest::mouseMove(viewport, inRow1 + QPoint(20, 1));
    QCoreApplication::processEvents();
    QCOMPARE(view.hoveredRow(), 1);
    QCOMPARE(paints, 0);

    const QPoint inRow2(150, view.rowRect(2).center().y());
    QTest::mouseMove(viewport, inRow2);
    QTRY_COMPARE(view.hoveredRow(), 2);
    const QImage image = viewport->grab().toImage();
    QVERIFY_COLOR(image.pixelColor(inRow2), band);
    // Exact white: leaving row 1 must repaint it too, or its band would stay behind.
    QCOMPARE(image.pixelColor(inRow1), QColor(Qt::white));

    // Sent by hand, so the test does not depend on where the real pointer is.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(viewport, &leave);
    QCOMPARE(view.hoveredRow(), -1);
    QCOMPARE(viewport->grab().toImage().pixelColor(inRow2), QColor(Qt::white));
}

void TestRowChrome::paletteChangeRecolours()
{
    ChromeTableView view;
    view.setPalette(lightPalette());
    view.setModel(rowsModel(2, &view));
    view.resize(300, 100);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.selectRow(0);
    const QPoint middle(150, view.rowRect(0).center().y());
    // Taken before the palette changes, for the final comparison.
    const QColor lightFill = view.viewport()->grab().toImage().pixelColor(middle);

    // Setting the palette is the one step taken; the view has to derive its chrome again by
    // itself.
    view.setPalette(darkPalette());
    // No row view class was set on this view, so the expected colours also pin
    // AGGenericTableRowView as its default.
    const RowChrome dark = RowChrome::of(RowViewClass::AGGenericTableRowView, darkPalette());
    QVERIFY_COLOR(view.viewport()->grab().toImage().pixelColor(middle),
                  over(dark.selectionFillColor, QColor(30, 30, 30)));
    QVERIFY(lightFill != view.viewport()->grab().toImage().pixelColor(middle));
}

QTEST_MAIN(TestRowChrome)
#include "tst_rowchrome.moc"
