/*
 * Checks how the item editor turns a record into the contents of its controls, and which values it
 * holds while the user works. A test prepares the inventory and any setting, clock, locale or
 * palette, then constructs the editor and looks up its controls by name. That order matters,
 * because the lists and labels are already filled when the constructor returns, while the record's
 * own values arrive with setAssetRecord and setValues. Dates and prices are held apart from their
 * texts, so several tests compare both. Tests that change the application's palette or translators
 * put them back themselves.
 */
#include "EditorFixture.h"

#include "support/FakeClock.h"
#include "support/ui/Contrast.h"

#include "items/editor/EditAssetCategoryForm.h"
#include "platform/UserDefaults.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Rooms.h"
#include "ui/common/MonthCalendarView.h"
#include "ui/common/QNTextField.h"
#include "ui/common/RecordEditor.h"
#include "util/QNCurrencyFormatter.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QTranslator>

namespace {

// A fixed moment for the fake clock, so that "today" is 5/6/2024 in US texts. The time of day
// matters too, because a newly chosen purchase date takes it over.
const QDateTime kNow(QDate(2024, 5, 6), QTime(9, 15), Qt::LocalTime);

// Translates one condition name, as the German translation does.
class GermanConditions : public QTranslator {
public:
    // With no file loaded the base class reports itself as empty, and installTranslator would then
    // return false.
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char*, int) const override
    {
        // A null string tells Qt that this translator has no entry, so the other texts keep their
        // source wording.
        return qstrcmp(source, "Very good") == 0 ? QStringLiteral("Sehr gut") : QString();
    }
};

// Tests the widget's own hidden flag and not isVisible, which would be false for the controls of
// an editor that is not on screen. A control inside a hidden container therefore still counts as
// shown, and a missing control counts as not shown.
bool shown(const QWidget& editor, const char* name)
{
    const QWidget* widget = control<QWidget>(editor, name);
    return widget && !widget->isHidden();
}

} // namespace

class TestItemEditorForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Fixes the default locale before the first test, so that texts such as "3/4/2021" and
    // "($20.00)" do not depend on the machine. Tests for other locales use a LocaleScope.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void aNewItemStartsEmpty_data()
    {
        QTest::addColumn<QVariant>("setting");
        QTest::addColumn<bool>("tracked");
        // Without a stored setting, a new item's values are tracked, so tracking goes off only
        // when the setting says so.
        QTest::newRow("no setting") << QVariant() << true;
        QTest::newRow("setting on") << QVariant(true) << true;
        QTest::newRow("setting off") << QVariant(false) << false;
    }
    void aNewItemStartsEmpty()
    {
        QFETCH(QVariant, setting);
        QFETCH(bool, tracked);
        EditorInventory inventory;
        inventory.store.item("I1", "Ring")->make = QStringLiteral("Tiffany");
        // The make was set after the item had been added, so the sets behind the make and seller
        // boxes are brought up to date before the editor reads them.
        QNData::shared()->updateMakeAndPurchaseFromSets();
        // The row without a setting must leave the key unwritten, or it would test a stored value
        // and not the default.
        if (setting.isValid())
            UserDefaults::setValue("setTrackValues", setting);
        FilledEditor editor;
        QVERIFY(editor.isNewItemRecord());
        QCOMPARE(editor.defaultSetTrackValues(), tracked);
        QCOMPARE(control<QLabel>(editor, "titleLabel")->text(),
                 QString("Add a new Inventory Item"));
        QVERIFY(field(editor, "categoryNameCtl")->text().isEmpty());
        QVERIFY(control<QPlainTextEdit>(editor, "categoryDescCtl")->toPlainText().isEmpty());
        QCOMPARE(control<QCheckBox>(editor, "trackValues")->isChecked(), tracked);
        // Combo boxes with lists show no entry of them yet.
        QCOMPARE(popUp(editor, "makeCombo")->count(), 1);
        QVERIFY(popUp(editor, "makeCombo")->currentText().isEmpty());
        QVERIFY(popUp(editor, "conditionCombo")->currentText().isEmpty());
        QVERIFY(!shown(editor, "depLabel"));
        QVERIFY(!shown(editor, "percentCtl"));
        // The date is absent and not merely shown as empty text, so a new item does not start as
        // bought today.
        QVERIFY(!editor.purchaseTSB());
        QVERIFY(field(editor, "purchaseDateCtl")->text().isEmpty());
        QVERIFY(control<QLabel>(editor, "errorLabel")->isHidden());
    }

    void anItemFillsTheForm()
    {
        EditorInventory inventory;
        FakeClock clock(kNow);
        auto item = inventory.store.item("I1", "Ring");
        item->desc = QStringLiteral("Gold");
        item->serialNumber = QStringLiteral("SN-1");
        item->notes = QStringLiteral("Kept in the safe");
        // Shown as "2" further down: the fraction is cut off, where rounding would give 3.
        item->quantity = 2.7;
        item->weight = 0.5;
        // Differs from the list's "Very good" only in case. The box must show the item's own
        // spelling and not the spelling of the list.
        item->condition = QStringLiteral("VERY GOOD");
        item->model = QStringLiteral("Solitaire");
        item->make = QStringLiteral("Tiffany");
        item->yearBuilt = 1921;
        item->warrantyIssuer = QStringLiteral("Maker");
        item->purchasedFrom = QStringLiteral("Auction");
        item->warrantyTerm = 24;
        item->floorArea = QStringLiteral("80");
        item->customA = 1.5;
        item->customC = QStringLiteral("C text");
        item->purchasePrice = 1234.5;
        // A negative amount is shown in parentheses and without a minus sign, here as "($20.00)".
        item->replacementCost = -20;
        item->trackValues = true;
        item->purchaseTS = QDateTime(QDate(2021, 3, 4), QTime(8, 0), Qt::LocalTime);
        item->createTS = QDateTime(QDate(2020, 1, 2), QTime(8, 0), Qt::LocalTime);
        QNData::shared()->updateMakeAndPurchaseFromSets();

        FilledEditor editor(item);
        QVERIFY(!editor.isNewItemRecord());
        QCOMPARE(control<QLabel>(editor, "titleLabel")->text(), QString("Edit Inventory Item"));
        QCOMPARE(field(editor, "categoryNameCtl")->text(), QString("Ring"));
        QCOMPARE(control<QPlainTextEdit>(editor, "categoryDescCtl")->toPlainText(),
                 QString("Gold"));
        QCOMPARE(control<QPlainTextEdit>(editor, "notes")->toPlainText(),
                 QString("Kept in the safe"));
        QCOMPARE(field(editor, "serialNumber")->text(), QString("SN-1"));
        QCOMPARE(field(editor, "quantity")->text(), QString("2"));
        QCOMPARE(field(editor, "weight")->text(), QString("0.5"));
        QCOMPARE(popUp(editor, "conditionCombo")->currentText(), QString("VERY GOOD"));
        QCOMPARE(field(editor, "model")->text(), QString("Solitaire"));
        QCOMPARE(popUp(editor, "makeCombo")->currentText(), QString("Tiffany"));
        QCOMPARE(field(editor, "yearMade")->text(), QString("1921"));
        QCOMPARE(field(editor, "warrantyIssuer")->text(), QString("Maker"));
        QCOMPARE(popUp(editor, "purchaseFromCombo")->currentText(), QString("Auction"));
        QCOMPARE(field(editor, "warrantyTerm")->text(), QString("24"));
        QCOMPARE(field(editor, "floorArea")->text(), QString("80"));
        QCOMPARE(field(editor, "aField")->text(), QString("1.5"));
        // customB was not set, so its field is empty while its neighbours A and C are filled.
        QVERIFY(field(editor, "bField")->text().isEmpty());
        QCOMPARE(field(editor, "cField")->text(), QString("C text"));
        // The expected text comes from the same pattern the form should use. The replacement cost
        // below is compared with a literal, which pins down the look itself.
        QCOMPARE(field(editor, "purchasePriceCtl")->text(),
                 QNCurrencyFormatter(2, QString("(¤00.0)")).stringFromNumber(1234.5));
        QCOMPARE(field(editor, "purchaseCostCtl")->text(), QString("($20.00)"));
        QCOMPARE(field(editor, "purchaseDateCtl")->text(), QString("3/4/2021"));
        QCOMPARE(field(editor, "createDateCtl")->text(), QString("1/2/2020"));
        // The field shows the day alone, but the editor keeps the full moment, including 8:00, so
        // the time is not lost on the way through the form.
        QCOMPARE(editor.purchaseTSB(), item->purchaseTS);
        QCOMPARE(editor.createTSB(), *item->createTS);
        QVERIFY(control<QCheckBox>(editor, "trackValues")->isChecked());
    }

    // A number the item does not have shows as an empty field, not as 0 or $0.00.
    void numbersTheItemDoesNotHaveShowEmpty()
    {
        EditorInventory inventory;
        auto item = inventory.store.item("I1", "Ring");
        // Both options are on so that the depreciation rate is in use and its field is tested as
        // one that the user would see.
        item->isDepreciable = true;
        item->trackValues = true;
        FilledEditor editor(item);
        // The message names the field and its text, because the line number alone would not tell
        // which turn of the loop failed.
        for (const char* name : {"quantity", "weight", "yearMade", "warrantyTerm", "aField",
                                 "bField", "purchasePriceCtl", "purchaseCostCtl", "percentCtl"})
            QVERIFY2(field(editor, name)->text().isEmpty(),
                     qPrintable(QString("%1: %2").arg(name, field(editor, name)->text())));
    }

    void anItemWithoutCreationDateShowsTheTimeOfFilling()
    {
        EditorInventory inventory;
        FakeClock clock(kNow);
        auto item = inventory.store.item("I1", "Ring");
        // Constructed and filled in separate steps, since the clock has to move in between.
        EditAssetCategoryViewController editor;
        clock.advanceSecs(60);
        editor.setAssetRecord(item);
        editor.setValues();
        // The editor was built at 9:15 and filled at 9:16. The later time is expected, so the date
        // must not be taken in the constructor.
        QCOMPARE(editor.createTSB(), kNow.addSecs(60));
        QCOMPARE(field(editor, "createDateCtl")->text(), QString("5/6/2024"));
    }

    void thePopUpsOfferTheirRecordsAfterAnUndefinedEntry()
    {
        EditorInventory inventory;
        StoreFixture& store = inventory.store;
        store.add(&QNP_Model::locationsArray, "L1", "Home");
        store.add(&QNP_Model::locationsArray, "L2", "Cabin");
        store.add(&QNP_Model::rooms, "R1", "Kitchen");
        store.add(&QNP_Model::contacts, "P1", "Ann");
        store.add(&QNP_Model::collections, "C1", "Silver");
        auto homePolicy = store.add(&QNP_Model::insurance, "POL1");
        // A policy points to what it covers through itemID. This one covers a location, and the
        // name of that location ends up in brackets in the list.
        homePolicy->itemID = QStringLiteral("L1");
        homePolicy->company = QStringLiteral("Acme");
        homePolicy->policyNo = QStringLiteral("P-1");
        // Covers an item id and not a location, so it must not appear among the entries.
        store.add(&QNP_Model::insurance, "POL2")->itemID = QStringLiteral("I1");
        auto cabinPolicy = store.add(&QNP_Model::insurance, "POL3");
        cabinPolicy->itemID = QStringLiteral("L2");
        // The "%1" must come out unchanged. If the entry were built with chained arg calls, a
        // later value could be put into the company's name.
        cabinPolicy->company = QStringLiteral("Zed %1");
        cabinPolicy->policyNo = QStringLiteral("Z-9");
        FilledEditor editor;

        // Home stands before Cabin, so the entries follow the order of the records and are not
        // sorted by name.
        QCOMPARE(entries(popUp(editor, "locNamesPopup")),
                 QStringList({" - location undefined -", "Home", "Cabin"}));
        QCOMPARE(
            entries(popUp(editor, "insuranceNamesPopup")),
            QStringList({" - insurance undefined -", "Acme - P-1 (Home)", "Zed %1 - Z-9 (Cabin)"}));
        QCOMPARE(entries(popUp(editor, "roomNamesPopup")),
                 QStringList({" - room undefined -", "Kitchen"}));
        QCOMPARE(entries(popUp(editor, "heirNamesPopup")),
                 QStringList({" - heir undefined -", "Ann"}));
        QCOMPARE(entries(popUp(editor, "collectionNamesPopup")),
                 QStringList({" - collection undefined -", "Silver"}));
        // Each entry carries the id of its record. POL2 was left out, so index 2 belongs to the
        // third policy, and a position in the list cannot be used as a position in the records.
        QCOMPARE(popUp(editor, "insuranceNamesPopup")->itemData(2).toString(), QString("POL3"));
        QCOMPARE(popUp(editor, "locNamesPopup")->currentIndex(), 0);
    }

    void anItemsReferencesChooseTheirEntries_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("entry");
        QTest::newRow("present") << "L2" << 2;
        // An id that no record has falls back to the undefined entry, just as an item without a
        // location does.
        QTest::newRow("deleted") << "GONE" << 0;
        QTest::newRow("none") << QString() << 0;
    }
    void anItemsReferencesChooseTheirEntries()
    {
        QFETCH(QString, location);
        QFETCH(int, entry);
        EditorInventory inventory;
        inventory.store.add(&QNP_Model::locationsArray, "L1", "Home");
        auto cabin = inventory.store.add(&QNP_Model::locationsArray, "L2", "Cabin");
        auto item = inventory.store.item("I1", "Ring");
        // The row "none" leaves the field unset, so a missing id is tested and not an id without
        // text.
        if (!location.isNull())
            item->locationID = location;
        FilledEditor editor(item);
        QCOMPARE(popUp(editor, "locNamesPopup")->currentIndex(), entry);
        // The editor returns the chosen record itself, not a copy, and null for the undefined
        // entry.
        QCOMPARE(editor.newLocRow(), entry ? cabin : nullptr);
    }

    void theConditionListAddsTheInventorysOwnConditions()
    {
        EditorInventory inventory;
        inventory.store.item("I1")->condition = QStringLiteral("VERY GOOD");
        inventory.store.item("I2")->condition = QStringLiteral("Used");
        inventory.store.item("I3")->condition = QStringLiteral("used");
        inventory.store.item("I4")->condition = QStringLiteral("");
        EditAssetCategoryViewController editor;
        // The five standard names come first in a fixed order, and the inventory's own follow.
        // "VERY GOOD" matches a standard name when case is ignored. "Used" is added with the
        // spelling met first, so "used" adds nothing.
        QCOMPARE(entries(popUp(editor, "conditionCombo")),
                 QStringList({"Excellent", "Very good", "Good", "Fair", "Poor", "Used"}));
    }

    void aConditionSavedInGermanIsListedOnce()
    {
        GermanConditions german;
        // Has to be installed before the editor exists, because the names are translated while the
        // constructor fills the list.
        QCoreApplication::installTranslator(&german);
        EditorInventory inventory;
        inventory.store.item("I1")->condition = QStringLiteral("Sehr gut");
        // Matches the untranslated "Good" without regard to case, so translated and plain names
        // are both recognised in one list.
        inventory.store.item("I2")->condition = QStringLiteral("good");
        EditAssetCategoryViewController editor;
        // The list is already filled, so "Sehr gut" stays in it. Removing the translator before
        // the comparison keeps a failure from leaving it installed for later tests.
        QCoreApplication::removeTranslator(&german);
        QCOMPARE(entries(popUp(editor, "conditionCombo")),
                 QStringList({"Excellent", "Sehr gut", "Good", "Fair", "Poor"}));
    }

    void makesAndSellersAreSortedByPlainComparison()
    {
        EditorInventory inventory;
        const QStringList makes = {"bosch", "Bosch", "Acme", ""};
        for (int index = 0; index < makes.size(); ++index) {
            auto item = inventory.store.item(QStringLiteral("I%1").arg(index));
            item->make = makes.at(index);
            // Sellers get the same names in reverse order, so the equal results below show that
            // the order comes from sorting and not from the items.
            item->purchasedFrom = makes.at(makes.size() - 1 - index);
        }
        QNData::shared()->updateMakeAndPurchaseFromSets();
        EditAssetCategoryViewController editor;
        // Plain comparison goes by character code, where capitals come before small letters. Two
        // spellings that differ only in case both stay, unlike in the list of conditions.
        QCOMPARE(entries(popUp(editor, "makeCombo")), QStringList({"Acme", "Bosch", "bosch"}));
        QCOMPARE(entries(popUp(editor, "purchaseFromCombo")),
                 QStringList({"Acme", "Bosch", "bosch"}));
    }

    void labelsFollowTheInventory()
    {
        EditorInventory inventory;
        inventory.store.model().unitPrice = true;
        inventory.store.model().customA = QStringLiteral("Carats");
        inventory.store.model().customG = QStringLiteral("Appraiser");
        {
            // The block ends this editor's life before the setting changes. The second editor then
            // reads the new value as it is constructed.
            EditAssetCategoryViewController editor;
            QCOMPARE(control<QLabel>(editor, "purchasePriceTotalLabel")->text(),
                     QString("(unit price)"));
            QCOMPARE(control<QLabel>(editor, "aFieldName")->text(), QString("Carats"));
            // A custom field that has no name in the inventory gets a label without text.
            QCOMPARE(control<QLabel>(editor, "bFieldName")->text(), QString());
            QCOMPARE(control<QLabel>(editor, "gFieldName")->text(), QString("Appraiser"));
        }
        inventory.store.model().unitPrice = false;
        EditAssetCategoryViewController editor;
        QCOMPARE(control<QLabel>(editor, "purchasePriceTotalLabel")->text(), QString("(total)"));
    }

    void theWeightUnitIsStoredOrTheLocales_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("unit");
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        const QLocale germany(QLocale::German, QLocale::Germany);
        QTest::newRow("none, metric") << QVariant() << germany << "kg";
        QTest::newRow("none, imperial") << QVariant() << us << "lb";
        // The UK gets kilograms although Qt gives it an imperial system of its own, so the choice
        // cannot simply be metric or not metric.
        QTest::newRow("none, UK") << QVariant() << QLocale(QLocale::English, QLocale::UnitedKingdom)
                                  << "kg";
        QTest::newRow("empty, metric") << QVariant(QString("")) << germany << "kg";
        // A stored unit wins over the locale and is shown as written, even if it is neither of the
        // two defaults.
        QTest::newRow("stored") << QVariant(QString("stone")) << germany << "stone";
    }
    void theWeightUnitIsStoredOrTheLocales()
    {
        QFETCH(QVariant, stored);
        QFETCH(QLocale, locale);
        QFETCH(QString, unit);
        EditorInventory inventory;
        if (stored.isValid())
            inventory.store.model().weightUnit = stored.toString();
        // The locale has to be in force before the editor is constructed, since the unit label is
        // filled there.
        LocaleScope scope(locale);
        EditAssetCategoryViewController editor;
        QCOMPARE(control<QLabel>(editor, "weightUnitLabel")->text(), unit);
    }

    void numbersAreShownAndReadInTheUsersLocale()
    {
        LocaleScope scope(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(EditAssetCategoryForm::numberText(1234.5), QString("1.234,5"));
        QCOMPARE(EditAssetCategoryForm::readNumber("1.234,5"), 1234.5);
        QCOMPARE(EditAssetCategoryForm::readNumber("2,25"), 2.25);
        // Text that is not a number in full is refused as a whole: the readable start is not used.
        QCOMPARE(EditAssetCategoryForm::readNumber("2.2.5x"), std::nullopt);
        QCOMPARE(EditAssetCategoryForm::readDate("04.03.2021"), QDate(2021, 3, 4));
        // The ISO form is read in addition to the form of the locale.
        QCOMPARE(EditAssetCategoryForm::readDate("2021-03-04"), QDate(2021, 3, 4));
        QCOMPARE(EditAssetCategoryForm::readDate("4 March"), std::nullopt);
        // Sets the present to 2024 for the dates below. A two-digit 30 is then read as 2030 and
        // not 1930, and dates still to come are accepted.
        FakeClock clock(kNow);
        QCOMPARE(EditAssetCategoryForm::readDate("1.2.2031"), QDate(2031, 2, 1));
        QCOMPARE(EditAssetCategoryForm::readDate("15.03.30"), QDate(2030, 3, 15));
        // A day and month without a year are refused; the current year is not filled in.
        QCOMPARE(EditAssetCategoryForm::readDate("15.03"), std::nullopt);
        // A day that does not exist is refused and does not roll over into March.
        QCOMPARE(EditAssetCategoryForm::readDate("31.02.2030"), std::nullopt);
        // Showing four digits for the year avoids having to guess the century when the text is
        // read back.
        QVERIFY(EditAssetCategoryForm::dateFormat().contains("yyyy"));
        // Large numbers are written out with group separators and not in exponent form.
        QCOMPARE(EditAssetCategoryForm::numberText(1e9), QString("1.000.000.000"));
    }

    void theDepreciationControlsFollowTheOptions_data()
    {
        QTest::addColumn<bool>("tracked");
        QTest::addColumn<bool>("depreciable");
        QTest::addColumn<bool>("boxShown");
        QTest::addColumn<bool>("rateShown");
        // The box follows tracking alone, while the rate needs both options. This is why the third
        // row hides both although the item is depreciable.
        QTest::newRow("tracked, depreciable") << true << true << true << true;
        QTest::newRow("tracked only") << true << false << true << false;
        QTest::newRow("depreciable, not tracked") << false << true << false << false;
        QTest::newRow("neither") << false << false << false << false;
    }
    void theDepreciationControlsFollowTheOptions()
    {
        QFETCH(bool, tracked);
        QFETCH(bool, depreciable);
        QFETCH(bool, boxShown);
        QFETCH(bool, rateShown);
        EditorInventory inventory;
        auto item = inventory.store.item("I1", "Ring");
        item->trackValues = tracked;
        item->isDepreciable = depreciable;
        item->depreciationRate = 0.125; // shown as percent
        FilledEditor editor(item);
        QCOMPARE(shown(editor, "depreciableCtl"), boxShown);
        QCOMPARE(shown(editor, "depLabel"), rateShown);
        QCOMPARE(shown(editor, "percentCtl"), rateShown);
        // Checked in all four rows: the rate is filled in even while its field is hidden, so
        // showing the field later needs no refill.
        QCOMPARE(field(editor, "percentCtl")->text(), QString("12.5"));
        QCOMPARE(editor.isDepreciable(), depreciable);
        QCOMPARE(editor.percentDepreciation(), 12.5);

        // Switching tracking on shows the box; the box decides the rate.
        auto* track = control<QCheckBox>(editor, "trackValues");
        auto* box = control<QCheckBox>(editor, "depreciableCtl");
        // Setting the state in code emits toggled but not clicked, so the test calls the editor's
        // handler itself after each change.
        track->setChecked(true);
        editor.trackValuesChanged();
        QVERIFY(shown(editor, "depreciableCtl"));
        QCOMPARE(shown(editor, "percentCtl"), box->isChecked());
        // Turns the box the other way, so the rows together cover both switching the rate on and
        // switching it off.
        box->setChecked(!box->isChecked());
        editor.depreciableChange();
        QCOMPARE(editor.isDepreciable(), box->isChecked());
        QCOMPARE(shown(editor, "percentCtl"), box->isChecked());
        track->setChecked(false);
        editor.trackValuesChanged();
        QVERIFY(!shown(editor, "depreciableCtl"));
        QVERIFY(!shown(editor, "percentCtl"));
        // Turning tracking off only hides the controls. The choice in the box is kept and comes
        // back when tracking is turned on again.
        QCOMPARE(editor.isDepreciable(), box->isChecked());
    }

    void theStoredShareShowsAsAPercent_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<double>("share");
        QTest::addColumn<QString>("shown");
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        // In binary, 0.07 times 100 gives 7.000000000000001, so the percentage has to be rounded
        // before it is shown.
        QTest::newRow("without binary noise") << english << 0.07 << "7";
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << 0.125 << "12,5";
        // A stored zero is a value and shows as "0", while a rate that the item does not have
        // leaves the field empty.
        QTest::newRow("none") << english << 0.0 << "0";
    }
    void theStoredShareShowsAsAPercent()
    {
        QFETCH(QLocale, locale);
        QFETCH(double, share);
        // This local name hides the helper function shown() for the rest of the test.
        QFETCH(QString, shown);
        LocaleScope scope(locale);
        EditorInventory inventory;
        auto item = inventory.store.item("I1", "Ring");
        item->depreciationRate = share;
        FilledEditor editor(item);
        QCOMPARE(field(editor, "percentCtl")->text(), shown);

        // Saved untouched, the share stays exactly as stored.
        save(editor);
        QCOMPARE(item->depreciationRate, share);
    }

    // Red that can be read on the editor's own background in either look.
    void anArchivedItemsTitleAndNameAreRed_data()
    {
        QTest::addColumn<QColor>("window");
        QTest::newRow("light") << QColor(0xef, 0xef, 0xef);
        QTest::newRow("dark") << QColor(0x32, 0x32, 0x32);
    }
    void anArchivedItemsTitleAndNameAreRed()
    {
        QFETCH(QColor, window);
        EditorInventory inventory;
        // The palette belongs to the whole application, so it is kept here and put back before the
        // first check. A failed check returns at once and would otherwise leave the colours to the
        // tests that follow.
        const QPalette before = QApplication::palette();
        QApplication::setPalette(QPalette(window));
        auto item = inventory.store.item("I1", "Ring");
        item->archived = true;
        item->flagged = true;
        FilledEditor editor(item);
        editor.resize(editor.sizeHint());
        // The background is read from a painted pixel near the corner, where no control lies. The
        // contrast is then measured against what the user sees and not against a palette entry.
        // The grab works without showing the editor.
        const QColor background = editor.grab().toImage().pixelColor(1, 1);
        QApplication::setPalette(before);
        QVERIFY(control<QCheckBox>(editor, "flagCtl")->isChecked());
        auto* title = control<QLabel>(editor, "titleLabel");
        auto* name = control<QLabel>(editor, "nameLabel");
        for (const QLabel* label : {title, name}) {
            const QColor red = label->palette().color(QPalette::WindowText);
            // The red part must be more than twice the larger of the other two, so a pale or
            // brownish tone chosen for its contrast alone would not pass.
            QVERIFY2(red.red() > 2 * std::max(red.green(), red.blue()), qPrintable(red.name()));
            const double contrast = Contrast::ratio(red, background);
            QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
        }
        control<QCheckBox>(editor, "archivedCtl")->setChecked(false);
        editor.archiveChanged();
        // When the item is no longer archived, the title returns to the editor's current text
        // colour and not to a fixed black, which would be unreadable in the dark look.
        QCOMPARE(title->palette().color(QPalette::WindowText),
                 editor.palette().color(QPalette::WindowText));
    }

    // Almost white in the light look; in the dark one the window's colour, with light texts and
    // dark fields, so that nothing stays a light patch with light labels on it.
    void theFormFollowsTheLightOrDarkLook_data()
    {
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << QColor(0xef, 0xef, 0xef) << QColor(0xFE, 0xFE, 0xFE) << false;
        QTest::newRow("dark") << QColor(0x32, 0x32, 0x32) << QColor(0x32, 0x32, 0x32) << true;
    }
    void theFormFollowsTheLightOrDarkLook()
    {
        QFETCH(QColor, window);
        QFETCH(QColor, background);
        QFETCH(bool, dark);
        EditorInventory inventory;
        const QPalette before = QApplication::palette();
        QApplication::setPalette(QPalette(window));
        FilledEditor editor;
        editor.resize(editor.sizeHint());
        // Painted before the palette is put back, since the picture has to show the look under
        // test.
        const QImage picture = editor.grab().toImage();
        QApplication::setPalette(before);
        QCOMPARE(picture.pixelColor(1, 1), background);
        // Lightness runs from 0 to 255. The dark window colour has 50 and the light background
        // 254, so the limit lies well between them.
        const auto isLight = [](const QColor& colour) { return colour.lightness() > 150; };
        // These colours are read after the application's palette is back to normal, so the look
        // has to stay with the editor that was built in it. Light text is expected exactly when
        // the look is dark.
        QCOMPARE(isLight(editor.palette().color(QPalette::WindowText)), dark);
        QCOMPARE(
            isLight(control<QLabel>(editor, "nameLabel")->palette().color(QPalette::WindowText)),
            dark);
        for (const char* name : {"categoryNameCtl", "serialNumber"}) {
            auto* entry = control<QNTextField>(editor, name);
            // The field has a background colour of its own besides its palette, so both are
            // checked: one without the other could put light text on a light field.
            QVERIFY2(isLight(entry->qnBackgroundColor()) != dark, name);
            QVERIFY2(isLight(entry->palette().color(QPalette::Text)) == dark, name);
        }
    }

    void thePictureIsTheMainDocumentsThumbnail_data()
    {
        QTest::addColumn<QString>("primary");
        QTest::addColumn<bool>("picture");
        QTest::newRow("main document") << "D2" << true;
        // D1 comes first but has no thumbnail, so the search goes on to D2.
        QTest::newRow("first with a thumbnail") << QString() << true;
        // A main document that is named is final: without a thumbnail of its own, or if it no
        // longer exists, no other document's picture takes its place.
        QTest::newRow("main document without thumbnail") << "D1" << false;
        QTest::newRow("main document gone") << "GONE" << false;
    }
    void thePictureIsTheMainDocumentsThumbnail()
    {
        QFETCH(QString, primary);
        QFETCH(bool, picture);
        EditorInventory inventory;
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        // The file has to be on disk under the name given to D2 below before the editor is filled,
        // because the picture is loaded from there.
        QVERIFY(image.save(StoreFixture::filePath("D2_t.jpg")));
        auto item = inventory.store.item("I1", "Ring");
        if (!primary.isNull())
            item->PrimaryDocumentID = primary;
        inventory.store.document("D1", "I1", "D1.pdf");
        inventory.store.document("D2", "I1", "D2.jpg", "D2_t.jpg");
        FilledEditor editor(item);
        auto* well = control<QLabel>(editor, "thumbnailViewCtl");
        QCOMPARE(!well->pixmap().isNull(), picture);
        // A picture, not a frame that looks like a place to drop one: none without a picture.
        QCOMPARE(well->isVisibleTo(&editor), picture);
        QCOMPARE(well->frameShape(), QFrame::NoFrame);
    }

    void thePurchaseCalendarShowsTodayAndChoosingADayClosesIt()
    {
        EditorInventory inventory;
        FakeClock clock(kNow);
        auto item = inventory.store.item("I1", "Ring");
        item->createTS = QDateTime(QDate(2020, 1, 2), QTime(8, 0), Qt::LocalTime);
        // The editor sits in an open popover here, because the test also checks that closing the
        // calendar leaves the editor's own popover open.
        EditorPopover editing(item);
        EditAssetCategoryViewController& editor = *editing.editor;
        // The calendar is made at the first click, so there is nothing to return before it.
        QVERIFY(!editor.calendarPopover());

        editor.datButtonClick();
        Popover* popover = editor.calendarPopover();
        QVERIFY(popover && popover->isShown());
        QCOMPARE(popover->behavior(), Popover::Transient);
        MonthCalendarView* calendar = editor.calendarView();
        // Without a purchase date the calendar starts on the day of the fake clock.
        QCOMPARE(calendar->selectedDate(), kNow.date());
        QCOMPARE(calendar->selectionColor(), QColor(0xfe, 0xa7, 0x1d, 0xc0));
        QCOMPARE(calendar->todayColor(), QColor(0xb4, 0xf0, 0xfd, 0x50));

        // Stands in for the user's click on a day, and reaches the editor through the calendar's
        // own signal.
        emit calendar->clicked(QDate(2023, 7, 14));
        QTRY_VERIFY(!popover->isVisible());
        // The calendar supplies a day only. The item had no purchase date, so the time of day
        // comes from the clock, here 9:15.
        QCOMPARE(editor.purchaseTSB(), QDateTime(QDate(2023, 7, 14), kNow.time(), Qt::LocalTime));
        QCOMPARE(field(editor, "purchaseDateCtl")->text(), QString("7/14/2023"));
        QCOMPARE(editor.createTSB(), *item->createTS);
        QVERIFY(editing.popover->isShown());

        // The same calendar opens again, on the chosen day.
        editor.datButtonClick();
        // The calendar is kept and reused, so the second opening must set the selected day anew:
        // it now shows 14 July 2023 and not today.
        QCOMPARE(editor.calendarView(), calendar);
        QCOMPARE(calendar->selectedDate(), QDate(2023, 7, 14));
        popover->close();
    }

    void eachDateFieldGetsItsOwnCalendarPopoverOnce()
    {
        EditorInventory inventory;
        EditorPopover editing(inventory.store.item("I1", "Ring"));
        EditAssetCategoryViewController& editor = *editing.editor;
        // The field passed in decides which of the two popovers is made. Making one does not open
        // it.
        Popover* purchase = editor.createCalendarPopover(field(editor, "purchaseDateCtl"));
        QVERIFY(purchase && !purchase->isShown());
        QCOMPARE(editor.calendarPopover(), purchase);
        QCOMPARE(purchase->contentWidget(), editor.calendarView());
        QCOMPARE(editor.calendarView()->selectionColor(), QColor(0xfe, 0xa7, 0x1d, 0xc0));
        // Making the purchase popover must not bring the other one into being.
        QVERIFY(!editor.calendarPopoverCreate());
        // A second call for the same field returns the existing popover, so pointers held by
        // callers stay valid and no duplicate appears.
        QCOMPARE(editor.createCalendarPopover(field(editor, "purchaseDateCtl")), purchase);

        Popover* creation = editor.createCalendarPopover(field(editor, "createDateCtl"));
        QVERIFY(creation && creation != purchase);
        QCOMPARE(editor.calendarPopoverCreate(), creation);
        QCOMPARE(creation->contentWidget(), editor.calendarViewCreate());

        // The date button shows the popover already made.
        editor.datButtonClick();
        QCOMPARE(editor.calendarPopover(), purchase);
        QVERIFY(purchase->isShown());
        purchase->close();
    }

    void theCreationCalendarSetsOnlyTheCreationDate()
    {
        EditorInventory inventory;
        auto item = inventory.store.item("I1", "Ring");
        item->createTS = QDateTime(QDate(2020, 1, 2), QTime(8, 0), Qt::LocalTime);
        EditorPopover editing(item);
        EditAssetCategoryViewController& editor = *editing.editor;
        // A date typed and not yet left counts when the calendar opens.
        field(editor, "createDateCtl")->setText("2/3/2021");
        editor.createButtonClick();
        // The typed 2/3/2021 has replaced the record's 2020 date although the field was not left,
        // so the text is read when the button is clicked.
        QCOMPARE(editor.calendarViewCreate()->selectedDate(), QDate(2021, 2, 3));
        // The calendar that is passed in decides which date is set. With this one the creation
        // date stays on 3 February, and the purchase date is still unset at the end.
        editor.didSelectDate(QDate(2021, 2, 9), editor.calendarView());
        QCOMPARE(editor.createTSB().date(), QDate(2021, 2, 3));
        editor.didSelectDate(QDate(2021, 2, 9), editor.calendarViewCreate());
        // Only the day changes: 8:00 still comes from the record's creation date. A purchase date
        // chosen for the first time has no such time to keep.
        QCOMPARE(editor.createTSB(), QDateTime(QDate(2021, 2, 9), QTime(8, 0), Qt::LocalTime));
        QVERIFY(!editor.purchaseTSB());
        QTRY_VERIFY(!editor.calendarPopoverCreate()->isVisible());
    }

    void moneyIsShownWithAtMostTwoFractionDigits()
    {
        // The third decimal is rounded and not cut off, so 1234.567 gives 57 cents.
        QCOMPARE(RecordEditor::toCurrencyString(1234.567, std::nullopt), QString("$1,234.57"));
        QCOMPARE(RecordEditor::toCurrencyString(-5, std::nullopt), QString("($5.00)"));
        // A pattern passed in replaces the default with its parentheses, and the minus sign then
        // stands before the currency sign.
        QCOMPARE(RecordEditor::toCurrencyString(-5, QString("-¤00.0")), QString("-$5.00"));
        // Tabs and line breaks are removed from both ends, as well as spaces.
        QCOMPARE(EditAssetCategoryViewController::trimWhitespace(" \t Lamp \n"), QString("Lamp"));
    }
};

QTEST_MAIN(TestItemEditorForm)
#include "tst_itemeditorform.moc"
