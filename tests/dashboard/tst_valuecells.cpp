/*
 * Drives the value cells of an item table through a real window and checks what they paint, what
 * they edit and which colour they choose. A small fixture joins a table, its delegate and a list
 * of entries; the delegate asks for a row's entry through a lookup, so a test can swap an entry
 * before the window is shown. Mouse presses go to the table's viewport and results are read from
 * the focused field, the delegate or a grabbed picture. The default locale is shared by the tests,
 * so a test that changes it has to put US English back.
 */
#include "support/ui/EnglishPlurals.h"
#include "support/ui/GermanTranslation.h"

#include "dashboard/views/EntryCategoryValue.h"
#include "dashboard/views/QNCategoryLogCellView.h"
#include "ui/common/HoverEditTableView.h"
#include "ui/common/QNTableTextField.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>
#include <QToolTip>

#include <optional>

namespace {

// Grey marks a proposed value, orange an entered asset and pink an entered liability. The painting
// tests look for these exact colours after rounding to 8 bits a channel.
const QColor grey = QColor::fromRgbF(0.7f, 0.7f, 0.7f);
const QColor orange = QColor::fromRgbF(1.0f, 0.67f, 0.0f);
const QColor pink = QColor::fromRgbF(0.99f, 0.31f, 0.49f);

// The upper-cased name serves as the ID, so "lamp" gets "LAMP". The entry has no foreign currency,
// hence the three empty optionals.
EntryCategoryValue row(const QString& name, double value, bool prePopulated)
{
    return EntryCategoryValue::initWithName(name, value, prePopulated, name.toUpper(), false,
                                            std::nullopt, std::nullopt, std::nullopt);
}

// A snapshot editor's item table in a window, beside a field to hold the focus.
struct ValueTable {
    // The table and the field are made without a parent. The layout in the constructor places them
    // in this window, which then owns and deletes them.
    QWidget window;
    HoverEditTableView* table = new HoverEditTableView;
    QLineEdit* elsewhere = new QLineEdit;
    QStandardItemModel model{3, 1};
    // One proposed value and two entered ones, so both flags are present side by side; the
    // negative amount shows how a minus is written.
    QList<EntryCategoryValue> rows{row("lamp", 12.5, true), row("sofa", -40, false),
                                   row("desk", 1234.5, false)};
    // The lookup reads the list at the moment of the call, so replacing an entry of rows changes
    // what is painted next. It holds the fixture's address, and the delegate belongs to the table.
    QNCategoryLogCellView* cells = new QNCategoryLogCellView(
        [this](const QModelIndex& index) -> std::optional<EntryCategoryValue> {
            return index.row() < rows.size() ? std::optional(rows.at(index.row())) : std::nullopt;
        },
        table);

    ValueTable()
    {
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(table);
        layout->addWidget(elsewhere);
        table->setModel(&model);
        table->setItemDelegate(cells);
        window.resize(600, 300);
        window.show();
        window.activateWindow();
    }

    // Has to succeed before a press, because keyboard focus, which several tests read, needs an
    // active window.
    bool shown() { return QTest::qWaitForWindowActive(&window); }

    void press(int row, Qt::KeyboardModifiers modifiers = {})
    {
        // Item views take mouse input on their viewport, and visualRect() answers in the
        // viewport's coordinates, so the centre can be used as it is.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers,
                          table->visualRect(model.index(row, 0)).center());
    }

    static QColor textColour(const QWidget* field)
    {
        return field->palette().color(QPalette::Text);
    }
};

} // namespace

