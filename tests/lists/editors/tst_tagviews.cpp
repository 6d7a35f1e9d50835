/*
 * Draws the tags screen's parts into images or lays them out without a screen, then probes single
 * pixels, texts and tooltips. The connector tests work out from the view's height and record
 * position where each bar must lie and sample points just inside and outside its edges. The cell
 * tests build cells straight from a tag record, while the selection row tests go through the
 * shared store, which a fixture fills with three tags first. One test shows a real table and
 * clicks in it, to see that a toggle is reported by signal and leaves the stored selection alone.
 */
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "lists/editors/QNTagCellView.h"
#include "lists/editors/QNTagSelectionCellView.h"
#include "lists/editors/QN_TagBgView.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Tags.h"
#include "ui/cells/RecordCellDelegate.h"
#include "ui/common/NamedColors.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <cmath>

namespace {

// DrawChildren without DrawWindowBackground keeps the widget's own background out of the image, so
// a pixel the view does not paint keeps alpha 0. isEmpty depends on that.
QImage rendered(QN_TagBgView& view, int height)
{
    view.resize(600, height);
    QImage image(view.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    view.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

// Flooring picks the pixel that contains the point, so x 440.5 reads column 440. Alpha is compared
// too, so a half covered edge pixel does not pass as orange; the 2 levels of slack absorb rounding
// in blending.
bool isOrange(const QImage& image, qreal x, qreal y)
{
    const QColor orange = NamedColors::named(QStringLiteral("OrangeConnectArrow"), false);
    const QColor pixel = image.pixelColor(int(std::floor(x)), int(std::floor(y)));
    return qAbs(pixel.alpha() - orange.alpha()) <= 2 && qAbs(pixel.red() - orange.red()) <= 2 &&
           qAbs(pixel.blue() - orange.blue()) <= 2;
}

// Alpha must be exactly 0, so even a faint antialiased edge fails. Points checked with this have
// to lie at least a pixel clear of the shape.
bool isEmpty(const QImage& image, qreal x, qreal y)
{
    return image.pixelColor(int(std::floor(x)), int(std::floor(y))).alpha() == 0;
}

// Three tags, the middle one of a colour outside the eight.
struct Tags {
    // Declared before the store, so it is built first and destroyed last, and the store never
    // outlives its home.
    TempInventory home;
    StoreFixture store;

    Tags()
    {
        const char* const tags[][3] = {
            {"T1", "Garage", "RED"}, {"T2", "Attic", "purple"}, {"T3", "Shed", "GREEN"}};
        // The colour is set after the add, on the record that add hands back. Row numbers in the
        // tests below follow this order: T1 is 0, T2 is 1, T3 is 2.
        for (const auto& [id, name, colour] : tags)
            store.add(&QNP_Model::tags, id, name)->hexColorString = colour;
    }
};

} // namespace

class TestTagViews : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // In the view's own coordinates, y down: t = h - 115 and Y = trunc(h - 115 - p) are drawn at
    // h - t = 115 and h - Y.
    void theConnector_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<qreal>("position");
        // 600 - 115 - 40 = 445, so the row is drawn at 600 - 445 = 155, which is 40 below the
        // arrow at 115. A negative position puts it above: -60 gives 55.
        QTest::newRow("row below the arrow") << 600 << 40.0;
        QTest::newRow("row above the arrow") << 600 << -60.0;
        // 500 - 115 - 60.7 = 324.3 is cut to 324, so the row lies at 176, not at 175.7. Cutting in
        // the upward system rounds up in the downward one.
        QTest::newRow("a fractional position") << 500 << 60.7;
        QTest::newRow("row on the arrow's level") << 400 << 0.0;
    }
    void theConnector()
    {
        QFETCH(int, height);
        QFETCH(qreal, position);
        QN_TagBgView view;
        view.setRecordSelected(true);
        view.setRecordPosition(position);
        const QImage image = rendered(view, height);
        const qreal t = height - 115.0;
        const qreal Y = std::trunc(height - 115.0 - position);
        const qreal arrowY = height - t;
        const qreal rowY = height - Y;

        // The row bar from x 405 to 436, 9 high.
        QVERIFY(isOrange(image, 406, rowY));
        // Half of the bar's height is 4.5, so 3.5 from its middle is still filled and 6 is clear
        // of it.
        QVERIFY(isOrange(image, 420, rowY + 3.5));
        QVERIFY(isEmpty(image, 403, rowY));
        QVERIFY(isEmpty(image, 420, rowY + 6));
        // The arrow's shaft from 445 and its 20 x 20 head ending at 485.
        QVERIFY(isOrange(image, 450, arrowY));
        QVERIFY(isOrange(image, 480, arrowY));
        QVERIFY(isEmpty(image, 487, arrowY));
        // Six off the axis is inside the head at x 470 but outside the thinner shaft at x 455,
        // which tells the two apart.
        QVERIFY(isOrange(image, 470, arrowY + 6));
        QVERIFY(isEmpty(image, 455, arrowY + 7));
        // The upright bar at 440.5, 9 wide, joins both: every level between them is filled.
        const qreal top = std::min(rowY, arrowY);
        const qreal bottom = std::max(rowY, arrowY);
        // The bar reaches 4.5 past both levels. A pixel covers y to y + 1, so -4 and +3 are the
        // outermost ones wholly filled, and the range is uneven for that reason. With the row at
        // 155 it runs from 111 to 158.
        for (qreal y = top - 4; y <= bottom + 3; y += 1)
            QVERIFY2(isOrange(image, 440.5, y), qPrintable(QString::number(y)));
        QVERIFY(isEmpty(image, 440.5, top - 6));
        QVERIFY(isEmpty(image, 440.5, bottom + 6));
        QVERIFY(isEmpty(image, 446, top - 6));
    }

