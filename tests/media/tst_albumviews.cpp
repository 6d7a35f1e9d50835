/*
 * Checks the drawing rules of a slide's carrier and of the album's background without a window.
 * The carrier is given a highlight state and a selected flag, and updateBorderView() turns the two
 * into a border or none; it also decides which points count as a hit. Both classes report through
 * a setNeedsDisplay callback, which the tests count to see that setting the same value again asks
 * for no redraw.
 */
#include "media/AAPLSlideCarrierView.h"
#include "media/AAPLSlideTableBackgroundView.h"

#include <QTest>

using State = AAPLSlideCarrierView::HighlightState;

class TestAlbumViews : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void borderColour_data()
    {
        QTest::addColumn<qint64>("state");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QColor>("expected"); // invalid: no border
        const QColor orange = QColor::fromRgbF(1.0f, 0.5f, 0, 0.7f);
        const QColor blue = QColor::fromRgbF(0, 0.5f, 1.0f, 0.7f);
        QTest::newRow("plain") << qint64(State::None) << false << QColor();
        QTest::newRow("selected") << qint64(State::None) << true << orange;
        QTest::newRow("highlighted for selection") << qint64(State::ForSelection) << true << blue;
        // The carrier is still selected, but the pending deselection wins and the border goes.
        QTest::newRow("highlighted for deselection")
            << qint64(State::ForDeselection) << true << QColor();
        QTest::newRow("drop target") << qint64(State::AsDropTarget) << false << QColor(Qt::red);
    }
    void borderColour()
    {
        QFETCH(qint64, state);
        QFETCH(bool, selected);
        QFETCH(QColor, expected);
        AAPLSlideCarrierView carrier(QRectF(0, 0, 180, 170));
        carrier.setHighlightState(state);
        carrier.setSelected(selected);
        carrier.updateBorderView();
        if (!expected.isValid()) {
            QVERIFY(!carrier.borderView());
            return;
        }
        QVERIFY(carrier.borderView());
        QCOMPARE(carrier.borderView()->borderColor(), expected);
        // The border lies 1.5 inside each edge: 180 - 3 = 177 wide and 170 - 3 = 167 high.
        QCOMPARE(carrier.borderView()->frame(), QRectF(1.5, 1.5, 177, 167));
    }

    void sameStateDoesNotRedraw()
    {
        AAPLSlideCarrierView carrier(QRectF(0, 0, 180, 170));
        int redraws = 0;
        carrier.setNeedsDisplay([&redraws] { ++redraws; });
        carrier.setHighlightState(State::ForSelection);
        carrier.setHighlightState(State::ForSelection);
        carrier.setSelected(true);
        carrier.setSelected(true);
        // Four calls but two changes, one of the highlight and one of the selection.
        QCOMPARE(redraws, 2);
    }

    void cornerClickPassesThrough()
    {
        AAPLSlideCarrierView carrier(QRectF(0, 0, 180, 170));
        QVERIFY(carrier.hitTest({90, 85}));
        QVERIFY(!carrier.hitTest({5, 5}));    // inside the bounds, outside the rounded shape
        QVERIFY(!carrier.hitTest({2, 80}));   // in the margin
        QVERIFY(!carrier.hitTest({200, 80})); // outside
    }

    void backgroundImageFillsAndCrops()
    {
        AAPLSlideTableBackgroundView background;
        int redraws = 0;
        background.setNeedsDisplay([&redraws] { ++redraws; });
        QImage wide(400, 100, QImage::Format_RGB32);
        wide.fill(Qt::blue);
        background.setImage(wide);
        background.setImage(wide);
        QCOMPARE(redraws, 1);
        // Full height, cropped equally at the left and right.
        QCOMPARE(background.imageRect(QRectF(0, 0, 200, 200)), QRectF(-300, 0, 800, 200));
        // The larger of 200 / 100 and 200 / 400 sets the scale, here 2: the image becomes 200 x
        // 800 and starts at (200 - 800) / 2 = -300.
        QImage tall(100, 400, QImage::Format_RGB32);
        background.setImage(tall);
        QCOMPARE(background.imageRect(QRectF(0, 0, 200, 200)), QRectF(0, -300, 200, 800));
    }
};

QTEST_MAIN(TestAlbumViews)
#include "tst_albumviews.moc"
