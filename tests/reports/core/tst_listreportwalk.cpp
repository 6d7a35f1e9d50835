#include "reports/core/ListReportWalk.h"

#include <QTest>

namespace {

using Content = ListReportContent;

// Locations "L1", "L2" ... each with one room "R<n>" holding rows "I<n>.<k>".
Content fixture(int locations, int rowsEach, bool photos = false)
{
    Content content;
    content.includeMainImage = photos;
    content.imageSizeMultiplier = 2.1;
    for (int l = 1; l <= locations; ++l) {
        Content::Location location{QStringLiteral("L%1").arg(l), QStringLiteral("T%1").arg(l), {}};
        Content::Room room{QStringLiteral("R%1").arg(l), {}};
        for (int r = 1; r <= rowsEach; ++r)
            room.rows.append({QStringLiteral("I%1.%2").arg(l).arg(r), {}, {}, photos, {}});
        location.rooms.append(room);
        content.locations.append(location);
    }
    return content;
}

// Each content page's elements, as the drawing places them.
QList<QList<ReportElement>> pages(const Content& content, double height)
{
    const ListReportWalk walk(content, 576, height);
    QList<QList<ReportElement>> out;
    const QList<int> starts = walk.pageStarts();
    for (qsizetype page = 0; page < starts.size(); ++page) {
        out.append(QList<ReportElement>());
        walk.walkPage(int(page + 1), starts.at(page), &out.last());
    }
    return out;
}

// The y of the element with that text, or of the first picture for "picture"; -1 if absent.
double yOf(const QList<ReportElement>& page, const QString& text)
{
    for (const ReportElement& element : page)
        if ((text == u"picture" && element.kind == ReportElement::Picture) ||
            (element.kind == ReportElement::LineText && element.text == text))
            return element.at.y();
    return -1;
}

} // namespace

class TestListReportWalk : public QObject {
    Q_OBJECT

private slots:
    void aFirstPagePlacesHeadingsRoomsAndRows()
    {
        const auto placed = pages(fixture(1, 2), 722);
        QCOMPARE(placed.size(), 1);
        QCOMPARE(yOf(placed[0], "L1"), 30.0);
        QCOMPARE(yOf(placed[0], "R1"), 55.0);
        QCOMPARE(yOf(placed[0], "I1.1"), 78.0);
        QCOMPARE(yOf(placed[0], "I1.2"), 101.0);
        QCOMPARE(yOf(placed[0], "T1"), -1.0); // totals off
    }

    void aLocationHeadingThatDoesNotFitStartsTheNextPage()
    {
        const auto placed = pages(fixture(2, 1), 150);
        QCOMPARE(placed.size(), 2);
        QCOMPARE(yOf(placed[0], "I1.1"), 78.0);
        QCOMPARE(yOf(placed[0], "L2"), -1.0);
        QCOMPARE(yOf(placed[1], "L2"), 25.0);
        QCOMPARE(yOf(placed[1], "R2"), 50.0);
        QCOMPARE(yOf(placed[1], "I2.1"), 73.0);
    }

    void aRoomHeadingStaysAtTheBottomAndItsRowsStartTheNextPage()
    {
        const auto placed = pages(fixture(1, 2), 97);
        QCOMPARE(placed.size(), 2);
        QCOMPARE(yOf(placed[0], "R1"), 55.0);
        QCOMPARE(yOf(placed[0], "I1.1"), -1.0);
        QCOMPARE(yOf(placed[1], "R1"), -1.0);
        QCOMPARE(yOf(placed[1], "I1.1"), 25.0);
    }

