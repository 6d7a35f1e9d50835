/*
 * Checks the arrow that links a selected row to the detail area, first as pure geometry and then
 * as painted pixels. The data-driven test passes a height, a record position and a view's offset
 * to ConnectorArrow::forView and compares the two levels and the extents of the three outlines.
 * The painting test renders whole background views at the same 600-point height, so its sample
 * points can be read off the geometry rows.
 */
#include "places/CollectionsBgView.h"
#include "places/QN_LocBgView.h"
#include "places/RoomsBgView.h"
#include "ui/common/ConnectorArrow.h"
#include "ui/common/NamedColors.h"

#include <QImage>
#include <QPainterPath>
#include <QTest>

#include <cmath>

namespace {

// The outline's extent in the widget's coordinates: left, top, right, bottom, to a thousandth
// (the outlines are turned onto their direction).
QList<qreal> extent(const QPainterPath& path)
{
    const QRectF box = path.boundingRect();
    QList<qreal> sides{box.left(), box.top(), box.right(), box.bottom()};
    // Turning an outline leaves tiny floating-point residues; rounding lets the rows state plain
    // numbers such as 150.5.
    for (qreal& side : sides)
        side = std::round(side * 1000) / 1000;
    return sides;
}

QImage rendered(PlaceBgView& view)
{
    view.resize(600, 600);
    QImage image(view.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the alpha checks need every untouched pixel to be
    // 0.
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground keeps the widget's background out of the image, so
    // alpha shows just what the view paints.
    view.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

} // namespace

class TestConnectorArrow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Levels in the upward coordinates; outlines where Qt draws them, y = H - y.
    void theGeometryFollowsTheRowAndTheDetailLevel_data()
    {
        QTest::addColumn<qreal>("height");
        QTest::addColumn<qreal>("position");
        QTest::addColumn<qreal>("offset");
        QTest::addColumn<qreal>("row");
        QTest::addColumn<qreal>("detail");
        QTest::addColumn<QList<qreal>>("rowBar");
        QTest::addColumn<QList<qreal>>("upright");
        QTest::addColumn<QList<qreal>>("arrow");
        // r 445, m 490: the upright bar from 440.5 up to 494.5, y 159.5 down to 105.5 in Qt.
        QTest::newRow("rooms, H 600, position 40")
            << 600.0 << 40.0 << RoomsBgView::detailOffset << 445.0 << 490.0
            << QList<qreal>{405, 150.5, 436, 159.5} << QList<qreal>{436, 105.5, 445, 159.5}
            << QList<qreal>{445, 100, 485, 120};
        QTest::newRow("collections, H 600, position 40")
            << 600.0 << 40.0 << CollectionsBgView::detailOffset << 445.0 << 485.0
            << QList<qreal>{405, 150.5, 436, 159.5} << QList<qreal>{436, 110.5, 445, 159.5}
            << QList<qreal>{445, 105, 485, 125};
        // The row above the detail level: the bar runs down from above the row.
        QTest::newRow("row above the detail level")
            << 600.0 << -100.0 << RoomsBgView::detailOffset << 585.0 << 490.0
            << QList<qreal>{405, 10.5, 436, 19.5} << QList<qreal>{436, 10.5, 445, 114.5}
            << QList<qreal>{445, 100, 485, 120};
        // r equal to m: the upright bar is a 9 x 9 square joining both bars.
        QTest::newRow("row on the detail level")
            << 600.0 << 0.0 << CollectionsBgView::detailOffset << 485.0 << 485.0
            << QList<qreal>{405, 110.5, 436, 119.5} << QList<qreal>{436, 110.5, 445, 119.5}
            << QList<qreal>{445, 105, 485, 125};
        // 444.7 is cut toward zero.
        QTest::newRow("a fractional row level")
            << 600.0 << 40.3 << RoomsBgView::detailOffset << 444.0 << 490.0
            << QList<qreal>{405, 151.5, 436, 160.5} << QList<qreal>{436, 105.5, 445, 160.5}
            << QList<qreal>{445, 100, 485, 120};
    }
    void theGeometryFollowsTheRowAndTheDetailLevel()
    {
        QFETCH(qreal, height);
        QFETCH(qreal, position);
        QFETCH(qreal, offset);
        QFETCH(qreal, row);
        QFETCH(qreal, detail);
        QFETCH(QList<qreal>, rowBar);
        QFETCH(QList<qreal>, upright);
        QFETCH(QList<qreal>, arrow);
        const ConnectorArrow connector = ConnectorArrow::forView(height, position, offset);
        QCOMPARE(connector.rowLevel, row);
        QCOMPARE(connector.detailLevel, detail);
        QCOMPARE(extent(connector.rowBar), rowBar);
        QCOMPARE(extent(connector.uprightBar), upright);
        QCOMPARE(extent(connector.arrow), arrow);
    }

    void theBackgroundsDrawOnlyWhileARecordIsSelected()
    {
        RoomsBgView rooms;
        rooms.setRecordPosition(40);
        const QImage idle = rendered(rooms);
        // Both points lie inside outlines for position 40, the arrow and the row bar, so alpha 0
        // means that a position without a selection draws nothing.
        QCOMPARE(idle.pixelColor(460, 110).alpha(), 0);
        QCOMPARE(idle.pixelColor(420, 155).alpha(), 0);

        rooms.setRecordSelected(true);
        const QImage drawn = rendered(rooms);
        const QColor orange = NamedColors::named(QStringLiteral("OrangeConnectArrow"), false);
        // An invalid colour would still give component values to compare with, so a missing name
        // has to fail here.
        QVERIFY(orange.isValid());
        // One point in each outline: the arrow, the row bar and the upright bar. The tolerance of
        // 2 allows for rounding when colours are blended.
        for (const QPoint at : {QPoint(460, 110), QPoint(420, 155), QPoint(440, 130)}) {
            const QColor pixel = drawn.pixelColor(at);
            QVERIFY2(qAbs(pixel.alpha() - orange.alpha()) <= 2,
                     qPrintable(pixel.name(QColor::HexArgb)));
            QVERIFY(qAbs(pixel.red() - orange.red()) <= 2);
        }
        // A point outside all three outlines stays transparent.
        QCOMPARE(drawn.pixelColor(300, 300).alpha(), 0);

        QN_LocBgView locations;
        locations.setRecordSelected(true);
        locations.setRecordPosition(40);
        // The same selection and position that draw an arrow in the rooms view leave its place
        // empty here.
        QCOMPARE(rendered(locations).pixelColor(460, 110).alpha(), 0);
    }
};

QTEST_MAIN(TestConnectorArrow)
#include "tst_connectorarrow.moc"