class TestValueCells : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // US English is the base for the other tests: it decides the dollar sign and the comma in
        // "2,500". If the plural forms cannot be installed, the whole run stops here.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        QVERIFY(EnglishPlurals::install());
    }

    // One unit is one, in either language; a count in thousands has the locale's separator.
    void theUnitLineCountsInTheUsersLanguage_data()
    {
        QTest::addColumn<bool>("german");
        QTest::addColumn<int>("units");
        QTest::addColumn<QString>("line");
        QTest::newRow("one") << false << 1 << "Total for 1 unit";
        QTest::newRow("none") << false << 0 << "Total for 0 units";
        // The same 2500 is "2,500" in English and "2.500" in German. Zero takes the plural in
        // English, while "Stück" stays the same for one and many.
        QTest::newRow("many") << false << 2500 << "Total for 2,500 units";
        QTest::newRow("eins") << true << 1 << "Summe für 1 Stück";
        QTest::newRow("viele") << true << 2500 << "Summe für 2.500 Stück";
    }
    void theUnitLineCountsInTheUsersLanguage()
    {
        QFETCH(bool, german);
        QFETCH(int, units);
        QFETCH(QString, line);
        // Filled just for the German rows; it has to outlive the call to unitsText() below.
        std::optional<GermanTranslation> translation;
        if (german) {
            QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
            translation.emplace();
            QVERIFY(translation->installed());
        }
        // The text is taken while the row's language is in force. The locale goes back before the
        // comparison, since a failed QCOMPARE leaves the function at once and later tests would
        // run in German.
        const QString shown = QNCategoryLogCellView::unitsText(units);
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        QCOMPARE(shown, line);
    }

    void initialiserSetsItsEightFields()
    {
        // Distinct values show up swapped arguments. They also agree with each other: 10.00 at a
        // rate of 1.25 makes 12.5.
        const EntryCategoryValue entry = EntryCategoryValue::initWithName(
            "Lamp", 12.5, true, "L1", true, QString("EUR"), 10.0, 1.25);
        QCOMPARE(entry.categoryName, QString("Lamp"));
        QCOMPARE(entry.categoryValue, 12.5);
        QVERIFY(entry.prePopulated);
        QCOMPARE(entry.categoryID, QString("L1"));
        QVERIFY(entry.isForeignCurrency);
        QCOMPARE(entry.currencyName, std::optional<QString>("EUR"));
        QCOMPARE(entry.foreignValue, std::optional(10.0));
        QCOMPARE(entry.exchangeRate, std::optional(1.25));
        // These three fields are not among the arguments and must start at zero and false.
        QCOMPARE(entry.numUnits, 0);
        QVERIFY(!entry.archivedItem);
        QVERIFY(!entry.trackableItem);
    }

    void valueColour_data()
    {
        QTest::addColumn<bool>("prePopulated");
        QTest::addColumn<bool>("asset");
        QTest::addColumn<QColor>("colour");
        // While a value is proposed, grey wins and the asset flag has no say; the flag matters
        // once the value is entered.
        QTest::newRow("proposed asset") << true << true << grey;
        QTest::newRow("proposed liability") << true << false << grey;
        QTest::newRow("entered asset") << false << true << orange;
        QTest::newRow("entered liability") << false << false << pink;
    }
    void valueColour()
    {
        QFETCH(bool, prePopulated);
        QFETCH(bool, asset);
        QFETCH(QColor, colour);
        QCOMPARE(QNCategoryLogCellView::valueColor(prePopulated, asset), colour);

        // Each setter decides with the other flag as it is stored, whichever is sent last.
        QNCategoryLogCellView assetLast({});
        // A new cell starts as a proposed asset, so for an entered liability both setters have to
        // take effect, in this order and in the reverse one below.
        assetLast.setPrepulated(prePopulated);
        assetLast.setAsAsset(asset);
        QCOMPARE(assetLast.valueColor(), colour);
        QNCategoryLogCellView prePopulatedLast({});
        prePopulatedLast.setAsAsset(asset);
        prePopulatedLast.setPrepulated(prePopulated);
        QCOMPARE(prePopulatedLast.valueColor(), colour);
    }

    void aNewCellIsAProposedAsset()
    {
        // Built with an empty lookup: the flags and the colour need no row.
        QNCategoryLogCellView cell({});
        QVERIFY(cell.isAsset());
        QVERIFY(cell.isPrePopulated());
        QCOMPARE(cell.valueColor(), grey);
        cell.setPrepulated(false);
        // Orange rather than pink after changing one flag shows that the asset flag was set from
        // the start.
        QCOMPARE(cell.valueColor(), orange);
    }

    void aPlainPressEditsTheRowsValue()
    {
        ValueTable fixture;
        QVERIFY(fixture.shown());
        // Row 1 holds -40, which the field shows in parentheses. The delegate's own flag still
        // says proposed, so orange can come just from the row's entry.
        fixture.press(1);
        auto* field = qobject_cast<QNTableTextField*>(QApplication::focusWidget());
        QVERIFY(field);
        QCOMPARE(fixture.cells->valueLabel(), field);
        QCOMPARE(field->text(), QString("($40.00)"));
        QCOMPARE(ValueTable::textColour(field), orange); // the row's own flag
        // An open editor is a child of the viewport, so its geometry and the cell's rectangle
        // share one coordinate system.
        QVERIFY(fixture.table->visualRect(fixture.model.index(1, 0)).contains(field->geometry()));

        // The screen recolours the open field once it has judged the value.
        fixture.cells->setPrepulated(true);
        QCOMPARE(ValueTable::textColour(field), grey);

        // Moving to another row opens that row's field. The pointer is read again because the
        // earlier field need not live on.
        fixture.press(0);
        field = fixture.cells->valueLabel();
        QVERIFY(field && field->hasFocus());
        QCOMPARE(field->text(), QString("$12.50"));
        QCOMPARE(ValueTable::textColour(field), grey);
    }

    // Each row paints its value in its own flag's colour, whatever the flag of the value in hand.
    void rowsPaintTheirValuesInTheirOwnColour()
    {
        ValueTable fixture;
        QVERIFY(fixture.shown());
        // Sets the delegate's flag against row 0, which is proposed: painting from this flag would
        // turn its grey into orange.
        fixture.cells->setPrepulated(false);
        // The picture is of the viewport, so cell rectangles address its pixels directly as long
        // as one widget pixel is one picture pixel.
        const QImage image = fixture.table->viewport()->grab().toImage();
        const auto paints = [&](int row, const QColor& colour) {
            // Searches just the value's part of the cell for one exact pixel. Smoothed glyph edges
            // are blends and do not match, but the full strokes do.
            const QRect value = QNCategoryLogCellView::layout(
                                    fixture.table->visualRect(fixture.model.index(row, 0)))
                                    .valueLabel;
            for (int y = value.top(); y <= value.bottom(); ++y)
                for (int x = value.left(); x <= value.right(); ++x)
                    if (image.pixelColor(x, y).rgb() == colour.rgb())
                        return true;
            return false;
        };
        QVERIFY(paints(0, grey));
        QVERIFY(!paints(0, orange));
        QVERIFY(paints(1, orange));
        QVERIFY(!paints(1, grey));
    }

    // A value of a trillion is painted whole, and its open field holds it whole too.
    void largeValuesShowWhole()
    {
        ValueTable fixture;
        // Replaced before the window is shown, so the first painting already has the large value.
        fixture.rows[1] = row("house", -1e12, false);
        QVERIFY(fixture.shown());
        QFont font = fixture.table->font();
        font.setPixelSize(14); // the values' size
        const QString text = QNCategoryLogCellView::valueText(-1e12);
        const int advance = QFontMetrics(font).horizontalAdvance(text);
        const QRect cell = fixture.table->visualRect(fixture.model.index(1, 0));
        const int right = QNCategoryLogCellView::layout(cell).valueLabel.right();
        // A precondition: if the text fitted the usual field, the checks below would prove
        // nothing.
        QVERIFY2(advance > QNCategoryLogCellView::layout(cell).valueLabel.width(),
                 "the value would not fit the usual field");
        const QImage image = fixture.table->viewport()->grab().toImage();
        // Starts at the right edge and moves left with each orange pixel found in the cell, ending
        // where the text begins.
        int leftmost = right;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= right; ++x)
                if (image.pixelColor(x, y).rgb() == orange.rgb())
                    leftmost = std::min(leftmost, x);
        // Right-aligned text begins at right + 1 - advance. With right at 299 and an advance of
        // 180 that is 120, and 2 pixels of slack for the first glyph's margin allow up to 122. If
        // nothing orange was painted, leftmost stays at 299 and the check fails.
        QVERIFY2(leftmost <= right + 1 - advance + 2,
                 qPrintable(QString("painted from %1, text needs %2").arg(leftmost).arg(advance)));

        fixture.press(1);
        QNTableTextField* field = fixture.cells->valueLabel();
        QVERIFY(field && field->hasFocus());
        QCOMPARE(field->text(), text);
        // The field must be wider than its text, or a line edit would scroll part of the amount
        // out of sight.
        QVERIFY(field->width() > field->fontMetrics().horizontalAdvance(text));
    }

    // A name cut short shows whole in its tooltip; a name that fits has none.
    void cutNamesHaveTheirTooltip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("tip");
        // 23 characters six times over make 138, far wider than the column. The trailing space
        // belongs to the name and must be in the tip too.
        QTest::newRow("cut") << QString("Folding bicycle helmet ").repeated(6) << true;
        QTest::newRow("whole") << QString("Lamp") << false;
    }
    void cutNamesHaveTheirTooltip()
    {
        QFETCH(QString, name);
        QFETCH(bool, tip);
        ValueTable fixture;
        fixture.rows[0] = row(name, 12, false);
        QVERIFY(fixture.shown());
        const QRect cell = fixture.table->visualRect(fixture.model.index(0, 0));
        const QPoint at = QNCategoryLogCellView::layout(cell).categoryLabel.center();
        // The help event is sent by hand, with the point in viewport and in screen coordinates, so
        // no hovering delay is involved.
        QHelpEvent event(QEvent::ToolTip, at, fixture.table->viewport()->mapToGlobal(at));
        QApplication::sendEvent(fixture.table->viewport(), &event);
        if (tip)
            QTRY_COMPARE(QToolTip::text(), name);
        else
            QVERIFY(QToolTip::text().isEmpty());
        // The tip is shared by the whole application, and the next row of data expects none.
        QToolTip::hideText();
    }

    void aModifiedPressEditsNothing_data()
    {
        QTest::addColumn<Qt::KeyboardModifier>("modifier");
        QTest::newRow("Ctrl") << Qt::ControlModifier;
        QTest::newRow("Shift") << Qt::ShiftModifier;
    }
    void aModifiedPressEditsNothing()
    {
        QFETCH(Qt::KeyboardModifier, modifier);
        ValueTable fixture;
        QVERIFY(fixture.shown());
        // Focus is put on the table first, so that finding it there afterwards shows that no
        // editor took it.
        fixture.table->setFocus();
        fixture.press(2, modifier);
        QVERIFY(!fixture.cells->valueLabel());
        QCOMPARE(QApplication::focusWidget(), fixture.table);
    }
};

QTEST_MAIN(TestValueCells)
#include "tst_valuecells.moc"