    // Wherever the page ends, a location's or room's heading goes on with its first row: the
    // last text of a page is a row, no page is empty and every row is placed once. (A heading
    // that begins a page stays: the next page would hold no more of its group, as the tiny page
    // above shows.)
    void aHeadingNeverEndsAPage_data()
    {
        QTest::addColumn<bool>("photos");
        QTest::newRow("rows") << false;
        QTest::newRow("rows with photos") << true;
    }
    void aHeadingNeverEndsAPage()
    {
        QFETCH(bool, photos);
        Content content = fixture(3, 2, photos);
        for (Content::Location& location : content.locations)
            location.rooms.append({location.rooms.first().heading + QStringLiteral("b"),
                                   location.rooms.first().rows});
        for (int height = 200; height <= 460; ++height) {
            const auto placed = pages(content, height);
            QStringList rows;
            for (const QList<ReportElement>& page : placed) {
                QStringList texts;
                for (const ReportElement& element : page)
                    if (element.kind == ReportElement::LineText)
                        texts.append(element.text);
                QVERIFY2(!texts.isEmpty(), qPrintable(QString::number(height)));
                QVERIFY2(texts.last().startsWith(u'I'),
                         qPrintable(QStringLiteral("%1: %2").arg(height).arg(texts.join(u' '))));
                for (const QString& text : std::as_const(texts))
                    if (text.startsWith(u'I'))
                        rows.append(text);
            }
            QCOMPARE(rows.size(), 3 * 2 * 2);
        }
    }

    void aRowAndItsPhotoMoveTogether()
    {
        auto placed = pages(fixture(1, 1, true), 160);
        QCOMPARE(placed.size(), 2);
        QCOMPARE(yOf(placed[0], "picture"), -1.0);
        QCOMPARE(yOf(placed[1], "I1.1"), 25.0);
        QCOMPARE(yOf(placed[1], "picture"), 48 - 23 / 1.5);
        // Without the photo option the row-end test alone places it.
        placed = pages(fixture(1, 1, false), 160);
        QCOMPARE(placed.size(), 1);
        QCOMPARE(yOf(placed[0], "I1.1"), 78.0);
    }

    void aFailedEndTestOfALocationsLastRowMovesItsTotal()
    {
        Content content = fixture(2, 1);
        content.includeTotalValue = true;
        const auto placed = pages(content, 120);
        QVERIFY(placed.size() >= 2);
        QCOMPARE(yOf(placed[0], "I1.1"), 78.0);
        QCOMPARE(yOf(placed[0], "T1"), -1.0);
        QCOMPARE(yOf(placed[1], "T1"), 30.0);
        // Below the total, the next location's heading would not keep its first row.
        QCOMPARE(yOf(placed[1], "L2"), -1.0);
        QCOMPARE(yOf(placed[2], "L2"), 25.0);
        // The total's rule is placed with it, 15 above the cursor, in whole view points.
        const auto rule = std::find_if(placed[1].cbegin(), placed[1].cend(),
                                       [](const auto& e) { return e.kind == ReportElement::Rule; });
        QVERIFY(rule != placed[1].cend());
        QCOMPARE(rule->line.y1(), std::floor(120 + 25 - 15) - 120);
    }

    void aStepThatFitsNoPageIsPlacedAnyway()
    {
        // Nothing fits on a page 40 points high: every page places the step it resumes at (the
        // location's end without totals needs none).
        const auto placed = pages(fixture(1, 1), 40);
        QCOMPARE(placed.size(), 4);
        QCOMPARE(placed[0].size(), 0);
        QCOMPARE(yOf(placed[1], "L1"), 25.0);
        QCOMPARE(yOf(placed[2], "R1"), 25.0);
        QCOMPARE(yOf(placed[3], "I1.1"), 25.0);
    }

    void manyRowsAreCountedAsTheyAreDrawn()
    {
        const Content content = fixture(7, 40, true);
        const auto placed = pages(content, 722);
        int rows = 0, pictures = 0;
        for (const auto& page : placed)
            for (const ReportElement& element : page) {
                rows += element.text.startsWith(u'I');
                pictures += element.kind == ReportElement::Picture;
                QVERIFY(element.at.y() + 20 <= 722 + 23 * 2.1 + 23);
            }
        QCOMPARE(rows, 280);
        QCOMPARE(pictures, 280);
        QCOMPARE(ListReportWalk(content, 576, 722).photoHeight(), 23 * 2.1);
    }

    void noRowsGiveNoContentPage()
    {
        QVERIFY(ListReportWalk(Content(), 576, 722).pageStarts().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestListReportWalk)
#include "tst_listreportwalk.moc"
