// Texts typed on several lines (descriptions, notes, custom texts, addresses, phone numbers,
// insurers), read back from the PDF as another program reads it: no two lines run together,
// and where a report gives a text its lines, the lines below move down with them.
#include "ReportFixture.h"
#include "ReportTestPages.h"

#include "support/PdfText.h"

#include "reports/core/ComprehensiveReportPrintView.h"
#include "reports/core/EstateReport.h"
#include "reports/core/InsuranceReportPrintView.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"

#include <QTest>

namespace {

const QDateTime kNow(QDate(2024, 3, 5), QTime(9, 0), Qt::LocalTime);

const ReportElement* elementWith(const QList<ReportElement>& elements, const QString& text)
{
    for (const ReportElement& element : elements)
        if (element.text == text)
            return &element;
    return nullptr;
}

} // namespace

class TestReportLineBreaks : public QObject {
    Q_OBJECT

    struct Fixture : ReportFixture {
        std::shared_ptr<SB_InventoryItem> item;
        std::shared_ptr<QNP_Contact> heir;

        Fixture() : ReportFixture(kNow, QStringLiteral("Report"))
        {
            heir = store.add(&QNP_Model::contacts, "C1", "Erika");
            heir->address = QStringLiteral("Hauptstr. 1\r\n12345 Dorf");
            heir->phone = QStringLiteral("030 111\n0170 222");
            heir->email = QStringLiteral("erika@example.org");
            item = store.item("I1", "Sofa");
            item->heirID = QStringLiteral("C1");
            item->desc = QStringLiteral("Zeile eins\nZeile zwei");
            item->notes = QStringLiteral("Notiz eins\r\nNotiz zwei");
            item->propertyAddress = QStringLiteral("Am Hang 3\n54321 Berg");
            item->managerInfo = QStringLiteral("Frau Kurz");
            store.model().customC = QStringLiteral("Farbe");
            item->customC = QStringLiteral("Rot\nGrün");
            auto policy = store.add(&QNP_Model::insurance, "P1");
            policy->itemID = QStringLiteral("I1");
            policy->company = QStringLiteral("Versicherer\nFiliale Nord");
            policy->policyNo = QStringLiteral("77");
            policy->dateTo = kNow.addDays(10);
        }
    };

    static QString pdfText(ReportPrintView& view)
    {
        return PdfText::read(ReportTestPages::pdfOf(view));
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void theComprehensiveReportPrintsEachLine()
    {
        Fixture f;
        ComprehensiveReportPrintView view(ReportTestPages::letter(), f.head, {}, {});
        const QList<ReportElement> page = view.elementsOfPage(2);
        // The address's second line under its first, and the manager's line below both.
        const ReportElement* first = elementWith(page, "Am Hang 3");
        const ReportElement* second = elementWith(page, "54321 Berg");
        const ReportElement* manager = elementWith(page, "Frau Kurz");
        QVERIFY(first && second && manager);
        const double L = view.sizes().line;
        QCOMPARE(second->at, first->at + QPointF(0, L));
        QVERIFY(manager->at.y() >= second->at.y() + L);
        QVERIFY(elementWith(page, "Rot") && elementWith(page, "Grün"));
        const QString text = pdfText(view);
        for (const char* glued : {"einsZeile", "einsNotiz", "HangBerg", "3 54321", "RotGrün"})
            QVERIFY2(!text.contains(QLatin1String(glued)), glued);
        for (const char* line : {"Zeile eins", "Zeile zwei", "Notiz eins", "Notiz zwei"})
            QVERIFY2(text.contains(QLatin1String(line)), line);
    }

    // Enough lines typed into a text push it and the item's last lines onto pages of their own,
    // and the page count follows.
    void linesTypedIntoAValueMoveThePageBreak()
    {
        Fixture f;
        ComprehensiveReportPrintView oneLine(ReportTestPages::letter(), f.head, {}, {});
        QCOMPARE(oneLine.totalPages(), 2);
        QStringList many;
        for (int line = 1; line <= 40; ++line)
            many.append(QStringLiteral("Zeile %1").arg(line));
        f.item->propertyAddress = many.join(QLatin1Char('\n'));
        ComprehensiveReportPrintView tall(ReportTestPages::letter(), f.head, {}, {});
        // The address's lines stay together on a page of their own; what follows them moves on.
        QCOMPARE(tall.totalPages(), 4);
        QVERIFY(!elementWith(tall.elementsOfPage(2), "Zeile 1"));
        QVERIFY(elementWith(tall.elementsOfPage(3), "Zeile 1"));
        QVERIFY(elementWith(tall.elementsOfPage(3), "Zeile 40"));
        QVERIFY(elementWith(tall.elementsOfPage(4), "Frau Kurz"));
    }

    // "Heirs": the phone's two numbers on two rows, the e-mail below them; an address written
    // with Windows breaks is joined by commas as every address is.
    void theEstateReportPrintsEachNumberOnARow()
    {
        Fixture f;
        EstateReport::Options options;
        options.addInventoryItemList = false;
        EstateReport view(ReportTestPages::letter(), f.head, options);
        const QList<ReportElement> page = view.elementsOfPage(2);
        const ReportElement* first = elementWith(page, "030 111");
        const ReportElement* second = elementWith(page, "0170 222");
        const ReportElement* email = elementWith(page, "erika@example.org");
        QVERIFY(first && second && email);
        QCOMPARE(second->at.y(), first->at.y() + 18);
        QCOMPARE(email->at.y(), second->at.y() + 18);
        QVERIFY(elementWith(page, "Hauptstr. 1, 12345 Dorf"));
        QVERIFY(!pdfText(view).contains(QLatin1String("1110170")));
    }

    void theInsuranceReportRunsNoTwoLinesTogether()
    {
        Fixture f;
        InsuranceReportPrintView view(ReportTestPages::letter(), f.head, true, kNow.addDays(-30),
                                      kNow.addDays(30));
        const QString text = pdfText(view);
        QVERIFY2(!text.contains(QLatin1String("VersichererFiliale")), qPrintable(text));
        QVERIFY2(text.contains(QLatin1String("Versicherer Filiale Nord")), qPrintable(text));
    }
};

QTEST_MAIN(TestReportLineBreaks)
#include "tst_reportlinebreaks.moc"
