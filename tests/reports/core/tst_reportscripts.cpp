// Names in other scripts than the Latin one come out whole in the reports' PDF files: the
// report faces lack CJK, Arabic, Hebrew and emoji glyphs, which the fallback faces give.
#include "support/FakeClock.h"
#include "support/PdfText.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "ReportTestPages.h"
#include "reports/core/ComprehensiveReportPrintView.h"
#include "reports/core/EstateListReport.h"
#include "reports/core/EstateReport.h"
#include "reports/core/ListReport.h"
#include "reports/core/PackingReport.h"
#include "reports/core/WarrantyReportPrintView.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_PackingList.h"
#include "store/records/SB_InventoryItem.h"

#include "reports/core/ReportFonts.h"
#include "reports/core/ReportText.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QStandardPaths>
#include <QTest>
#include <QTextLayout>

namespace {

const QDateTime kNow(QDate(2026, 3, 12), QTime(10, 30), Qt::LocalTime);

// One name of each script, names whose letters a face would join into ligatures (fi, fl, ff,
// ffi, ffl), and the heir's.
const QStringList kNames = {QStringLiteral("Großvaters Uhr – 祖父の時計"),
                            QStringLiteral("Ρολόι του παππού"),
                            QStringLiteral("Дедушкины часы"),
                            QStringLiteral("青磁の花瓶"),
                            QStringLiteral("Whitfield Rangefinder"),
                            QStringLiteral("Office waffle flask, baffled stiff")};
const QString kHeir = QStringLiteral("Ива 李明");
// A name with an emoji newer than the reports' emoji face, which prints as U+FFFD.
const QString kUncovered = QStringLiteral("Teddy 🧸");
const QString kUncoveredPrinted = QStringLiteral("Teddy\uFFFD");

using MakeReport = std::function<std::unique_ptr<ReportPrintView>(const ReportHead&)>;

QString squeezed(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// The text pdftotext reads from the document, without white space (a long name may wrap).
QString pdfText(const QByteArray& pdf)
{
    return squeezed(PdfText::read(pdf));
}

} // namespace

class TestReportScripts : public QObject {
    Q_OBJECT

private slots:
    void namesOfEveryScriptComeOutWhole_data()
    {
        QTest::addColumn<MakeReport>("make");
        QTest::addColumn<bool>("heir");
        QTest::newRow("item list") << MakeReport([](const ReportHead& head) {
            return std::make_unique<ListReport>(ReportTestPages::letter(), head,
                                                ListReportOptions{});
        }) << false;
        QTest::newRow("comprehensive") << MakeReport([](const ReportHead& head) {
            return std::make_unique<ComprehensiveReportPrintView>(
                ReportTestPages::letter(), head, ComprehensiveReportPrintView::Options{},
                DetailedReportFrame::Choices{});
        }) << false;
        QTest::newRow("warranty") << MakeReport([](const ReportHead& head) {
            return std::make_unique<WarrantyReportPrintView>(ReportTestPages::letter(), head,
                                                             WarrantyReportOptions{});
        }) << false;
        QTest::newRow("estate item list") << MakeReport([](const ReportHead& head) {
            return std::make_unique<EstateListReport>(ReportTestPages::letter(), head,
                                                      EstateListReport::Options{});
        }) << true;
        QTest::newRow("estate heirs and items") << MakeReport([](const ReportHead& head) {
            return std::make_unique<EstateReport>(ReportTestPages::letter(), head,
                                                  EstateReport::Options{});
        }) << true;
        QTest::newRow("packing list") << MakeReport([](const ReportHead& head) {
            PackingReport::Options options;
            options.filterByPackingID = QStringLiteral("P");
            return std::make_unique<PackingReport>(ReportTestPages::letter(), head, options);
        }) << false;
    }
    // Arabic, Hebrew and emoji in the report faces: every glyph a real one (not the empty box)
    // of a face the reports name, so none falls to a colour or monospace face of the system.
    void everyCharacterHasAGlyphOfAReportFace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("Arabic") << QStringLiteral("غرفة المعيشة");
        QTest::newRow("Hebrew") << QStringLiteral("סלון");
        QTest::newRow("emoji") << QStringLiteral("Haus 🏠 Schlüssel 🔑 ☕");
        QTest::newRow("Chinese") << QStringLiteral("祖父の時計");
    }
    void everyCharacterHasAGlyphOfAReportFace()
    {
        QFETCH(QString, text);
        const QStringList faces =
            QStringList{ReportFonts::familyName()} + ReportFonts::fallbackFamilyNames();
        QTextLayout layout(text, ReportFonts::font(QStringLiteral("Report Regular"), 12),
                           const_cast<QPaintDevice*>(ReportFonts::measuringDevice()));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        QVERIFY(!runs.isEmpty());
        for (const QGlyphRun& run : runs) {
            const QString face = run.rawFont().familyName();
            QVERIFY2(faces.contains(face), qPrintable(face));
            for (const quint32 glyph : run.glyphIndexes())
                QVERIFY2(glyph != 0, qPrintable(face));
        }
    }

