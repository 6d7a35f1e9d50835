// Some pages of a report's PDF written as a PDF of their own: those pages in the order asked,
// as they were (their text still text), the title kept, nothing of the others; failures and a
// stop said as such.
#include "support/PdfText.h"
#include "support/TextPagesView.h"

#include "reports/core/PdfPageSelection.h"
#include "reports/core/ReportPageSetup.h"
#include "reports/core/ReportRenderer.h"

#include <QFile>
#include <QPdfDocument>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file that can't be opened reads as empty, so it fails the text comparisons of its caller and
// not here.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The folder lives as long as the test object, so files made in one test are still there for the
// next.
class TestPdfPageSelection : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;

    // Makes a report of that many pages the first time it is asked for and hands out the same file
    // afterwards. The tests share it as their source, so none may change it.
    QString report(int pages)
    {
        const QString path = m_folder.filePath(QStringLiteral("report-%1.pdf").arg(pages));
        if (!QFile::exists(path)) {
            TextPagesView view(ReportPageSetup::layoutForPaperName(QStringLiteral("A4")), pages);
            // A QSaveFile puts nothing at its path until it is committed. That is left to
            // renderToFile; without it the path returned here would not exist.
            QSaveFile file(path);
            ReportRenderer::renderToFile(view, QStringLiteral("Stowbook Item List Report"), file);
        }
        return path;
    }

private Q_SLOTS:
    void writesThePagesAskedForInTheirOrder_data()
    {
        QTest::addColumn<QList<int>>("pages");
        // Page numbers count from 0: {1, 2} are the second and third of the five pages.
        QTest::newRow("two in the middle") << QList<int>{1, 2};
        QTest::newRow("last first") << QList<int>{4, 3, 2, 1, 0};
        QTest::newRow("one") << QList<int>{3};
        QTest::newRow("every page") << QList<int>{0, 1, 2, 3, 4};
    }
    void writesThePagesAskedForInTheirOrder()
    {
        QFETCH(QList<int>, pages);
        QFile source(report(5));
        QVERIFY(source.open(QIODevice::ReadOnly));
        // The rows and the next test write to this same path, so a target that already exists has
        // to be replaced.
        const QString target = m_folder.filePath(QStringLiteral("picked.pdf"));
        QList<double> progress;
        const PdfPageSelection::Result result = PdfPageSelection::write(
            source, pages, target, [&](double done) { progress.append(done); });
        QCOMPARE(result.outcome, PdfPageSelection::Outcome::Written);
        QVERIFY(!progress.isEmpty());
        // The last report must be exactly 1.0, so a caller can take it for the end.
        QCOMPARE(progress.last(), 1.0);
        QPdfDocument pdf;
        QCOMPARE(pdf.load(target), QPdfDocument::Error::None);
        QCOMPARE(pdf.pageCount(), pages.size());
        QCOMPARE(pdf.metaData(QPdfDocument::MetaDataField::Title).toString(),
                 QStringLiteral("Stowbook Item List Report"));
        const QByteArray bytes = readAll(target);
        for (qsizetype index = 0; index < pages.size(); ++index) {
            QCOMPARE(pdf.pagePointSize(int(index)), QSizeF(595, 842));
            // As another program reads it: text, not a picture of it.
            const QString number = QString::number(index + 1);
            // The page options count from 1, the list from 0. In "last first" the target's page 1
            // must carry the text of source page 4, that is "page 5 of 5" in counting from 1.
            QCOMPARE(PdfText::read(bytes, {"-f", number, "-l", number}).trimmed(),
                     TextPagesView::pageText(pages.at(index), 5));
        }
    }

    // A page or two of a long report carry nothing of its other pages.
    void leavesTheOtherPagesOut()
    {
        QFile source(report(400));
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QString target = m_folder.filePath(QStringLiteral("picked.pdf"));
        QCOMPARE(PdfPageSelection::write(source, {1, 2}, target).outcome,
                 PdfPageSelection::Outcome::Written);
        // Two of 400 pages may take less than a twentieth of the source's bytes. Their share by
        // count is 0.5 %, so there is room for what the pages need in common, but not for the
        // other pages.
        QVERIFY2(
            QFileInfo(target).size() * 20 < source.size(),
            qPrintable(
                QStringLiteral("%1 of %2 bytes").arg(QFileInfo(target).size()).arg(source.size())));
    }

    void failuresAreSaid_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<int>>("pages");
        QTest::addColumn<QString>("target");
        // Bytes given here replace the report as the source; the rows with empty bytes use the
        // five-page report.
        QTest::newRow("no PDF") << QByteArray("Item name,Value\nChair,12\n") << QList<int>{0}
                                << "picked.pdf";
        // Page 1 exists and 5 is one past the last, which is 4: one bad number fails the whole
        // request.
        QTest::newRow("no such page") << QByteArray() << QList<int>{1, 5} << "picked.pdf";
        // The target's parent is the report itself, a file and not a folder, so nothing can be
        // created beneath it.
        QTest::newRow("target not writable")
            << QByteArray() << QList<int>{0} << "report-5.pdf/picked.pdf";
    }
    void failuresAreSaid()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<int>, pages);
        QFETCH(QString, target);
        QString path = report(5);
        if (!bytes.isEmpty()) {
            path = m_folder.filePath(QStringLiteral("other.pdf"));
            // This file is closed when the block ends, which flushes the bytes before the same
            // path is opened as the source.
            QFile other(path);
            QVERIFY(other.open(QIODevice::WriteOnly));
            other.write(bytes);
        }
        QFile source(path);
        QVERIFY(source.open(QIODevice::ReadOnly));
        const PdfPageSelection::Result result =
            PdfPageSelection::write(source, pages, m_folder.filePath(target));
        QCOMPARE(result.outcome, PdfPageSelection::Outcome::Failed);
        QVERIFY(!result.reason.isEmpty());
    }

    void aStopEndsTheWriting()
    {
        QFile source(report(400));
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QString target = m_folder.filePath(QStringLiteral("stopped.pdf"));
        // Set before the call, the stop must leave no target file behind.
        std::atomic_bool stop = true;
        QCOMPARE(PdfPageSelection::write(source, {0}, target, {}, &stop).outcome,
                 PdfPageSelection::Outcome::Stopped);
        QVERIFY(!QFile::exists(target));

        stop = false;
        // Here the stop comes from inside the writing: the first progress report sets it, and the
        // writer must look at it again before it calls the work done.
        const PdfPageSelection::Result result = PdfPageSelection::write(
            source, {0, 1, 2}, target, [&stop](double) { stop = true; }, &stop);
        QCOMPARE(result.outcome, PdfPageSelection::Outcome::Stopped);
    }
};

QTEST_MAIN(TestPdfPageSelection)
#include "tst_pdfpageselection.moc"