    // The position is set but the selected flag is not. The three points lie on the row bar, the
    // upright bar and the shaft of the connector that a height of 600 and a position of 40 would
    // give.
    void nothingIsDrawnWhileNoTagIsSelected()
    {
        QN_TagBgView view;
        view.setRecordPosition(40);
        const QImage image = rendered(view, 600);
        for (const QPoint at : {QPoint(420, 155), QPoint(440, 130), QPoint(460, 115)})
            QVERIFY(isEmpty(image, at.x(), at.y()));
    }

    void theTagCell_data()
    {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("image");
        for (const char* colour :
             {"BLUE", "ORANGE", "RED", "GRAY", "GREEN", "PINK", "WHITE", "YELLOW"})
            QTest::newRow(colour) << colour << QString(colour).toLower() + "Tag";
        // A colour outside the eight has no image name, and the match is case sensitive: "BLUE"
        // gives "blueTag", "blue" gives nothing.
        QTest::newRow("purple") << "purple" << QString();
        QTest::newRow("lower case") << "blue" << QString();
    }
    void theTagCell()
    {
        QFETCH(QString, colour);
        QFETCH(QString, image);
        QNP_Tags tag;
        // Markup in a name has to come through as plain characters, neither stripped nor escaped.
        tag.name = "<i>Garage</i>";
        tag.desc = "Tools and bikes";
        tag.hexColorString = colour;
        QNTagCellView cell = QNTagCellView::forTag(tag);
        QCOMPARE(cell.nameField.text, QString("<i>Garage</i>"));
        QCOMPARE(cell.descField.toolTip, QString("Tools and bikes"));
        QCOMPARE(cell.tagView.name, image);
        // The count is put in from outside, as forTag is given just the tag. The tooltip points
        // below then find the count at the right end and the description further left.
        cell.countField.text = "3";
        cell.countField.toolTip = "3 item(s)";
        const CellPainter::Layout layout = cell.layout(QRect(0, 0, 400, QNTagCellView::rowHeight));
        QCOMPARE(CellPainter::toolTipAt(layout, {380, 22}), QString("3 item(s)"));
        QCOMPARE(CellPainter::toolTipAt(layout, {60, 30}), QString("Tools and bikes"));
    }