    // Arabic letters still take their joined forms in the report faces (the reports' text is
    // laid out without the faces' ligatures, which must not mean without shaping).
    void arabicLettersJoin()
    {
        const QFont font = ReportFonts::font(QStringLiteral("Report Regular"), 12);
        const auto glyphsOf = [&font](const QString& text) {
            QTextLayout layout(text, font,
                               const_cast<QPaintDevice*>(ReportFonts::measuringDevice()));
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            QList<quint32> glyphs;
            for (const QGlyphRun& run : layout.glyphRuns())
                glyphs += run.glyphIndexes();
            return glyphs;
        };
        // Beh alone and beh between two letters that join to it are different glyphs.
        const QList<quint32> alone = glyphsOf(QStringLiteral("ب"));
        const QList<quint32> joined = glyphsOf(QStringLiteral("سبس"));
        QCOMPARE(alone.size(), 1);
        QCOMPARE(joined.size(), 3);
        QVERIFY(!joined.contains(alone.first()));
    }

    void namesOfEveryScriptComeOutWhole()
    {
        QFETCH(MakeReport, make);
        QFETCH(bool, heir);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not available");
        TempInventory home;
        StoreFixture store;
        FakeClock clock{kNow};
        store.add(&QNP_Model::contacts, QStringLiteral("C"), kHeir);
        auto packing = store.add(&QNP_Model::packing, QStringLiteral("P"), QStringLiteral("Trip"));
        packing->itemList = makeIdList();
        const QStringList names = kNames + QStringList{kUncovered};
        for (int i = 0; i < names.size(); ++i) {
            const QString id = QStringLiteral("I%1").arg(i);
            auto item = store.item(id, names.at(i));
            item->heirID = QStringLiteral("C");
            item->purchaseTS = kNow.addDays(-30);
            item->warrantyTerm = 24;
            packing->itemList->append(id);
        }
        ReportHead head;
        head.mainTitle = QStringLiteral("Stowbook Report");
        head.subTitle = QStringLiteral("Report");

        const std::unique_ptr<ReportPrintView> report = make(head);
        const QString text = pdfText(ReportTestPages::pdfOf(*report));
        QVERIFY2(!text.isEmpty(), "no text read");
        for (const QString& name : kNames)
            QVERIFY2(text.contains(squeezed(name)), qPrintable(name + " in: " + text));
        if (heir)
            QVERIFY2(text.contains(squeezed(kHeir)), qPrintable(text));
        QVERIFY2(text.contains(kUncoveredPrinted), qPrintable(text));
    }

    // What the report faces have, and the marks that print nothing of their own (a joiner, a
    // variation selector), are left as they are; a character none of them has becomes U+FFFD.
    void aCharacterNoFaceHasBecomesAVisibleMark_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("printed");
        const QString covered = QStringLiteral("Haus 🏠 ☕ סלון 祖父");
        QTest::newRow("covered") << covered << covered;
        const QString joined = QStringLiteral("👨\u200D👩\u200D👧 ☕\uFE0F");
        QTest::newRow("joiner and selector") << joined << joined;
        QTest::newRow("newer emoji")
            << QStringLiteral("Teddy 🧸 🥰!") << QStringLiteral("Teddy \uFFFD \uFFFD!");
    }
    void aCharacterNoFaceHasBecomesAVisibleMark()
    {
        QFETCH(QString, text);
        QFETCH(QString, printed);
        QCOMPARE(ReportText::printable(text), printed);
    }
};

QTEST_MAIN(TestReportScripts)
#include "tst_reportscripts.moc"
