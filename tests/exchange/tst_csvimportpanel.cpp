#include "EnglishHome.h"
#include "support/StoreFixture.h"
#include "support/ui/ScriptedDialogs.h"

#include "exchange/CSVCellView.h"
#include "exchange/CSVImportPanelVC.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/ChromeTableView.h"
#include "ui/common/GenericSelectionVC.h"
#include "ui/common/Popover.h"
#include "ui/common/ProgressHud.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Lines = QList<QStringList>;

// How many times a notification was posted.
struct Posts {
    explicit Posts(const QString& name)
    {
        NotificationCenter::defaultCenter()->observe(name, &context,
                                                     [this](const auto&) { ++count; });
    }
    QObject context;
    int count = 0;
};

QString writeCsv(const QString& folder, const QString& name, const QByteArray& text)
{
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QStringList mapped(const QStringList& titles)
{
    CSVImportPanelVC panel;
    panel.setImportedArray({titles});
    return panel.mappedArray();
}

QStringList itemNames()
{
    QStringList names;
    for (const auto& item : std::as_const(*QNData::shared()->appData()->assetscat))
        names << item->Name.value_or(QString());
    return names;
}

} // namespace

class TestCsvImportPanel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        Popover::setAnimationDuration(0);
    }

    void anExportedFileMapsItsOwnColumns()
    {
        EnglishHome home;
        StoreFixture store;
        store.model().customA = QStringLiteral("Width");
        store.item(QStringLiteral("1"), QStringLiteral("Lamp"));
        const QString path = StoreFixture::filePath(QStringLiteral("export.csv"));
        QString error;
        QVERIFY(QNData::shared()->exportToCSV(path, &error));
        Lines lines;
        QVERIFY(QNData::importCSVFromFilePath(path, &lines).isNull());

        CSVImportPanelVC panel;
        panel.setImportedArray(lines);
        const QStringList titles = lines.first();
        QCOMPARE(panel.inputColumns(), titles);
        QCOMPARE(panel.mainTableView()->model()->rowCount(), titles.size());
        const QStringList& fields = QNData::shared()->sbColumns;
        for (qsizetype i = 0; i < titles.size(); ++i) {
            const QString& title = titles.at(i);
            const bool own = fields.contains(title) || title == QStringLiteral("Width");
            QCOMPARE(panel.mappedArray().at(i), own ? title : QString());
        }
        for (const char* title :
             {"SB_Name", "Location", "Room", "Collection", "Heir", "Tag1", "Tag10", "Width"})
            QVERIFY2(panel.mappedArray().contains(QLatin1String(title)), title);
        QVERIFY(titles.contains(QStringLiteral("Custom_B")));
        QCOMPARE(panel.mainTableView()->model()->index(0, 0).data(CSVCellView::MapToRole),
                 QVariant(panel.mappedArray().first()));
    }

    void titlesMapThroughTheAliases_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("customLabel");
        QTest::addColumn<QStringList>("targets");
        QTest::newRow("aliases") << QStringList{"Item", "Cost", "Category", "Purchase Date"}
                                 << QString()
                                 << QStringList{"SB_Name", "Price", "Tag1", "Purchase date"};
        QTest::newRow("trimmed, case kept") << QStringList{" Notes ", "notes", "Unknown"}
                                            << QString() << QStringList{"Notes", "", ""};
        QTest::newRow("location before the name") << QStringList{"Location", "SB_Name"} << QString()
                                                  << QStringList{"Location", "SB_Name"};
        QTest::newRow("location before the name, custom label")
            << QStringList{"Location", "SB_Name", "Location"} << QStringLiteral("Location")
            << QStringList{"Location", "SB_Name", "Location"};
        QTest::newRow("custom label before the name")
            << QStringList{"Location", "Room"} << QStringLiteral("Location")
            << QStringList{"Location", "Room"};
        QTest::newRow("custom labels map")
            << QStringList{"Width", "Custom_A", "CustomA"} << QStringLiteral("Width")
            << QStringList{"Width", "", ""};
    }

    void titlesMapThroughTheAliases()
    {
        QFETCH(QStringList, titles);
        QFETCH(QString, customLabel);
        QFETCH(QStringList, targets);
        TempInventory home;
        StoreFixture store;
        if (!customLabel.isNull())
            store.model().customC = customLabel;
        QCOMPARE(mapped(titles), targets);
    }

    void theFieldListOffersTheFieldsThenTheCustomFields()
    {
        TempInventory home;
        StoreFixture store;
        store.model().customB = QStringLiteral("Colour");
        const GenericSelectionRecordList records = CSVImportPanelVC::prepareSBColumnList();
        QStringList names;
        for (const auto& record : records) {
            QCOMPARE(record->ID, record->name);
            QVERIFY(!record->name.isEmpty());
            names << record->name;
        }
        QCOMPARE(QNData::shared()->sbColumns.size(), 35);
        QCOMPARE(names.mid(0, 35), QNData::shared()->sbColumns);
        QCOMPARE(names.mid(35), (QStringList{"CustomA", "Colour", "CustomC", "CustomD", "CustomE",
                                             "CustomF", "CustomG"}));
    }

    void thePickedFieldBecomesTheRowsTarget()
    {
        TempInventory home;
        StoreFixture store;
        CSVImportPanelVC panel;
        panel.resize(600, 600);
        panel.show();
        panel.setImportedArray({{QStringLiteral("Thing"), QStringLiteral("Worth")}});
        panel.chooseFieldForRow(1);
        QPointer<GenericSelectionVC> picker = panel.fieldPicker();
        QVERIFY(picker);
        QTRY_VERIFY(panel.selectColumnPopover()->isVisible());
        QCOMPARE(picker->ViewTitle(), QStringLiteral("Select a field"));
        QCOMPARE(picker->selectionRecords().size(), 42);

        // Another picker's choice is not this panel's.
        GenericSelectionVC other;
        NotificationCenter::defaultCenter()->post(
            NotificationNames::GenericSelectSelected,
            QVariant::fromValue(GenericSelectionRecordList{
                GenericSelectionRecord::make(QStringLiteral("Notes"), QStringLiteral("Notes"))}),
            {{QStringLiteral("controller"), QVariant::fromValue<QObject*>(&other)}});
        QCOMPARE(panel.mappedArray(), (QStringList{"", ""}));

        const int price = int(QNData::shared()->sbColumns.indexOf(QStringLiteral("Price")));
        picker->mainTableView()->selectRow(price);
        QCOMPARE(panel.mappedArray(), (QStringList{"", "Price"}));
        QCOMPARE(panel.mainTableView()->model()->index(1, 0).data(CSVCellView::MapToRole),
                 QVariant(QStringLiteral("Price")));
        QVERIFY(!panel.fieldPicker());
        QTRY_VERIFY(!picker);
    }

    void aSecondFileReplacesTheRowsAndAFailedOneKeepsThem()
    {
        EnglishHome home;
        StoreFixture store;
        QTemporaryDir dir;
        const QString first = writeCsv(dir.path(), QStringLiteral("a.csv"), "Item,Cost,Notes\n");
        const QString second = writeCsv(dir.path(), QStringLiteral("b.csv"), "SB_Name\nLamp\n");
        ScriptedDialogs dialogs;
        CSVImportPanelVC panel;

        dialogs.answerPaths({first});
        panel.selectImportCSVFileBtnClick();
        QCOMPARE(panel.inputColumns(), (QStringList{"Item", "Cost", "Notes"}));
        QCOMPARE(panel.csvFileLabel()->text(), first);
        QCOMPARE(dialogs.requests().first().text,
                 QStringLiteral("Import inventory items from a CSV file"));

        dialogs.answerPaths({second});
        panel.selectImportCSVFileBtnClick();
        QCOMPARE(panel.inputColumns(), QStringList{QStringLiteral("SB_Name")});
        QCOMPARE(panel.mainTableView()->model()->rowCount(), 1);

        dialogs.answerPaths({dir.filePath(QStringLiteral("missing.csv"))});
        panel.selectImportCSVFileBtnClick();
        QTRY_COMPARE(dialogs.requests().size(), 4);
        const Dialogs::Request& alert = dialogs.requests().last();
        QCOMPARE(alert.kind, Dialogs::Kind::Information);
        QCOMPARE(alert.text, QStringLiteral("Error opening CSV file"));
        QVERIFY2(alert.informativeText.startsWith(QStringLiteral("CSV import failed: ")) &&
                     alert.informativeText.size() > 19,
                 qPrintable(alert.informativeText));
        QVERIFY(panel.csvFileLabel()->text().isEmpty());
        QCOMPARE(panel.inputColumns(), QStringList{QStringLiteral("SB_Name")});
        QCOMPARE(panel.dataLines().size(), 2);

        const int asked = int(dialogs.requests().size());
        panel.selectImportCSVFileBtnClick(); // cancelled
        QCOMPARE(dialogs.requests().size(), asked + 1);
        QCOMPARE(panel.dataLines().size(), 2);
    }

    void aWarningShowsInRedWithTheBoxOff()
    {
        TempInventory home;
        StoreFixture store;
        CSVImportPanelVC panel;
        panel.show();
        QVERIFY(!panel.messageLabel()->isVisible());
        QVERIFY(!panel.overwriteAllData()->isChecked());
        Posts imported(NotificationNames::CSVImporterImport);
        panel.setImportedArray({{QStringLiteral("SB_Name")}});
        panel.importClick();
        QVERIFY(panel.messageLabel()->isVisible());
        QVERIFY(!panel.messageLabel()->text().isEmpty());
        QVERIFY(panel.messageLabel()->styleSheet().contains(QStringLiteral("background-color")));
        QCOMPARE(imported.count, 0);

        // The box shows its own warning while on, and the import's message stays.
        panel.overwriteAllData()->setChecked(true);
        panel.overwriteAllData()->setChecked(false);
        QVERIFY(panel.messageLabel()->isVisible());
    }

    void theOverwriteBoxShowsItsWarning()
    {
        TempInventory home;
        CSVImportPanelVC panel;
        panel.show();
        panel.overwriteAllData()->setChecked(true);
        QVERIFY(panel.messageLabel()->isVisible());
        QVERIFY(!panel.messageLabel()->text().isEmpty());
        panel.overwriteAllData()->setChecked(false);
        QVERIFY(!panel.messageLabel()->isVisible());
    }

    void importsTheRowsOnceWithTheDatePattern()
    {
        EnglishHome home;
        StoreFixture store;
        store.item(QStringLiteral("old"), QStringLiteral("Old"));
        CSVImportPanelVC panel;
        panel.show();
        Posts imported(NotificationNames::CSVImporterImport);
        panel.setImportedArray({{QStringLiteral("Item"), QStringLiteral("Purchase Date")},
                                {QStringLiteral("Lamp"), QStringLiteral("03.02.2024")}});
        panel.dateFormatLabel()->setText(QStringLiteral("dd.MM.yyyy"));
        panel.importClick();
        panel.importClick(); // pressed again while it runs
        QTRY_VERIFY_WITH_TIMEOUT(!panel.findChild<ProgressHud*>() && !panel.isImporting(), 20000);
        QCOMPARE(imported.count, 1);
        QCOMPARE(itemNames(), (QStringList{"Old", "Lamp"}));
        const auto lamp = QNData::shared()->appData()->assetscat->last();
        QVERIFY(lamp->purchaseTS);
        QCOMPARE(lamp->purchaseTS->toLocalTime().date(), QDate(2024, 2, 3));
    }

    void theBoxReplacesEverything()
    {
        EnglishHome home;
        StoreFixture store;
        store.item(QStringLiteral("old"), QStringLiteral("Old"));
        CSVImportPanelVC panel;
        panel.setImportedArray({{QStringLiteral("SB_Name")}, {QStringLiteral("Chair")}});
        panel.overwriteAllData()->setChecked(true);
        panel.importClick();
        QTRY_VERIFY_WITH_TIMEOUT(!panel.isImporting(), 20000);
        QCOMPARE(itemNames(), QStringList{QStringLiteral("Chair")});
    }

    void cancelPostsClose()
    {
        TempInventory home;
        CSVImportPanelVC panel;
        Posts closed(NotificationNames::CSVImporterClose);
        panel.cancelClick();
        QCOMPARE(closed.count, 1);
    }
};

QTEST_MAIN(TestCsvImportPanel)
#include "tst_csvimportpanel.moc"