    void aTagCellPaintsItsImage()
    {
        TempInventory home;
        QNP_Tags tag;
        tag.name = "Garage";
        tag.hexColorString = "BLUE";
        QStandardItemModel model(1, 1);
        QTableView table;
        table.setModel(&model);
        table.resize(400, 100);
        // The tag is captured by reference and the cell is built anew at each call, so changing
        // the tag's colour below shows in the next paint without a new delegate.
        RecordCellDelegate<QNTagCellView> cells(
            [&tag](const QModelIndex&) { return std::optional(QNTagCellView::forTag(tag)); });
        QImage image(400, QNTagCellView::rowHeight, QImage::Format_ARGB32);
        // White is filled in first, so nothing of the earlier paint is left. The painter ends with
        // the lambda, before the pixels are read.
        const auto paint = [&] {
            image.fill(Qt::white);
            QPainter painter(&image);
            QStyleOptionViewItem option;
            option.rect = image.rect();
            option.widget = &table;
            cells.paint(&painter, option, model.index(0, 0));
        };
        paint();
        // The image's middle, 8 + 10 from the left, is blue.
        const QColor blue = image.pixelColor(18, 22);
        // White has equal blue and red, so an image that was not drawn fails here; the margin of
        // 60 leaves room for shading.
        QVERIFY2(blue.blue() > blue.red() + 60, qPrintable(blue.name()));
        tag.hexColorString = "purple";
        paint();
        QCOMPARE(image.pixelColor(18, 22), QColor(Qt::white));
    }

    void theSelectionRows()
    {
        Tags inventory;
        // "GONE" belongs to no tag. It must neither add a row nor tick one.
        QNData::shared()->selectedTagIDs = {"T3", "GONE"};
        QCOMPARE(QNTagSelectionCellView::rowFor(0)->tagNameLabel, QString("Garage"));
        QCOMPARE(QNTagSelectionCellView::rowFor(0)->tagImage, QString("redTag"));
        QVERIFY(!QNTagSelectionCellView::rowFor(0)->tagCheckBox);
        QCOMPARE(QNTagSelectionCellView::rowFor(1)->tagImage, QString());
        QVERIFY(!QNTagSelectionCellView::rowFor(1)->tagCheckBox);
        QCOMPARE(QNTagSelectionCellView::rowFor(2)->tagImage, QString("greenTag"));
        QVERIFY(QNTagSelectionCellView::rowFor(2)->tagCheckBox);
        // Three tags give rows 0 to 2; an index past the end or below zero yields no row at all.
        QVERIFY(!QNTagSelectionCellView::rowFor(3));
        QVERIFY(!QNTagSelectionCellView::rowFor(-1));
    }

    // A tag without a name, as a data file can hold one, is "(unnamed)" in its row and in the
    // choice of tags.
    void aNamelessTagIsShownUnnamed()
    {
        Tags inventory;
        inventory.store.model().tags->first()->name.reset();
        QCOMPARE(QNTagCellView::forTag(*inventory.store.model().tags->first()).nameField.text,
                 QString("(unnamed)"));
        QCOMPARE(QNTagSelectionCellView::rowFor(0)->tagNameLabel, QString("(unnamed)"));
        // The replacement text is for display and must not be written back into the record.
        QCOMPARE(inventory.store.model().tags->first()->name, std::nullopt);
    }

    void aToggleReachesTheOwnerWithTheRow()
    {
        Tags inventory;
        QNData::shared()->selectedTagIDs = {"T3"};
        QStandardItemModel model(3, 1);
        QTableView table;
        table.setModel(&model);
        // A view does not take ownership of its delegate, so the table is made its parent.
        auto* rows = new QNTagSelectionCellView(&table);
        table.setItemDelegate(rows);
        table.resize(300, 200);
        table.show();
        // The row rectangles and the clicks need a window that has been shown and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QSignalSpy toggles(rows, &QNTagSelectionCellView::tagCheckBoxToggled);
        const auto clickBox = [&](int row) {
            const QRect cell = table.visualRect(model.index(row, 0));
            QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                              QNTagSelectionCellView::checkBoxRect(cell).center());
        };
        clickBox(1);
        clickBox(2);
        QCOMPARE(toggles.size(), 2);
        // The signal carries the row and the state asked for. T2 was not selected, so row 1
        // reports true; T3 was, so row 2 reports false.
        QCOMPARE(toggles.at(0), QVariantList({1, true}));
        QCOMPARE(toggles.at(1), QVariantList({2, false}));
        // A click beside the box toggles nothing.
        const QRect cell = table.visualRect(model.index(0, 0));
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(toggles.size(), 2);
        // The delegate changes nothing itself: the store's filter is the owner's.
        QCOMPARE(QNData::shared()->selectedTagIDs, QStringList{"T3"});
    }
};

// The class with Q_OBJECT is declared in a .cpp, so its moc output has to be included at the end,
// after the class is known.
QTEST_MAIN(TestTagViews)
#include "tst_tagviews.moc"
