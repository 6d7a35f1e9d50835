// The widget-free report pieces: the page set-up, the renderer writing a view's pages as PDF
// (read back with Qt PDF), its all-or-nothing file commit, and the report fonts.
#include "support/FailingSaveFile.h"
#include "support/TextPagesView.h"

#include "reports/core/ReportFonts.h"
#include "reports/core/ReportPageSetup.h"
#include "reports/core/ReportRenderer.h"

#include <QBuffer>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPdfDocument>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Draws small text views through the report renderer and checks what comes out, without opening a
// window. The in-memory tests render into a buffer and load the same bytes with QPdfDocument to
// compare pages, title and text position. Two file tests write a good report, keep its bytes
// through readAll(), then let a second run to the same path fail or stop and expect those bytes
// back. The page set-up and font tests need no renderer. readAll() gives an empty array for a file
// it cannot open as well as for an empty one.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestReportRenderer : public QObject {
    Q_OBJECT

private slots:
    // Runs before the first test and points QStandardPaths at test folders, so that paths taken
    // from it are not the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void pageSetup_data()
    {
        QTest::addColumn<QString>("paperName");
        QTest::addColumn<QSizeF>("paper");
        QTest::newRow("A4") << "A4" << QSizeF(595, 842);
        QTest::newRow("A4 in a longer name") << "ISO A4" << QSizeF(595, 842);
        QTest::newRow("US Letter") << "US Letter" << QSizeF(612, 792);
        // The match is case-sensitive: "a4" is not taken for A4 and gets the Letter size, as an
        // empty name does.
        QTest::newRow("lower-case a4") << "a4" << QSizeF(612, 792);
        QTest::newRow("no name") << "" << QSizeF(612, 792);
    }
    void pageSetup()
    {
        QFETCH(QString, paperName);
        QFETCH(QSizeF, paper);
        const QPageLayout layout = ReportPageSetup::layoutForPaperName(paperName);
        QCOMPARE(layout.fullRect(QPageLayout::Point).size(), paper);
        QCOMPARE(layout.orientation(), QPageLayout::Portrait);
        // Left, top, right and bottom, in points. The view's page is the paper less these: A4
        // gives 595 - 36 = 559 by 842 - 70 = 772, Letter 576 by 722.
        QCOMPARE(layout.margins(QPageLayout::Point), QMarginsF(18, 30, 18, 40));
        const TextPagesView view(layout, 1);
        QCOMPARE(view.pageSize(), QSizeF(paper.width() - 36, paper.height() - 70));
    }

    void rendersEachPageOnceWithItsOwnText()
    {
        TextPagesView view(ReportPageSetup::layoutForPaperName(QStringLiteral("Letter")), 3);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QList<double> progress;
        // A null string means success, a failure comes back as text. The callback gets the share
        // of pages done after each page, so three pages give 1/3, 2/3 and 1.
        const QString failure =
            ReportRenderer::render(view, QStringLiteral("Stowbook Item List Report"), buffer,
                                   [&](double fraction) { progress << fraction; });
        QVERIFY2(failure.isNull(), qPrintable(failure));
        QCOMPARE(view.drawnPages, 3);
        QCOMPARE(progress, (QList<double>{1.0 / 3, 2.0 / 3, 1.0}));

        // Reopening for reading puts the position back to the first byte, where the PDF starts.
        // The document reads from the buffer and is declared after it, so it is destroyed first.
        buffer.close();
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument pdf;
        pdf.load(&buffer);
        QCOMPARE(pdf.status(), QPdfDocument::Status::Ready);
        QCOMPARE(pdf.pageCount(), 3);
        QCOMPARE(pdf.metaData(QPdfDocument::MetaDataField::Title).toString(),
                 QStringLiteral("Stowbook Item List Report"));
        for (int page = 0; page < 3; ++page) {
            // The PDF page is the whole sheet; the margins limit the drawing inside it and do not
            // shrink the page to 576 by 722.
            QCOMPARE(pdf.pagePointSize(page), QSizeF(612, 792));
            QCOMPARE(pdf.getAllText(page).text().trimmed(), TextPagesView::pageText(page, 3));
        }
    }

    // The origin of a page is the top-left corner of its printable area, a unit a point.
    void drawsInsideTheMargins()
    {
        TextPagesView view(ReportPageSetup::layoutForPaperName(QStringLiteral("A4")), 1);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(ReportRenderer::render(view, QStringLiteral("Title"), buffer).isNull());
        buffer.close();
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument pdf;
        pdf.load(&buffer);
        const QRectF box = pdf.getAllText(0).boundingRectangle();
        // The box is measured from the sheet's corner, so the margin adds to the text's offset in
        // the view: 18 + 20 = 38 across, with less than 2 points of slack. Down the page the text
        // must end between 30 + 30 = 60 and 30 + 44 = 74.
        QVERIFY2(qAbs(box.left() - (18 + 20)) < 2, qPrintable(QString::number(box.left())));
        QVERIFY2(box.bottom() > 30 + 30 && box.bottom() < 30 + 44,
                 qPrintable(QString::number(box.bottom())));
    }

    void commitsTheFileOnlyWhenWhole()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("ItemListReport.pdf"));
        TextPagesView first(ReportPageSetup::layoutForPaperName(QString()), 2);
        // The save file is handed over unopened: renderToFile() opens it and has to commit it
        // before returning, since the bytes are read back while the object is still alive.
        QSaveFile file(path);
        QVERIFY(ReportRenderer::renderToFile(first, QStringLiteral("T"), file).isNull());
        const QByteArray old = readAll(path);
        QVERIFY(old.startsWith("%PDF"));

        // Forty pages leave many still to draw when the write error comes, so a renderer that
        // carried on regardless would show in drawnPages.
        TextPagesView second(ReportPageSetup::layoutForPaperName(QString()), 40);
        FailingSaveFile failing(path, 2000);
        const QString failure = ReportRenderer::renderToFile(second, QStringLiteral("T"), failing);
        QCOMPARE(failure, QStringLiteral("No space left on device"));
        QVERIFY(second.drawnPages < 40); // stops drawing once the file is lost
        // QSaveFile writes to a temporary file and replaces the target only on commit, so the old
        // report must be intact. The folder is listed while the failed object still lives, so the
        // temporary file must be gone when renderToFile() returns, not just after the destructor.
        QCOMPARE(readAll(path), old);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
                 {QStringLiteral("ItemListReport.pdf")});
    }

    void aStoppedRunDrawsNoFurtherPageAndKeepsTheOldFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("ItemListReport.pdf"));
        TextPagesView first(ReportPageSetup::layoutForPaperName(QString()), 2);
        QSaveFile file(path);
        QVERIFY(ReportRenderer::renderToFile(first, QStringLiteral("T"), file).isNull());
        const QByteArray old = readAll(path);

        TextPagesView second(ReportPageSetup::layoutForPaperName(QString()), 40);
        std::atomic_bool stop = false;
        QSaveFile replacement(path);
        // The callback runs after a page and the flag is looked at before the next: 1/40 and 2/40
        // leave it false, 3/40 sets it, and page four is not drawn. A stop returns a text of its
        // own, so it can be told from a write error.
        const QString failure = ReportRenderer::renderToFile(
            second, QStringLiteral("T"), replacement, [&](double done) { stop = done >= 3.0 / 40; },
            &stop);
        QCOMPARE(failure, ReportRenderer::cancelledText());
        QCOMPARE(second.drawnPages, 3);
        QCOMPARE(readAll(path), old);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
                 {QStringLiteral("ItemListReport.pdf")});
    }

    void reportsAFileThatCannotBeOpened()
    {
        QTemporaryDir folder;
        // A plain file stands where the path needs a folder, so opening fails whatever rights the
        // user has.
        QFile blocker(folder.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        TextPagesView view(ReportPageSetup::layoutForPaperName(QString()), 1);
        QSaveFile file(folder.filePath(QStringLiteral("file/Report.pdf")));
        QVERIFY(!ReportRenderer::renderToFile(view, QStringLiteral("T"), file).isEmpty());
    }

    void fontsMapToRoboto_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("weight");
        QTest::addColumn<bool>("italic");
        QTest::newRow("regular") << "Helvetica Neue" << int(QFont::Normal) << false;
        QTest::newRow("bold") << "Helvetica Neue Bold" << int(QFont::Bold) << false;
        QTest::newRow("italic") << "Helvetica Neue Italic" << int(QFont::Normal) << true;
        QTest::newRow("thin") << "Helvetica Neue Thin" << int(QFont::Thin) << false;
        QTest::newRow("light") << "Helvetica Neue Light" << int(QFont::Light) << false;
        // A style word that is not known falls back to regular, upright Roboto.
        QTest::newRow("unknown face") << "Helvetica Neue Wide" << int(QFont::Normal) << false;
    }
    void fontsMapToRoboto()
    {
        QFETCH(QString, face);
        QFETCH(int, weight);
        QFETCH(bool, italic);
        const QFont font = ReportFonts::font(face, 11);
        // QFontInfo tells which font was really matched, while QFont repeats what was asked for,
        // so a Roboto that is not loaded shows only here.
        const QFontInfo info(font);
        QCOMPARE(info.family(), QStringLiteral("Roboto"));
        QCOMPARE(info.weight(), weight);
        QCOMPARE(info.italic(), italic);
        QCOMPARE(font.pointSizeF(), 11.0);
    }

    // Measured at 72 dpi a 10-point line is 10 to 14 units high whatever the screen says.
    void measuresInPoints()
    {
        const QSizeF size =
            ReportFonts::textSize(QStringLiteral("Item name"), ReportFonts::regular(10));
        QVERIFY2(size.height() > 10 && size.height() < 14,
                 qPrintable(QString::number(size.height())));
        const QSizeF twice =
            ReportFonts::textSize(QStringLiteral("Item name"), ReportFonts::regular(20));
        // Twice the size must give twice the width; the 1.5 leaves room for rounding in the glyph
        // widths.
        QVERIFY(qAbs(twice.width() - 2 * size.width()) < 1.5);
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestReportRenderer)
#include "tst_reportrenderer.moc"
