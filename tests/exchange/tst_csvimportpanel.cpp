/*
 * Runs the CSV import panel as a user would and checks what it maps, asks, makes and reports. Rows
 * reach a panel either directly through setImportedArray or from a written or stored file that a
 * scripted file dialog hands over; the import is then started and its end is awaited through a
 * notification or the panel's own state. Results are read back from the shared QNData, from the
 * recorded dialogs and from the files in the inventory's folder. That store, the default locale,
 * the translators and the notification centre are process-wide, so the tests set them through
 * local objects whose destructors end the change. Answers for dialogs have to be queued before the
 * click that opens them.
 */
#include "EnglishHome.h"
#include "support/Fixture.h"
#include "support/FolderSnapshot.h"
#include "support/StoreFixture.h"
#include "support/TableTranslator.h"
#include "support/WriteSeam.h"
#include "support/ui/GermanTranslation.h"
#include "support/ui/ScriptedDialogs.h"

#include "exchange/CSVCellView.h"
#include "exchange/CSVImportPanelVC.h"
#include "exchange/CsvLeftOutLines.h"
#include "exchange/core/CsvFieldNames.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/ChromeTableView.h"
#include "ui/common/GenericSelectionVC.h"
#include "ui/common/Popover.h"
#include "ui/common/ProgressHud.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// An editor that holds typing the user has not saved.
class TypedEditor : public QWidget, public PopoverContent {
public:
    // Refusing to close keeps the popover on screen when something asks it to go, and the reported
    // unsaved changes are what make the replace put its question. The test needs both: the
    // question has to come up, and the editor has to be still open after the answer.
    bool popoverShouldClose(Popover*) override { return false; }
    bool hasUnsavedChanges() const override { return true; }
};

using Lines = QList<QStringList>;

// How many times a notification was posted.
struct Posts {
    // The count already holds zero when the observer is registered, because members are
    // initialised before the constructor body runs. The callback captures this, so the object must
    // stay where it was built; its QObject member rules out copying and moving it.
    explicit Posts(const QString& name)
    {
        NotificationCenter::defaultCenter()->observe(name, &context,
                                                     [this](const auto&) { ++count; });
    }
    // Passed to the notification centre as the context object of the observer, which is why the
    // struct has a QObject at all. It lives exactly as long as the counter that the callback
    // writes to.
    QObject context;
    int count = 0;
};

// Writes the bytes as they are given and returns the full path. The file is opened without the
// text flag, so CR LF, UTF-8 bytes and NUL characters arrive on disk unchanged on each platform.
// The file is flushed and closed when the local QFile goes out of scope, before the caller can use
// the path.
QString writeCsv(const QString& folder, const QString& name, const QByteArray& text)
{
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    // A file that could not be written whole ends the test program at once, because a test that
    // went on with a short file would fail later for a reason that has nothing to do with the
    // panel.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Gives the targets a fresh panel proposes for one title line without data rows. Custom labels
// have to be set in the model before the call, since the panel is built and filled here.
QStringList mapped(const QStringList& titles)
{
    CSVImportPanelVC panel;
    panel.setImportedArray({titles});
    return panel.mappedArray();
}

// Sets the user's locale for one test and puts the one before back.
class LocaleGuard {
public:
    // The previous locale is already stored when this body runs: a default-constructed QLocale
    // takes the current default, and the member is initialised first. Setting the new default in
    // the initialiser list ahead of the member would lose the old one.
    explicit LocaleGuard(const QString& name) { QLocale::setDefault(QLocale(name)); }
    ~LocaleGuard() { QLocale::setDefault(m_before); }

private:
    QLocale m_before;
};

// One item with every field the CSV file carries, and the records it names.
void fillEveryField(StoreFixture& store)
{
    // The related records come first, under the short ids that the item refers to further down.
    // Names with commas, an umlaut and a line break are mixed in on purpose, as they need quoting
    // or an encoding to survive in a CSV file.
    store.add(&QNP_Model::locationsArray, QStringLiteral("L"), QStringLiteral("Home, main"));
    store.add(&QNP_Model::rooms, QStringLiteral("R"), QStringLiteral("Küche"));
    store.add(&QNP_Model::collections, QStringLiteral("C"), QStringLiteral("Lights"));
    store.add(&QNP_Model::contacts, QStringLiteral("P"), QStringLiteral("Ann"));
    store.add(&QNP_Model::tags, QStringLiteral("T1"), QStringLiteral("red"));
    store.add(&QNP_Model::tags, QStringLiteral("T2"), QStringLiteral("blue, dark"));
    SB_InventoryItem& item = *store.item(QStringLiteral("A"), QStringLiteral("Lamp, tall"));
    item.desc = QStringLiteral("Tall, bright");
    item.serialNumber = QStringLiteral("SN-1,2");
    item.quantity = 3;
    item.yearBuilt = 1998;
    item.make = QStringLiteral("Make\nco");
    item.model = QStringLiteral("M1");
    item.condition = QStringLiteral("Good");
    item.warrantyIssuer = QStringLiteral("Issuer, Ltd");
    item.warrantyContract = QStringLiteral("W-7");
    item.warrantyTerm = 24;
    item.purchasedFrom = QStringLiteral("Shop, Inc.");
    // The time of day is there to show that it plays no part: the comparison in fieldsOf takes the
    // date alone, so 18:30 may be lost on the way through the file.
    item.purchaseTS = QDateTime(QDate(2024, 3, 15), QTime(18, 30), Qt::LocalTime);
    item.purchasePrice = 1234.56;
    item.replacementCost = -2000.05;
    item.propertyAddress = QStringLiteral("1 Main St, Town");
    item.managerInfo = QStringLiteral("Bob");
    // An area is text, not a number, so its comma has to come back as typed. If it were read as an
    // amount, "1,200" would return as 1200 or 1.2.
    item.floorArea = QStringLiteral("1,200");
    item.lotArea = QStringLiteral("400");
    item.notes = QStringLiteral("Note €");
    item.customA = 1234.5;
    // With three digits after the mark this value is the hard one for a round trip: 1.234 is also
    // how German writes one thousand two hundred and thirty-four. If the import took the point for
    // a group mark, the field would come back as 1234.
    item.customB = 1.234;
    item.customC = QStringLiteral("c, text");
    item.customD = QStringLiteral("d");
    item.customE = QStringLiteral("e");
    item.customF = QStringLiteral("f");
    item.customG = QStringLiteral("g");
    item.locationID = QStringLiteral("L");
    item.roomID = QStringLiteral("R");
    item.collectionID = QStringLiteral("C");
    item.heirID = QStringLiteral("P");
    item.tags = makeIdList({"T1", "T2"});
}

// What the CSV file carries of an item, records by name.
QStringList fieldsOf(const SB_InventoryItem& item)
{
    // Looks the related records up in the shared store, so the item must belong to the inventory
    // that is open at the time of the call. The strings returned no longer depend on that store
    // and can be compared after it is gone.
    QNData* store = QNData::shared();
    const auto text = [](const std::optional<QString>& value) {
        return value.value_or(QStringLiteral("<none>"));
    };
    // Seventeen significant digits tell any two different doubles apart, so a change in the last
    // bit fails the comparison. The text is less pretty than the value typed, which does not
    // matter here because both sides pass through the same function.
    const auto number = [](const std::optional<double>& value) {
        return value ? QString::number(*value, 'g', 17) : QStringLiteral("<none>");
    };
    const auto name = [&text](const auto& record) {
        return record ? text(record->name) : QStringLiteral("<none>");
    };
    QStringList tags;
    // Dereferences the item's id list without a check, so the item must have one. The order of the
    // tags counts as well: the same tags in another order give a different string.
    for (const QString& id : *item.tags)
        tags << name(store->getTagFromID(id));
    // The position in this list is what identifies a field when a comparison fails, because
    // QCOMPARE reports the index of the first difference. A new field has to be set in
    // fillEveryField too, or it would compare as unset on both sides and prove nothing.
    return {text(item.Name),
            text(item.desc),
            text(item.serialNumber),
            number(item.quantity),
            number(item.yearBuilt),
            text(item.make),
            text(item.model),
            text(item.condition),
            text(item.warrantyIssuer),
            text(item.warrantyContract),
            number(item.warrantyTerm),
            text(item.purchasedFrom),
            item.purchaseTS ? item.purchaseTS->date().toString(Qt::ISODate)
                            : QStringLiteral("<none>"),
            number(item.purchasePrice),
            number(item.replacementCost),
            text(item.propertyAddress),
            text(item.managerInfo),
            text(item.floorArea),
            text(item.lotArea),
            text(item.notes),
            number(item.customA),
            number(item.customB),
            text(item.customC),
            text(item.customD),
            text(item.customE),
            text(item.customF),
            text(item.customG),
            name(store->getLocationFromID(item.locationID)),
            name(store->getRoomFromID(item.roomID)),
            name(store->getCollectionFromID(item.collectionID)),
            name(store->getHeirFromID(item.heirID)),
            tags.join(u'|')};
}

// What the fixtures' columns carry of an item: name, description, notes, quantity, price,
// replacement cost, purchase date, room, location and tags, records by name.
QString summaryOf(const SB_InventoryItem& item)
{
    // Makes one line of ten parts with nine bars between them, which the expected rows spell out
    // by hand. In "Sofa||||1234|1500||||" the parts after the name are an empty description, note
    // and quantity, then the price 1234, the replacement cost 1500 and four empty parts. Unlike
    // fieldsOf, it shows unset and empty values alike.
    QNData* store = QNData::shared();
    // Fifteen digits give the short form a person would write: 1234.56 prints as "1234.56",
    // whereas seventeen digits would print 1234.5599999999999 and make the expected rows
    // unreadable.
    const auto number = [](const std::optional<double>& value) {
        return value ? QString::number(*value, 'g', 15) : QString();
    };
    const auto name = [](const auto& record) {
        return record ? record->name.value_or(QString()) : QString();
    };
    QStringList tags;
    // Tags are joined with a bare comma, so a tag that holds a comma itself stays recognisable by
    // the space after it: "rot,blue, dark" is the tag "rot" followed by the tag "blue, dark".
    for (const QString& id : *item.tags)
        tags << name(store->getTagFromID(id));
    return QStringList{item.Name.value_or(QString()),
                       item.desc.value_or(QString()),
                       item.notes.value_or(QString()),
                       number(item.quantity),
                       number(item.purchasePrice),
                       number(item.replacementCost),
                       item.purchaseTS ? item.purchaseTS->date().toString(Qt::ISODate) : QString(),
                       name(store->getRoomFromID(item.roomID)),
                       name(store->getLocationFromID(item.locationID)),
                       tags.join(u',')}
        .join(u'|');
}

// Lists the names in the order the store holds them, archived items included, so a comparison also
// shows that imported items are appended after the old ones. The const view keeps the loop from
// detaching the shared Qt container.
QStringList itemNames()
{
    QStringList names;
    for (const auto& item : std::as_const(*QNData::shared()->appData()->assetscat))
        names << item->Name.value_or(QString());
    return names;
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// the slot of the same name without that ending, which is then run once per row and reads the
// columns by name with QFETCH.
class TestCsvImportPanel : public QObject {
    Q_OBJECT

    QNData::CsvValuesLeftOut m_leftOut; // the columns theCountsAreWorded words

private slots:
    // Runs once before the tests. Test mode moves the standard data and settings locations away
    // from those of the person running the tests, and popovers without animation appear and go
    // without a wait for the effect.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        Popover::setAnimationDuration(0);
    }

    void anExportedFileMapsItsOwnColumns()
    {
        EnglishHome home;
        StoreFixture store;
        // The label has to be set before the export, which uses it as the title of that custom
        // field's column. The other custom fields stay without a label and so take the other path
        // through the loop below.
        store.model().customA = QStringLiteral("Width");
        store.item(QStringLiteral("1"), QStringLiteral("Lamp"));
        const QString path = StoreFixture::filePath(QStringLiteral("export.csv"));
        QString error;
        QVERIFY(QNData::shared()->exportToCSV(path, &error));
        Lines lines;
        // A null string means success here; otherwise the returned text is the reason for the
        // failure. The lines include the title line as their first one.
        QVERIFY(QNData::importCSVFromFilePath(path, &lines).isNull());

        CSVImportPanelVC panel;
        panel.setImportedArray(lines);
        const QStringList titles = lines.first();
        QCOMPARE(panel.inputColumns(), titles);
        QCOMPARE(panel.mainTableView()->model()->rowCount(), titles.size());
        const QStringList& fields = QNData::shared()->sbColumns;
        for (qsizetype i = 0; i < titles.size(); ++i) {
            const QString& title = titles.at(i);
            // A title that is a field of its own or the custom label has to map to itself. What
            // remains are the unlabelled custom fields, whose target is the title without its
            // underscore.
            const bool own = fields.contains(title) || title == QStringLiteral("Width");
            // An unlabelled custom field's "Custom_B" feeds "CustomB".
            QCOMPARE(panel.mappedArray().at(i), own ? title : QString(title).remove(u'_'));
        }
        // The loop above checks just the columns that the export wrote, so a column missing from
        // the file would go unnoticed there. These names make sure that the main kinds of column
        // were written and mapped.
        for (const char* title : {"SB_Name", "Location", "Room", "Collection", "Heir", "Tag1",
                                  "Tag10", "Width", "CustomB", "CustomG"})
            QVERIFY2(panel.mappedArray().contains(QLatin1String(title)), title);
        // The table takes its text from the model's role and the import takes its targets from the
        // array; the two have to agree or the user would see one mapping and get another.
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
        // Spaces around a title are ignored but its case is not: " Notes " maps and "notes" does
        // not. An empty target stands for a column that is left without a field.
        QTest::newRow("trimmed, case kept") << QStringList{" Notes ", "notes", "Unknown"}
                                            << QString() << QStringList{"Notes", "", ""};
        // The place of a column in the file must not change what it maps to, so these rows put the
        // location ahead of the name column.
        QTest::newRow("location before the name") << QStringList{"Location", "SB_Name"} << QString()
                                                  << QStringList{"Location", "SB_Name"};
        // The custom field is labelled with the title of a built-in field. A target is identified
        // by its text, so both meanings give "Location" here; what the row pins down is that
        // neither the clash nor a repeated title takes the mapping away from a column.
        QTest::newRow("location before the name, custom label")
            << QStringList{"Location", "SB_Name", "Location"} << QStringLiteral("Location")
            << QStringList{"Location", "SB_Name", "Location"};
        QTest::newRow("custom label before the name")
            << QStringList{"Location", "Room"} << QStringLiteral("Location")
            << QStringList{"Location", "Room"};
        // A labelled field goes by its label, an unlabelled one by the title the export gives it.
        // "CustomA" is a target but not a title, so a column headed that way stays unmapped.
        QTest::newRow("custom labels map")
            << QStringList{"Width", "Custom_A", "CustomA"} << QStringLiteral("Width")
            << QStringList{"Width", "CustomA", ""};
        // A file exported before the field got its label still has "Custom_C" as its title, and
        // that must lead to the field under its present name, "Width". A letter past the last
        // custom field and a title in lower case lead nowhere.
        QTest::newRow("the export's title of a field now labelled")
            << QStringList{"Custom_C", "Custom_H", "custom_c"} << QStringLiteral("Width")
            << QStringList{"Width", "", ""};
    }

    void titlesMapThroughTheAliases()
    {
        QFETCH(QStringList, titles);
        QFETCH(QString, customLabel);
        QFETCH(QStringList, targets);
        TempInventory home;
        StoreFixture store;
        // The rows without a label carry a null string, which leaves the model's label untouched.
        // An empty label would be a different case, so the test asks for null and not for empty.
        if (!customLabel.isNull())
            store.model().customC = customLabel;
        QCOMPARE(mapped(titles), targets);
    }

    // A column headed as a screen of the program names a field, in English or in German, with
    // its colon or without, maps to that field. The names come from the translation the build
    // compiles, so that a name changed there and not here shows.
    void theProgramsOwnNamesMapByThemselves_data()
    {
        // The context is the translation context under which the name is looked up, so a row has
        // to name the screen's context exactly; with a wrong one the lookup would find no German
        // text.
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("target");
        // The row's title is made of context and name because many names occur on more than one
        // screen, and a failure has to say which of them it was.
        const auto row = [](const char* context, const char* name, const char* target) {
            QTest::addRow("%s: %s", context, name)
                << QString::fromLatin1(context) << QString::fromLatin1(name)
                << QString::fromLatin1(target);
        };
        const std::pair<const char*, const char*> form[] = {
            {"Name:", "SB_Name"},
            {"Description:", "Description"},
            {"Quantity:", "Quantity"},
            {"Serial number:", "Serial number"},
            {"Year made:", "Year built"},
            {"Condition:", "Condition"},
            {"Make:", "Make"},
            {"Model:", "Model"},
            {"Purchase date:", "Purchase date"},
            {"Purchased from:", "Purchased from"},
            {"Purchase price:", "Price"},
            {"Replacement cost:", "Replacement cost"},
            {"Room:", "Room"},
            {"Collection:", "Collection"},
            {"Location:", "Location"},
            {"Heir:", "Heir"},
            {"Address:", "Property address"},
            {"Property manager:", "Property manager"},
            {"Floor area:", "Floor area"},
            {"Lot area:", "Lot area"}};
        // These labels appear word for word on both screens, but each context has its own
        // translation, and the German wording of the two may differ. That is why one list gives
        // two rows per name.
        for (const auto& [name, target] : form) {
            row("ItemDetailForm", name, target);
            row("EditAssetCategoryViewController", name, target);
        }
        row("ItemDetailForm", "Warranty issuer:", "Warranty issuer");
        row("ItemDetailForm", "Warranty term:", "Warranty term");
        row("ItemDetailForm", "Warranty contract:", "Warranty contract");
        row("ItemDetailForm", "Notes:", "Notes");
        row("EditAssetCategoryViewController", "Issuer:", "Warranty issuer");
        row("EditAssetCategoryViewController", "Contract:", "Warranty contract");
        row("EditAssetCategoryViewController", "Term (months):", "Warranty term");
        row("EditAssetCategoryViewController", "Notes", "Notes");
        row("PrefItems_SBVC", "Purchase Price", "Price");
        row("PrefItems_SBVC", "Replacement Cost", "Replacement cost");
        // The field list of the import itself.
        for (const QString& title : QNData::shared()->sbColumns) {
            const QString shown = CsvFieldNames::displayName(title);
            if (!title.startsWith(QStringLiteral("Tag")))
                QTest::addRow("CsvFieldNames: %s", qPrintable(shown))
                    << "CsvFieldNames" << shown << title;
        }
        // "Tag" and "Custom" are not targets a column can have. The test body recognises them and
        // puts a number or letter in for %1, with the target that belongs to it.
        row("CsvFieldNames", "Tag %1", "Tag");
        row("CsvFieldNames", "Custom field %1", "Custom");
    }
    void theProgramsOwnNamesMapByThemselves()
    {
        QFETCH(QString, context);
        QFETCH(QString, name);
        QFETCH(QString, target);
        TempInventory home;
        StoreFixture store;
        // Field B gets a label and field A does not, so the row for numbered custom fields covers
        // both kinds of target.
        store.model().customB = QStringLiteral("Colour");
        // Has to be installed before the lookup and before the panel is filled, since the German
        // name is taken from it here and the panel has to recognise the same name. It stays in
        // force to the end of this row.
        const GermanTranslation installed;
        QVERIFY(installed.installed());
        const QString german =
            QCoreApplication::translate(context.toUtf8().constData(), name.toUtf8().constData());
        // Only the name is the same word in German.
        QVERIFY2(german != name || name.startsWith(QStringLiteral("Name")), qPrintable(german));
        // A numbered name stands for each number: every tag, custom fields A and B.
        const auto numbered = [](const QString& text, const QString& number) {
            return QString(text).replace(QStringLiteral("%1"), number);
        };
        QStringList titles;
        QStringList targets;
        // An ordinary name gets a list with one null string, so that the loop below runs once;
        // having no %1, the name is left as it is. Tags are tested at both ends, with one digit
        // and with two, which would show a number being cut off.
        const QStringList numbers = target == u"Tag"      ? QStringList{"1", "10"}
                                    : target == u"Custom" ? QStringList{"A", "B"}
                                                          : QStringList{QString()};
        for (const QString& number : numbers) {
            // The expected target follows the kind of row: tag 10 gives "Tag10", custom field A
            // gives "CustomA", and custom field B gives its label "Colour", because a labelled
            // field is identified by the label.
            const QString wanted =
                target == u"Tag" ? QStringLiteral("Tag") + number
                : target == u"Custom"
                    ? (number == u"B" ? QStringLiteral("Colour") : QStringLiteral("CustomA"))
                    : target;
            // Each number adds four titles: English and German, each with and without its colon.
            // "Room:" thus yields "Room:", "Room" and the two German forms, all expected to map to
            // "Room". A name without a colon goes in twice the same, which is harmless since
            // several columns may have one target.
            for (const QString& shown : {numbered(name, number), numbered(german, number)}) {
                const QString bare = shown.endsWith(u':') ? shown.chopped(1) : shown;
                titles << shown << bare;
                targets << wanted << wanted;
            }
        }
        // After a name column, as a spreadsheet would have it.
        QCOMPARE(mapped(QStringList{"SB_Name"} + titles).mid(1), targets);
    }

    void theFieldListOffersTheFieldsThenTheCustomFields()
    {
        TempInventory home;
        StoreFixture store;
        store.model().customB = QStringLiteral("Colour");
        const GenericSelectionRecordList records = CSVImportPanelVC::prepareSBColumnList();
        QStringList ids;
        // The name is what the user reads and the ID is what a column is mapped to. The ids must
        // match the targets letter for letter; of the names this test just asks that none is
        // empty.
        for (const auto& record : records) {
            QVERIFY(!record->name.isEmpty());
            ids << record->ID;
        }
        // The fixed size makes a new or removed field show up here. The order matters as well: the
        // built-in titles come first, so a field's index in sbColumns is also its row in the
        // picker.
        QCOMPARE(QNData::shared()->sbColumns.size(), 35);
        QCOMPARE(ids.mid(0, 35), QNData::shared()->sbColumns);
        // In the list too, a labelled custom field is identified by its label, while the others
        // keep their inner ids.
        QCOMPARE(ids.mid(35), (QStringList{"CustomA", "Colour", "CustomC", "CustomD", "CustomE",
                                           "CustomF", "CustomG"}));
    }

    // The list names each field in the user's language and maps it by its title; a custom
    // field's label is the user's and stays as typed.
    void theFieldListNamesTheFieldsInTheUsersLanguage_data()
    {
        QTest::addColumn<bool>("german");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("English") << false << QStringList{"Name",   "Serial number",  "Tag 3",
                                                         "Tag 10", "Custom field A", "Colour"};
        QTest::newRow("German") << true
                                << QStringList{"Name",          "Seriennummer",   "Schlagwort 3",
                                               "Schlagwort 10", "Eigenes Feld A", "Colour"};
    }
    void theFieldListNamesTheFieldsInTheUsersLanguage()
    {
        QFETCH(bool, german);
        QFETCH(QStringList, names);
        TempInventory home;
        StoreFixture store;
        store.model().customB = QStringLiteral("Colour");
        // The last entry is a trap. It offers a German word for "Colour", so a list that sent the
        // user's own label through the translation would show "Farbe" and fail. The entries with
        // %1 show that the number is put in after the translation.
        TableTranslator translation({{{"CsvFieldNames", "Serial number"}, "Seriennummer"},
                                     {{"CsvFieldNames", "Tag %1"}, "Schlagwort %1"},
                                     {{"CsvFieldNames", "Custom field %1"}, "Eigenes Feld %1"},
                                     {{"CsvFieldNames", "Colour"}, "Farbe"}});
        // The translator is a local object, and a QTranslator removes itself from the application
        // when it is destroyed, so the rows after this one start without it.
        if (german)
            QVERIFY(QCoreApplication::installTranslator(&translation));
        QHash<QString, QString> shown;
        for (const auto& record : CSVImportPanelVC::prepareSBColumnList())
            shown.insert(record->ID, record->name);
        // These ids stand in the same order as the names in the rows above. An id missing from the
        // list would give an empty name and fail too.
        const QStringList titles{"SB_Name", "Serial number", "Tag3", "Tag10", "CustomA", "Colour"};
        for (qsizetype i = 0; i < titles.size(); ++i)
            QCOMPARE(shown.value(titles.at(i)), names.at(i));
    }

    void thePickedFieldBecomesTheRowsTarget()
    {
        TempInventory home;
        StoreFixture store;
        // Picked by its German name, the field is still mapped by its title.
        TableTranslator german({{{"CsvFieldNames", "Price"}, "Kaufpreis"}});
        // Installed before the panel builds its picker, so that the list shows "Kaufpreis" where
        // the target is still "Price".
        QVERIFY(QCoreApplication::installTranslator(&german));
        CSVImportPanelVC panel;
        panel.resize(600, 600);
        panel.show();
        panel.setImportedArray({{QStringLiteral("Thing"), QStringLiteral("Worth")}});
        panel.chooseFieldForRow(1);
        // Held in a guarded pointer because the panel gets rid of the picker after the choice, and
        // the last check waits for exactly that.
        QPointer<GenericSelectionVC> picker = panel.fieldPicker();
        QVERIFY(picker);
        QTRY_VERIFY(panel.selectColumnPopover()->isVisible());
        QCOMPARE(picker->ViewTitle(), QStringLiteral("Select a field"));
        // Thirty-five built-in fields and seven custom ones.
        QCOMPARE(picker->selectionRecords().size(), 42);

        // Another picker's choice is not this panel's.
        GenericSelectionVC other;
        NotificationCenter::defaultCenter()->post(
            NotificationNames::GenericSelectSelected,
            QVariant::fromValue(GenericSelectionRecordList{
                GenericSelectionRecord::make(QStringLiteral("Notes"), QStringLiteral("Notes"))}),
            {{QStringLiteral("controller"), QVariant::fromValue<QObject*>(&other)}});
        QCOMPARE(panel.mappedArray(), (QStringList{"", ""}));

        // The title's index serves as the row to select, which holds because the list starts with
        // sbColumns in the same order.
        const int price = int(QNData::shared()->sbColumns.indexOf(QStringLiteral("Price")));
        picker->mainTableView()->selectRow(price);
        // The picker was opened for row 1, so the second column changes and the first one stays
        // without a field.
        QCOMPARE(panel.mappedArray(), (QStringList{"", "Price"}));
        QCOMPARE(panel.mainTableView()->model()->index(1, 0).data(CSVCellView::MapToRole),
                 QVariant(QStringLiteral("Price")));
        // The panel forgets its picker at once, but the widget itself is deleted later through the
        // event loop, so the second check has to wait.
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
        // With no file chosen yet the dialog starts in the user's documents folder; once a file
        // was picked, it starts in that file's folder, as the second request shows.
        QCOMPARE(dialogs.requests().first().directory,
                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        QCOMPARE(dialogs.requests().first().filter,
                 QStringLiteral("CSV files (*.csv);;All files (*)"));

        dialogs.answerPaths({second});
        panel.selectImportCSVFileBtnClick();
        QCOMPARE(dialogs.requests().last().directory, dir.path());
        QCOMPARE(panel.inputColumns(), QStringList{QStringLiteral("SB_Name")});
        QCOMPARE(panel.mainTableView()->model()->rowCount(), 1);

        dialogs.answerPaths({dir.filePath(QStringLiteral("missing.csv"))});
        panel.selectImportCSVFileBtnClick();
        // Three file dialogs and the alert make four. The alert may come after the click has
        // returned, so the count is awaited.
        QTRY_COMPARE(dialogs.requests().size(), 4);
        const Dialogs::Request& alert = dialogs.requests().last();
        QCOMPARE(alert.kind, Dialogs::Kind::Information);
        QCOMPARE(alert.text, QStringLiteral("Error opening CSV file"));
        // The fixed beginning is 19 characters long, space included, so a longer text proves that
        // a reason follows it. The reason itself depends on the system and is not compared.
        QVERIFY2(alert.informativeText.startsWith(QStringLiteral("CSV import failed: ")) &&
                     alert.informativeText.size() > 19,
                 qPrintable(alert.informativeText));
        // The label is emptied because the file it would name was not read, while the rows of the
        // file before it remain usable: the title line and one item.
        QVERIFY(panel.csvFileLabel()->text().isEmpty());
        QCOMPARE(panel.inputColumns(), QStringList{QStringLiteral("SB_Name")});
        QCOMPARE(panel.dataLines().size(), 2);

        const int asked = int(dialogs.requests().size());
        // No answer is queued, so the scripted dialog returns as if it was cancelled. Exactly one
        // more request shows that cancelling brings up no alert.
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
        // A title line without any data row gives the import nothing to make, which is the refusal
        // this test needs.
        panel.setImportedArray({{QStringLiteral("SB_Name")}});
        panel.importClick();
        QVERIFY(panel.messageLabel()->isVisible());
        QVERIFY(!panel.messageLabel()->text().isEmpty());
        // The coloured background marks a refusal. The box's own warning has no style sheet, as
        // aNewFileClearsTheLastRefusal checks, so the two can be told apart.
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
        // Without a refusal before it, the label belongs to the box alone: it comes with the tick
        // and goes with it.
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
        ScriptedDialogs dialogs;
        CSVImportPanelVC panel;
        panel.show();
        Posts imported(NotificationNames::CSVImporterImport);
        // The day and month can be swapped in this date without becoming invalid, so a wrong
        // pattern would give 2 March instead of failing. That is why the result is compared and
        // not just checked for presence.
        panel.setImportedArray({{QStringLiteral("Item"), QStringLiteral("Purchase Date")},
                                {QStringLiteral("Lamp"), QStringLiteral("03.02.2024")}});
        // Set after the rows, because filling the panel writes its own proposal into this field.
        panel.dateFormatLabel()->setText(QStringLiteral("dd.MM.yyyy"));
        panel.importClick();
        panel.importClick(); // pressed again while it runs
        // Waits for both the progress display and the running state to end, so a second import
        // started by the repeated press would have time to show itself in the counts below.
        QTRY_VERIFY_WITH_TIMEOUT(!panel.findChild<ProgressHud*>() && !panel.isImporting(), 20000);
        QCOMPARE(imported.count, 1);
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests().first().text, QStringLiteral("1 item was imported."));
        QCOMPARE(itemNames(), (QStringList{"Old", "Lamp"}));
        const auto lamp = QNData::shared()->appData()->assetscat->last();
        QVERIFY(lamp->purchaseTS);
        // Converted to local time first, because the day is the one the user sees; read in another
        // time zone, midnight could fall on the day before.
        QCOMPARE(lamp->purchaseTS->toLocalTime().date(), QDate(2024, 2, 3));
    }

    // The box replaces everything, once the user agreed to a question naming what goes; the
    // replaced data file is kept beside and named at the close.
    void theBoxReplacesEverythingOnceAsked_data()
    {
        QTest::addColumn<bool>("agreed");
        QTest::newRow("replaced") << true;
        QTest::newRow("cancelled") << false;
    }
    void theBoxReplacesEverythingOnceAsked()
    {
        QFETCH(bool, agreed);
        EnglishHome home;
        StoreFixture store;
        store.item(QStringLiteral("old"), QStringLiteral("Old"));
        store.item(QStringLiteral("older"), QStringLiteral("Older"));
        // An archived item and a liability are added because the question counts them apart: two
        // items, one archived item, and no mention of the liability as an item.
        store.item(QStringLiteral("oldest"), QStringLiteral("Oldest"))->archived = true;
        store.liability(QStringLiteral("loan"), QStringLiteral("Loan"));
        // Writes the inventory first, so that there is a data file to compare with later and, when
        // the user agrees, one to keep a copy of. The null result stands for success.
        QVERIFY(QNData::shared()->saveData(false).isNull());
        const QByteArray before = home.read(QStringLiteral("Stowbook.json"));
        ScriptedDialogs dialogs;
        dialogs.answerButton(agreed ? QMessageBox::Yes : QMessageBox::Cancel);
        CSVImportPanelVC panel;
        panel.setImportedArray({{QStringLiteral("SB_Name")}, {QStringLiteral("Chair")}});
        panel.overwriteAllData()->setChecked(true);
        panel.importClick();
        QTRY_VERIFY_WITH_TIMEOUT(!panel.isImporting(), 20000);

        const Dialogs::Request& question = dialogs.requests().at(0);
        // As the list shows them: the archived one apart, the liability no item.
        QVERIFY2(question.informativeText.contains(
                     QStringLiteral("its 2 item(s) and 1 archived item(s) among them")),
                 qPrintable(question.informativeText));
        QCOMPARE(question.buttonTexts.value(QMessageBox::Yes), QStringLiteral("Replace All Data"));
        // The copy's name ends in something that varies, so it is found by pattern. The list is
        // taken once and serves both outcomes: empty after a cancel, one file after a replace.
        const QStringList kept = QDir(home.documentsFolder())
                                     .entryList({QStringLiteral("Stowbook.json.before-import-*")});
        if (!agreed) {
            QCOMPARE(dialogs.requests().size(), 1);
            QCOMPARE(itemNames(), (QStringList{"Old", "Older", "Oldest"}));
            QCOMPARE(kept, QStringList());
            // Compared byte for byte: a cancelled replace must not even save the same inventory
            // anew.
            QCOMPARE(home.read(QStringLiteral("Stowbook.json")), before);
            return;
        }
        QCOMPARE(itemNames(), QStringList{QStringLiteral("Chair")});
        QCOMPARE(kept.size(), 1);
        // The copy has to be the old file exactly, as it is the one way back to the replaced
        // inventory. The closing message then has to give its name, or the user would not know of
        // it.
        QCOMPARE(home.read(kept.first()), before);
        QCOMPARE(dialogs.requests().size(), 2);
        QVERIFY(dialogs.requests().at(1).informativeText.contains(kept.first()));
    }

    // Agreed to, the replace asks about typing in an open editor, which would go with the
    // records: Keep Editing imports nothing and keeps the editor open.
    void theReplaceAsksAboutTypingInAnOpenEditor()
    {
        EnglishHome home;
        StoreFixture store;
        store.item(QStringLiteral("old"), QStringLiteral("Old"));
        QVERIFY(QNData::shared()->saveData(false).isNull());
        const QByteArray before = home.read(QStringLiteral("Stowbook.json"));
        QWidget window;
        window.resize(400, 300);
        window.show();
        Popover::setAnimationDuration(0);
        // The editor has to be on screen before the import starts, as the question is about an
        // open popover with unsaved typing. The test waits until it is shown.
        auto* popover = new Popover(&window);
        popover->setContentWidget(new TypedEditor);
        popover->showRelativeTo({}, &window, Qt::BottomEdge);
        QTRY_VERIFY(popover->isShown());
        ScriptedDialogs dialogs;
        // The answers are used in the order they are queued: Yes goes to the question about
        // replacing all data and Cancel to the one about the typing.
        dialogs.answerButton(QMessageBox::Yes);
        dialogs.answerButton(QMessageBox::Cancel);
        CSVImportPanelVC panel;
        panel.setImportedArray({{QStringLiteral("SB_Name")}, {QStringLiteral("Chair")}});
        panel.overwriteAllData()->setChecked(true);
        panel.importClick();

        // Checked without waiting: after the second answer the import must not have begun at all,
        // so there is no end to wait for.
        QVERIFY(!panel.isImporting());
        QCOMPARE(dialogs.requests().size(), 2);
        QCOMPARE(dialogs.requests().at(1).text, QStringLiteral("Discard your changes?"));
        QVERIFY(popover->isShown());
        QCOMPARE(itemNames(), QStringList{QStringLiteral("Old")});
        QCOMPARE(home.read(QStringLiteral("Stowbook.json")), before);
    }

    // A replace whose save fails keeps the inventory and no copy of it.
    void aFailedReplaceKeepsTheInventory()
    {
        EnglishHome home;
        StoreFixture store;
        store.item(QStringLiteral("old"), QStringLiteral("Old"));
        QVERIFY(QNData::shared()->saveData(false).isNull());
        const QByteArray before = home.read(QStringLiteral("Stowbook.json"));
        ScriptedDialogs dialogs;
        dialogs.answerButton(QMessageBox::Yes);
        CSVImportPanelVC panel;
        panel.setImportedArray({{QStringLiteral("SB_Name")}, {QStringLiteral("Chair")}});
        panel.overwriteAllData()->setChecked(true);
        // Put in place after the first save, which has to succeed to give the file to compare
        // with. From here on writing fails with the given text, so the replace gets as far as its
        // save and has to put the old inventory back.
        WriteSeam seam;
        seam.failWith(QStringLiteral("No space left on device"));
        panel.importClick();
        QTRY_VERIFY_WITH_TIMEOUT(!panel.isImporting(), 20000);
        QCOMPARE(itemNames(), QStringList{QStringLiteral("Old")});
        QCOMPARE(home.read(QStringLiteral("Stowbook.json")), before);
        // With the replace undone the copy has no purpose, and one left behind would suggest a
        // replace that did not happen.
        QCOMPARE(QDir(home.documentsFolder())
                     .entryList({QStringLiteral("Stowbook.json.before-import-*")}),
                 QStringList());
    }

    void theProposedDatePatternReadsTheFile_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QString>("pattern");
        const QString date = QStringLiteral("Purchase date");
        // An empty cell does not count against a pattern, and a date followed by a time still
        // counts as read by its first ten characters, so the export's form wins even under German
        // rules.
        QTest::newRow("the export's, in any locale")
            << "de_DE" << date << QStringList{"2024-03-15", "", "2023-12-01 10:00"} << "yyyy-MM-dd";
        QTest::newRow("the locale's short one")
            << "en_US" << date << QStringList{"3/15/24", "12/1/23"} << "M/d/yy";
        QTest::newRow("the German short one")
            << "de_DE" << date << QStringList{"15.03.24"} << "dd.MM.yy";
        // The short form of the locale has a two-digit year. The same order with four digits is
        // tried too, because that is how many files write it.
        QTest::newRow("the locale's with a four-digit year")
            << "de_DE" << date << QStringList{"15.03.2024", "01.12.2023"} << "dd.MM.yyyy";
        QTest::newRow("month names of the C locale")
            << "C" << date << QStringList{"15 Mar 2024"} << "d MMM yyyy";
        // One cell reads with yyyy-MM-dd and two read with M/d/yy, so the second pattern is
        // proposed although the first cell of the column speaks for the other.
        QTest::newRow("the one that reads the most")
            << "en_US" << date << QStringList{"2024-03-15", "3/15/24", "4/1/24"} << "M/d/yy";
        // Neither cell fits a pattern that is tried, so the field keeps the locale's short form as
        // its starting point for the user.
        QTest::newRow("none reads: the locale's stays")
            << "de_DE" << date << QStringList{"soon", "2024/03/15"} << "dd.MM.yy";
        // "Bought" maps to no field, so its cells are not looked at, even though they are in the
        // export's form.
        QTest::newRow("no date column: the locale's stays")
            << "en_US"
            << "Bought" << QStringList{"2024-03-15"} << "M/d/yy";
    }
    void theProposedDatePatternReadsTheFile()
    {
        QFETCH(QString, locale);
        QFETCH(QString, title);
        QFETCH(QStringList, dates);
        QFETCH(QString, pattern);
        TempInventory home;
        // The locale has to be set before the panel is built and filled, because the proposal
        // depends on it.
        const LocaleGuard guard(locale);
        Lines lines{{QStringLiteral("SB_Name"), title}};
        for (const QString& date : std::as_const(dates))
            lines << QStringList{QStringLiteral("Lamp"), date};
        CSVImportPanelVC panel;
        panel.setImportedArray(lines);
        QCOMPARE(panel.dateFormatLabel()->text(), pattern);
    }

    // What the import did not take as it stood shows when it closes, column by column; an
    // import that took everything says so.
    void theClosingMessageCountsWhatWasLeftOut()
    {
        EnglishHome home;
        StoreFixture store;
        ScriptedDialogs dialogs;
        Posts imported(NotificationNames::CSVImporterImport);
        CSVImportPanelVC panel;
        Lines lines{{"SB_Name", "Purchase date", "Cost", "Quantity"}};
        // Five of these nine dates are in the export's form and four are not. With the date of the
        // last line, six of ten read as yyyy-MM-dd, which makes that the proposed pattern and
        // gives the count of four in the message.
        for (const char* date : {"2024-03-15", "2024-03-16", "2024-03-17", "2024-03-18",
                                 "2024-03-19", "15.03.2024", "soon", "3/15", "2024/03/20"})
            lines << QStringList{"Lamp", date, "$12", "1"};
        // One line for the other kinds of loss: a time behind the date, a price that is no amount,
        // a quantity with a fraction, and a fifth cell where the title line has four columns.
        lines << QStringList{"Chair", "2024-03-15 10:30", "lots", "2.7", "extra"};
        panel.setImportedArray(lines);
        QCOMPARE(panel.dateFormatLabel()->text(), QStringLiteral("yyyy-MM-dd"));
        // Just the unreadable amount is asked about beforehand. The dates and the cut quantity are
        // reported at the close, so a single answer is enough and two dialogs are recorded in all.
        dialogs.answerButton(QMessageBox::Yes); // import without the amount
        panel.importClick();
        QTRY_COMPARE_WITH_TIMEOUT(imported.count, 1, 20000);
        QCOMPARE(dialogs.requests().size(), 2);
        const Dialogs::Request& message = dialogs.requests().last();
        QCOMPARE(message.kind, Dialogs::Kind::Information);
        QCOMPARE(message.text, QStringLiteral("10 items were imported."));
        // The lines follow the order of the columns, and within one column each kind of loss has
        // its own line. A title that differs from its field has the field in brackets, as in "Cost
        // (Price)". "Such as" stands before the example when there is more than one value.
        QCOMPARE(message.informativeText.split(u'\n'),
                 (QStringList{
                     "Some values were not taken as they stood:",
                     "Purchase date: 4 dates could not be read with the pattern yyyy-MM-dd and "
                     "were left empty (such as \"15.03.2024\").",
                     "Purchase date: 1 date was read from its first ten characters and the rest "
                     "was left out (\"2024-03-15 10:30\").",
                     "Cost (Price): 1 amount could not be read and was left empty (\"lots\").",
                     "Quantity: 1 number with a fraction was cut to its whole part (\"2.7\").",
                     "1 field beyond the columns of the title line was not imported."}));
        QCOMPARE(itemNames().size(), 10);
        // The whole part is kept and not rounded: 2.7 becomes 2, where rounding would give 3.
        QCOMPARE(QNData::shared()->appData()->assetscat->last()->quantity, 2.0);

        CSVImportPanelVC clean;
        clean.setImportedArray({{"SB_Name", "Purchase date"}, {"Desk", "2024-03-15"}});
        clean.importClick();
        QTRY_COMPARE_WITH_TIMEOUT(imported.count, 2, 20000);
        // The counts run on over both panels, so one more dialog means that the second import
        // asked nothing and showed its closing message alone.
        QCOMPARE(dialogs.requests().size(), 3);
        QCOMPARE(dialogs.requests().last().text, QStringLiteral("1 item was imported."));
        QCOMPARE(dialogs.requests().last().informativeText,
                 QStringLiteral("Every value of the file was imported."));
    }

    // Amounts that do not read are asked about before anything is made, with their count per
    // column and a cell of each; Cancel leaves the inventory and its folder as they were.
    void unreadAmountsAreAskedAboutFirst()
    {
        EnglishHome home;
        StoreFixture store;
        store.item(QStringLiteral("old"), QStringLiteral("Old"));
        QVERIFY(QNData::shared()->saveData(false).isNull());
        // Taken after the save, so that the folder already holds the data file and any later write
        // shows as a difference.
        const QStringList before = FolderSnapshot::of(home.documentsFolder());
        ScriptedDialogs dialogs;
        Posts imported(NotificationNames::CSVImporterImport);
        CSVImportPanelVC panel;
        // Amounts with words beside them, which no form reads.
        panel.setImportedArray({{"SB_Name", "Price", "Replacement cost", "Room", "Tag1"},
                                {"Lamp", "about €1,234", "n/a", "Attic", "old"},
                                {"Chair", "about €2,500", "", "Hall", "new"},
                                {"Desk", "€12", "€12", "", ""}});
        // No answer is queued, so the question counts as cancelled. The rows name rooms and tags
        // that the inventory lacks, which lets the checks below show that none of them was made
        // before the question was put.
        panel.importClick();
        QCOMPARE(dialogs.requests().size(), 1);
        const Dialogs::Request& question = dialogs.requests().first();
        QCOMPARE(question.kind, Dialogs::Kind::Warning);
        QCOMPARE(question.text, QStringLiteral("3 amounts of the file cannot be read."));
        // The first two lines are the counts; what follows them is left out of the comparison.
        // "about €1,234" and "about €2,500" make two prices and "n/a" one replacement cost, three
        // in all. The empty cell is not counted and "€12" reads.
        QCOMPARE(question.informativeText.split(u'\n').mid(0, 2),
                 (QStringList{"Price: 2 amounts (such as \"about €1,234\")",
                              "Replacement cost: 1 amount (\"n/a\")"}));
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::Cancel);
        QCOMPARE(question.buttonTexts.value(QMessageBox::Yes),
                 QStringLiteral("Import Without Them"));
        QVERIFY(!panel.isImporting() && !panel.findChild<ProgressHud*>());
        QCOMPARE(imported.count, 0);
        QCOMPARE(itemNames(), QStringList{"Old"});
        QVERIFY(QNData::shared()->appData()->rooms->isEmpty());
        QVERIFY(QNData::shared()->appData()->tags->isEmpty());
        QCOMPARE(FolderSnapshot::of(home.documentsFolder()), before);

        // The same panel is used again, which shows that a cancelled question leaves its rows and
        // mapping ready for another try.
        dialogs.answerButton(QMessageBox::Yes);
        panel.importClick();
        QTRY_COMPARE_WITH_TIMEOUT(imported.count, 1, 20000);
        // A line whose amount does not read still makes its item, with that field left empty; it
        // is not skipped.
        QCOMPARE(itemNames(), (QStringList{"Old", "Lamp", "Chair", "Desk"}));
        const auto desk = QNData::shared()->appData()->assetscat->last();
        QCOMPARE(desk->purchasePrice, 12.0);
        QCOMPARE(desk->replacementCost, 12.0);
        // Attic and Hall. The empty room cell of the last line makes no room.
        QCOMPARE(QNData::shared()->appData()->rooms->size(), 2);
        QVERIFY(dialogs.requests().last().informativeText.contains(
            QStringLiteral("Price: 2 amounts could not be read and were left empty (such as "
                           "\"about €1,234\").")));
    }

    // A file whose every amount is like "1,234" does not tell a group from a decimal mark,
    // whatever the user's own rules: the user names the mark, or cancels and nothing is made.
    void amountsThatReadTwoWaysAreAskedAbout_data()
    {
        QTest::addColumn<QString>("locale");
        // The button is kept as a plain number in the table and turned back into a button in the
        // test.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("example");
        QTest::addColumn<QStringList>("items");
        // With a decimal point the comma in "1,234" and "2,500" only groups digits, which gives
        // 1234 and 2500.
        const QStringList points{"Sofa||||1234|1500||||", "Piano||||2500|||||",
                                 "Clock||||1050|1200||||"};
        QTest::newRow("German, decimal point")
            << "de_DE" << int(QMessageBox::Yes)
            << "\"1,234\" is 1234 where the file writes a decimal point and 1,234 where it writes "
               "a decimal comma."
            << points;
        // With a decimal comma the same cells are small numbers: "1,234" is 1.234, "2,500" is 2.5
        // and "1,050" is 1.05. The example in the question writes the second reading in the user's
        // own way, so German shows 1,234 where British shows 1.234.
        QTest::newRow("German, decimal comma")
            << "de_DE" << int(QMessageBox::No)
            << "\"1,234\" is 1234 where the file writes a decimal point and 1,234 where it writes "
               "a decimal comma."
            << QStringList{"Sofa||||1.234|1.5||||", "Piano||||2.5|||||", "Clock||||1.05|1.2||||"};
        // An empty list of items tells the test body that this row is the cancelled one.
        QTest::newRow("German, cancelled")
            << "de_DE" << int(QMessageBox::Cancel)
            << "\"1,234\" is 1234 where the file writes a decimal point and 1,234 where it writes "
               "a decimal comma."
            << QStringList();
        QTest::newRow("British, decimal point")
            << "en_GB" << int(QMessageBox::Yes)
            << "\"1,234\" is 1234 where the file writes a decimal point and 1.234 where it writes "
               "a decimal comma."
            << points;
    }

    void amountsThatReadTwoWaysAreAskedAbout()
    {
        QFETCH(QString, locale);
        QFETCH(int, answer);
        QFETCH(QString, example);
        QFETCH(QStringList, items);
        const LocaleGuard guard(locale);
        TempInventory home;
        StoreFixture store;
        QVERIFY(QNData::shared()->saveData(false).isNull());
        const QStringList before = FolderSnapshot::of(home.documentsFolder());
        ScriptedDialogs dialogs;
        Posts imported(NotificationNames::CSVImporterImport);
        CSVImportPanelVC panel;
        panel.show();
        dialogs.answerPaths({Fixture::path(QStringLiteral("csv/whole_thousands_en.csv"))});
        dialogs.answerButton(QMessageBox::StandardButton(answer));
        panel.selectImportCSVFileBtnClick();
        QTest::mouseClick(panel.importBtn(), Qt::LeftButton);

        // Makes sure that there is a second request before it is read; the first one is the file
        // dialog.
        QVERIFY(dialogs.requests().size() >= 2);
        const Dialogs::Request& question = dialogs.requests().at(1);
        QCOMPARE(question.kind, Dialogs::Kind::Question);
        // Three prices and two replacement costs. Each kind has its own line with its first cell
        // as the example.
        QCOMPARE(question.text, QStringLiteral("5 amounts of the file can be read two ways."));
        QCOMPARE(question.informativeText.split(u'\n'),
                 (QStringList{"Price: 3 amounts (such as \"1,234\")",
                              "Replacement cost: 2 amounts (such as \"1,500\")", "", example, "",
                              "Which does the file write? Cancel to import nothing."}));
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(question.buttonTexts.value(QMessageBox::Yes), QStringLiteral("Decimal Point"));
        QCOMPARE(question.buttonTexts.value(QMessageBox::No), QStringLiteral("Decimal Comma"));
        // After a cancel there must be no closing message, no item and no changed file, so the
        // test ends here instead of waiting for a notification that does not come.
        if (items.isEmpty()) {
            QCOMPARE(dialogs.requests().size(), 2);
            QVERIFY(!panel.isImporting());
            QCOMPARE(imported.count, 0);
            QVERIFY(itemNames().isEmpty());
            QCOMPARE(FolderSnapshot::of(home.documentsFolder()), before);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(imported.count, 1, 20000);
        QStringList made;
        for (const auto& item : std::as_const(*QNData::shared()->appData()->assetscat))
            made << summaryOf(*item);
        QCOMPARE(made, items);
        // File dialog, question and closing message. Once the mark is known every amount reads, so
        // the close reports nothing as left out.
        QCOMPARE(dialogs.requests().size(), 3);
        QCOMPARE(dialogs.requests().last().text, QStringLiteral("3 items were imported."));
        QCOMPARE(dialogs.requests().last().informativeText,
                 QStringLiteral("Every value of the file was imported."));
    }

    // Columns left without a field are counted beside what did not read, and the files the
    // lines name that were not stored follow.
    void theClosingMessageCountsUnmappedValuesAndFiles()
    {
        EnglishHome home;
        StoreFixture store;
        ScriptedDialogs dialogs;
        Posts imported(NotificationNames::CSVImporterImport);
        CSVImportPanelVC panel;
        QTemporaryDir pictures;
        panel.setImportedArray({{"Item", "Colour", "Shelf", "Image name"},
                                {"Lamp", "red", "", "missing.jpg"},
                                {"Chair", "blue", "top", ""}});
        // "Colour" and "Shelf" name no field here, so their targets are empty, and the values
        // under them are what the close has to count.
        QCOMPARE(panel.mappedArray(), (QStringList{"SB_Name", "", "", "Image name"}));
        // An empty folder is chosen, so the picture named in the first line cannot be found.
        // Without a folder the name would be reported differently, as a value left out because no
        // image folder was chosen.
        dialogs.answerPaths({pictures.path()});
        panel.selectImportFolderBtnClick();
        QCOMPARE(dialogs.requests().last().kind, Dialogs::Kind::Directory);
        QCOMPARE(dialogs.requests().last().directory,
                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        QTest::mouseClick(panel.importBtn(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(imported.count, 1, 20000);
        const Dialogs::Request& message = dialogs.requests().last();
        QCOMPARE(message.text, QStringLiteral("2 items were imported."));
        // Empty cells are not a loss: Shelf has two cells and one value. The files come after an
        // empty line as a part of their own.
        QCOMPARE(message.informativeText.split(u'\n'),
                 (QStringList{"Some values were not taken as they stood:",
                              "Colour: 2 values were left out; the column is not imported.",
                              "Shelf: 1 value was left out; the column is not imported.", "",
                              "Some files were not imported:",
                              "\"missing.jpg\": not a file inside the image folder"}));
    }

    void theCountsAreWorded_data()
    {
        using Reason = QNData::CsvColumnLeftOut::Reason;
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("lines");
        // Has one entry per reason, and the list of fields below runs parallel to it by index. The
        // entry without a title has to be named by its place, and since its index is 6 counted
        // from zero, the text says "Column 7".
        const QList<std::pair<QString, Reason>> columns = {
            {"Colour", Reason::NotImported},       {"Second room", Reason::FieldFilled},
            {"Image name", Reason::NoImageFolder}, {"Qty", Reason::UnreadNumber},
            {"Cost", Reason::UnreadAmount},        {"Purchase date", Reason::UnreadDate},
            {"", Reason::DateOutOfRange},          {"Qty", Reason::FractionCut},
            {"Purchase date", Reason::DateRestCut}};
        QNData::CsvValuesLeftOut leftOut;
        const QStringList fields{"",
                                 "Room",
                                 "Image name",
                                 "Quantity",
                                 "Price",
                                 "Purchase date",
                                 "Purchase date",
                                 "Quantity",
                                 "Purchase date"};
        // The count is left at zero here and set by the test for each row, so one structure serves
        // the singular and the plural wording.
        for (qsizetype i = 0; i < columns.size(); ++i)
            leftOut.columns.append({i, columns.at(i).first, fields.at(i), columns.at(i).second, 0,
                                    QStringLiteral("x")});
        leftOut.datePattern = QStringLiteral("d.M.yy");
        QTest::newRow("one of each")
            << 1
            << QStringList{
                   "Colour: 1 value was left out; the column is not imported.",
                   "Second room (Room): 1 value was left out; an earlier column fills its field.",
                   "Image name: 1 image name was left out; no image folder was chosen.",
                   "Qty (Quantity): 1 number could not be read and was left empty (\"x\").",
                   "Cost (Price): 1 amount could not be read and was left empty (\"x\").",
                   "Purchase date: 1 date could not be read with the pattern d.M.yy and was left "
                   "empty (\"x\").",
                   "Column 7 (Purchase date): 1 date lies outside the years 1 to 9999 and was "
                   "left empty (\"x\").",
                   "Qty (Quantity): 1 number with a fraction was cut to its whole part (\"x\").",
                   "Purchase date: 1 date was read from its first ten characters and the rest "
                   "was left out (\"x\").",
                   "1 field beyond the columns of the title line was not imported.",
                   "1 line without a name was skipped."};
        // The same losses with a count of three, because in most of these sentences the verb
        // changes along with the noun.
        QTest::newRow("several of each")
            << 3
            << QStringList{
                   "Colour: 3 values were left out; the column is not imported.",
                   "Second room (Room): 3 values were left out; an earlier column fills their "
                   "field.",
                   "Image name: 3 image names were left out; no image folder was chosen.",
                   "Qty (Quantity): 3 numbers could not be read and were left empty (such as "
                   "\"x\").",
                   "Cost (Price): 3 amounts could not be read and were left empty (such as "
                   "\"x\").",
                   "Purchase date: 3 dates could not be read with the pattern d.M.yy and were "
                   "left empty (such as \"x\").",
                   "Column 7 (Purchase date): 3 dates lie outside the years 1 to 9999 and were "
                   "left empty (such as \"x\").",
                   "Qty (Quantity): 3 numbers with a fraction were cut to their whole part (such "
                   "as \"x\").",
                   "Purchase date: 3 dates were read from their first ten characters and the "
                   "rest was left out (such as \"x\").",
                   "3 fields beyond the columns of the title line were not imported.",
                   "3 lines without a name were skipped."};
        QTest::newRow("none") << 0 << QStringList();
        // Kept in the member because the table holds just the count and the expected text; the
        // structure itself has to reach the test body by another way.
        m_leftOut = leftOut;
    }
    void theCountsAreWorded()
    {
        QFETCH(int, count);
        QFETCH(QStringList, lines);
        // Takes a copy, so the counts written below do not touch the member that the next row
        // starts from. For a count of zero an empty structure is used, which has no columns at
        // all.
        QNData::CsvValuesLeftOut leftOut = count ? m_leftOut : QNData::CsvValuesLeftOut{};
        for (QNData::CsvColumnLeftOut& column : leftOut.columns)
            column.count = count;
        leftOut.extraFields = count;
        leftOut.linesWithoutName = count;
        QCOMPARE(CsvLeftOutLines::lines(leftOut), lines);
    }

    // Tried as a new user would: items exported from one inventory are imported into a new one
    // with what the panel proposes, on a computer of the same language or of the other one,
    // and every value the file holds comes back.
    void anExportComesBackWithWhatThePanelProposes_data()
    {
        // Each row names the locale of the exporting computer and that of the importing one. The
        // mixed rows matter most, since the two disagree on the decimal mark and on the order of a
        // date.
        QTest::addColumn<QString>("exported");
        QTest::addColumn<QString>("imported");
        QTest::newRow("German") << "de_DE"
                                << "de_DE";
        QTest::newRow("US English") << "en_US"
                                    << "en_US";
        QTest::newRow("C") << "C"
                           << "C";
        QTest::newRow("US English into German") << "en_US"
                                                << "de_DE";
        QTest::newRow("German into US English") << "de_DE"
                                                << "en_US";
        QTest::newRow("French into German") << "fr_FR"
                                            << "de_DE";
    }
    void anExportComesBackWithWhatThePanelProposes()
    {
        QFETCH(QString, exported);
        QFETCH(QString, imported);
        // The file's bytes and the expected fields live outside the inner block, because they have
        // to outlast the inventory they come from.
        QByteArray file;
        QStringList fields;
        {
            // The block closes the first inventory and restores the locale before the second ones
            // are set up, so nothing but the bytes can carry a value over. The guard is declared
            // first and therefore goes last.
            const LocaleGuard guard(exported);
            TempInventory home;
            StoreFixture store;
            store.model().customB = QStringLiteral("Weight");
            fillEveryField(store);
            fields = fieldsOf(*QNData::shared()->appData()->assetscat->first());
            const QString path = StoreFixture::filePath(QStringLiteral("export.csv"));
            QString error;
            QVERIFY(QNData::shared()->exportToCSV(path, &error));
            file = home.read(QStringLiteral("export.csv"));
        }
        const LocaleGuard guard(imported);
        TempInventory home;
        StoreFixture store;
        // The label is set in the new inventory as well, because the export titled the column
        // "Weight" and without the label that title would name no field.
        store.model().customB = QStringLiteral("Weight");
        const QString path = writeCsv(home.documentsFolder(), QStringLiteral("in.csv"), file);
        ScriptedDialogs dialogs;
        dialogs.answerPaths({path});
        Posts posted(NotificationNames::CSVImporterImport);
        CSVImportPanelVC panel;
        panel.selectImportCSVFileBtnClick();
        panel.importClick();
        QTRY_COMPARE_WITH_TIMEOUT(posted.count, 1, 20000);
        // Two requests also mean that no question about amounts came up, although the file holds
        // values such as 1.234 that could be taken for thousands under the other locale's rules.
        QCOMPARE(dialogs.requests().size(), 2); // the file's, and the closing message
        QCOMPARE(dialogs.requests().last().text, QStringLiteral("1 item was imported."));
        QCOMPARE(dialogs.requests().last().informativeText,
                 QStringLiteral("Every value of the file was imported."));
        QCOMPARE(QNData::shared()->appData()->assetscat->size(), 1);
        // The expected side was turned into text in the first inventory and this side in the
        // second, so related records are compared by what they are called.
        QCOMPARE(fieldsOf(*QNData::shared()->appData()->assetscat->first()), fields);
    }

    // Files as spreadsheets and other programs save them, picked and imported through the
    // panel with what it proposes: every name, quote, amount, date and place arrives whole.
    void filesOtherProgramsWriteComeInWhole_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("leftOut");
        // The last column holds the whole text of the closing message, so a value lost or cut
        // without need fails the row even if the ten parts in the summary are right.
        const QString nothing = QStringLiteral("Every value of the file was imported.");
        // The unmapped "Bemerkung" column shows that a loss is reported with the file's own title.
        QTest::newRow("LibreOffice, German, semicolons")
            << "de_DE"
            << "libreoffice_semicolon_de.csv"
            << QStringList{"Kühlschrank|Kühl-/Gefrierkombination; 300 l||1|1299|1450.5|2024-03-15|"
                           "Küche||Haushalt",
                           "Fernseher 55\"|Wandmontage, links||2|899.99||2023-12-01|Wohnzimmer||"
                           "Elektronik",
                           "Esstisch \"Eiche\"|Massivholz||1|450|520.5|2022-02-28|Esszimmer||Möbel"}
            << "Some values were not taken as they stood:\n"
               "Bemerkung: 2 values were left out; the column is not imported.";
        // The program's own export of three items, opened and saved again by LibreOffice, and
        // imported on a computer of the other language.
        const QStringList exported{
            "Kühlschrank|Line one line \"two\", with comma|Note €|1|1234.56|0.01|2010-01-01|Küche|"
            "Haus \"Elm\"|rot,blue, dark",
            "Fernseher 55\"|plain|Note €|2|0.99|1234567.9|2011-02-02|Wohnzimmer, oben|Garage "
            "Öhringen|blue, dark,\"quoted\"",
            "Lamp, tall|plain|Note €|3|-5|12.31|2012-03-03|غرفة|Haus \"Elm\"|\"quoted\",rot"};
        // The inventory of this test has no custom labels, so the titles "Weight" and "Volume"
        // name no field and their values are counted as left out.
        const QString unlabelled =
            QStringLiteral("Some values were not taken as they stood:\n"
                           "Weight: 3 values were left out; the column is not imported.\n"
                           "Volume: 3 values were left out; the column is not imported.");
        // This row and the next expect the very same items from a US English and a German file,
        // each under the rules of the other language: the marks have to be read from the file and
        // not from the user's locale.
        QTest::newRow("LibreOffice, US English, under German rules")
            << "de_DE"
            << "libreoffice_en.csv" << exported << unlabelled;
        QTest::newRow("LibreOffice, German, under US English rules")
            << "en_US"
            << "libreoffice_de.csv" << exported << unlabelled;
        // The byte-order mark stands before the first title; if it were left there, the name
        // column would not be recognised. A quantity of 2.7 arrives as 2 and is reported.
        QTest::newRow("a web spreadsheet, UTF-8 with a byte-order mark, under German rules")
            << "de_DE"
            << "web_spreadsheet_bom_crlf.csv"
            << QStringList{"Lamp, tall|||2|1234.56|1300|2024-03-15|Wohnzimmer||",
                           "Teppich 🧶|||2|45.5||2023-12-01|Flur||",
                           "مصباح|||1|1234567.89|-5|2022-02-28|غرفة||"}
            << "Some values were not taken as they stood:\n"
               "Quantity: 1 number with a fraction was cut to its whole part (\"2.7\").";
        // Bytes above 127 in this encoding are mostly not valid UTF-8, so umlauts, low quotes, the
        // dash and the fraction show whether the right encoding was found.
        QTest::newRow("Excel, German, Windows-1252")
            << "de_DE"
            << "excel_windows1252.csv"
            << QStringList{"Kühlschrank||Größe 60×180 cm||1299||2024-03-15|Küche|Haus Müller|",
                           "Bügeleisen||„Dampf“ – 2400 W||39.95||2021-01-02|Waschküche|Haus "
                           "Müller|",
                           "Öltank||Füllstand ½; geprüft||2500|||Keller|Garage Öhringen|"}
            << nothing;
        QTest::newRow("tab-separated text")
            << "en_US"
            << "tab_separated.txt"
            << QStringList{"Lamp, tall|Brass; 1920s|says \"Art Deco\"||12.5|||||",
                           "Chair|Oak, 4 legs|plain||80|||||"}
            << nothing;
        // An inch mark inside a value that is not quoted belongs to the value and must not open a
        // quoted part, or it would swallow the separators after it.
        QTest::newRow("bare inch marks")
            << "en_US"
            << "inch_marks.csv"
            << QStringList{"Fernseher 55\"|Samsung 55\" QLED||||||Wohnzimmer||",
                           "Monitor 27\"|Dell U2720Q||||||Büro||",
                           "Bilderrahmen 8\"x10\"|Holz||||||Flur||"}
            << nothing;
        // Inside a quoted value two double quotes stand for one, and commas and line breaks belong
        // to the value.
        QTest::newRow("doubled quotes") << "en_US"
                                        << "doubled_quotes.csv"
                                        << QStringList{"Antik \"Eck\" Schrank|Ein \"schöner\", "
                                                       "alter Schrank|Zeile 1\nZeile 2|||||||",
                                                       "Fernseher 55\"|Samsung||||||||"}
                                        << nothing;
        QTest::newRow("Excel, German, Unicode text (UTF-16)")
            << "de_DE"
            << "excel_unicode_text_de.txt"
            << QStringList{"Kühlschrank||Größe 60×180 cm||1299|||Küche||",
                           "Öltank||„geprüft“||2500|||Keller||"}
            << nothing;
        // A line break inside a note is CR LF in the file and a single line feed in the item, and
        // an empty line within a note is kept. Dates written without leading zeros are still found
        // by the proposed pattern.
        QTest::newRow("LibreOffice on Windows, German, CR LF notes and dates without zeros")
            << "de_DE"
            << "libreoffice_windows_de.csv"
            << QStringList{"Kühlschrank||Garantie bis 2027\nRechnung im Ordner||||2021-03-01|||",
                           "Standuhr||Erbstück\n\nvon Oma||||2019-12-24|||",
                           "Esstisch||Eiche||||2020-11-05|||"}
            << nothing;
    }
    void filesOtherProgramsWriteComeInWhole()
    {
        QFETCH(QString, locale);
        QFETCH(QString, fixture);
        QFETCH(QStringList, items);
        QFETCH(QString, leftOut);
        const LocaleGuard guard(locale);
        TempInventory home;
        StoreFixture store;
        ScriptedDialogs dialogs;
        Posts imported(NotificationNames::CSVImporterImport);
        CSVImportPanelVC panel;
        panel.show();
        dialogs.answerPaths({Fixture::path(QStringLiteral("csv/") + fixture)});
        panel.selectImportCSVFileBtnClick();
        QTest::mouseClick(panel.importBtn(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(imported.count, 1, 20000);
        QStringList made;
        for (const auto& item : std::as_const(*QNData::shared()->appData()->assetscat))
            made << summaryOf(*item);
        // Compares the items in file order with all their parts at once, so a shifted column shows
        // as well as a damaged value.
        QCOMPARE(made, items);
        // The file dialog and the closing message; none of these files may lead to a question
        // about its amounts.
        QCOMPARE(dialogs.requests().size(), 2);
        QCOMPARE(dialogs.requests().last().text,
                 QStringLiteral("%1 items were imported.").arg(items.size()));
        QCOMPARE(dialogs.requests().last().informativeText, leftOut);
    }

    // A file whose titles name no field of the program: the import says so and makes nothing,
    // until the user picks the name column.
    void withoutANameColumnNothingIsImported()
    {
        TempInventory home;
        StoreFixture store;
        ScriptedDialogs dialogs;
        Posts imported(NotificationNames::CSVImporterImport);
        CSVImportPanelVC panel;
        panel.resize(600, 600);
        panel.show();
        // The text is split after the umlaut because a hexadecimal escape runs on as long as hex
        // digits follow, and the "c" of the next part is one.
        dialogs.answerPaths({writeCsv(home.documentsFolder(), QStringLiteral("de.csv"),
                                      "Bezeichnung;Raum\nLampe;Flur\nStuhl;K\xC3\xBC"
                                      "che\n")});
        panel.selectImportCSVFileBtnClick();
        // "Raum" is the German screens' name of the room.
        QCOMPARE(panel.mappedArray(), (QStringList{"", "Room"}));
        // The name column is unmapped although the room column is not. The import has to stop
        // before it makes the rooms, which the checks below confirm.
        QTest::mouseClick(panel.importBtn(), Qt::LeftButton);
        QVERIFY(panel.messageLabel()->isVisible());
        QCOMPARE(panel.messageLabel()->text(),
                 QStringLiteral("No column is imported into the field \"Name\", so the import "
                                "would make no item. Choose \"Name\" for the column that holds "
                                "the names of the items."));
        QCOMPARE(imported.count, 0);
        // The one request is the file dialog: the refusal is shown in the panel's label and not in
        // a window of its own.
        QCOMPARE(dialogs.requests().size(), 1);
        QVERIFY(QNData::shared()->appData()->assetscat->isEmpty());
        QVERIFY(QNData::shared()->appData()->rooms->isEmpty());

        panel.chooseFieldForRow(0);
        QTRY_VERIFY(panel.selectColumnPopover() && panel.selectColumnPopover()->isVisible());
        // The name is the first field of the list, so row 0 picks it. The column that was mapped
        // by itself keeps its room.
        panel.fieldPicker()->mainTableView()->selectRow(0); // SB_Name
        QTest::mouseClick(panel.importBtn(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(imported.count, 1, 20000);
        QCOMPARE(itemNames(), (QStringList{"Lampe", "Stuhl"}));
        QCOMPARE(QNData::shared()->appData()->rooms->size(), 2);
        QCOMPARE(dialogs.requests().last().text, QStringLiteral("2 items were imported."));
        QCOMPARE(dialogs.requests().last().informativeText,
                 QStringLiteral("Every value of the file was imported."));
    }

    // The refusal of an import speaks of the file it refused: a file chosen after it starts
    // without it, and with the box on shows the box's warning instead.
    void aNewFileClearsTheLastRefusal_data()
    {
        QTest::addColumn<bool>("replaceAll");
        QTest::newRow("box off") << false;
        QTest::newRow("box on") << true;
    }

    void aNewFileClearsTheLastRefusal()
    {
        QFETCH(bool, replaceAll);
        EnglishHome home;
        StoreFixture store;
        ScriptedDialogs dialogs;
        CSVImportPanelVC panel;
        panel.show();
        dialogs.answerPaths(
            {writeCsv(home.documentsFolder(), QStringLiteral("a.csv"), "Colour\nRed\n")});
        panel.selectImportCSVFileBtnClick();
        // Ticked before the import on purpose. No answer for a dialog is queued, and the label has
        // to show the refusal and not the box's warning, so a missing name column is found before
        // anything is asked about replacing.
        panel.overwriteAllData()->setChecked(replaceAll);
        QTest::mouseClick(panel.importBtn(), Qt::LeftButton);
        const QString refusal = panel.messageLabel()->text();
        QVERIFY(refusal.startsWith(QStringLiteral("No column is imported")));

        dialogs.answerPaths(
            {writeCsv(home.documentsFolder(), QStringLiteral("b.csv"), "SB_Name\nLamp\n")});
        // Goes through the button itself and not the slot, so the connection between them is
        // covered too.
        QTest::mouseClick(panel.selectFileBtn(), Qt::LeftButton);
        QCOMPARE(panel.inputColumns(), QStringList{QStringLiteral("SB_Name")});
        // With the box off the label disappears. With the box on it stays, but with another text
        // and without the colour of a refusal.
        QCOMPARE(panel.messageLabel()->isVisible(), replaceAll);
        if (replaceAll) {
            QVERIFY(panel.messageLabel()->text() != refusal);
            QVERIFY(panel.messageLabel()->styleSheet().isEmpty());
        }
    }

    // A file the reader cannot take whole is refused with its line and the reason.
    void anUnreadableFileSaysWhichLineAndWhy()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        CSVImportPanelVC panel;
        // The quote opens on the third line and the file goes on to a fourth. The message has to
        // name the line where the value starts, not the end of the file where the reader gives up.
        dialogs.answerPaths({writeCsv(home.documentsFolder(), QStringLiteral("open.csv"),
                                      "SB_Name;Notes\r\nLamp;ok\r\nChair;\"open\r\nDesk;x\r\n")});
        panel.selectImportCSVFileBtnClick();
        QTRY_COMPARE(dialogs.requests().size(), 2);
        QCOMPARE(dialogs.requests().last().text, QStringLiteral("Error opening CSV file"));
        QCOMPARE(dialogs.requests().last().informativeText,
                 QStringLiteral("CSV import failed: Line 3: a value opens with a double quote "
                                "that is never closed."));
        // Nothing of the lines before the error is kept, so a broken file cannot be imported in
        // part.
        QVERIFY(panel.dataLines().isEmpty());
    }

    // NUL characters of a damaged file are dropped, and the close says how many.
    void droppedNulCharactersAreCountedAtTheClose()
    {
        EnglishHome home;
        StoreFixture store;
        ScriptedDialogs dialogs;
        Posts imported(NotificationNames::CSVImporterImport);
        CSVImportPanelVC panel;
        panel.show();
        // The length is given because a byte array made from a plain literal would end at the
        // first NUL. It counts 14 bytes for the title line and 10 for the item's line, both NUL
        // characters included.
        dialogs.answerPaths({writeCsv(home.documentsFolder(), QStringLiteral("nul.csv"),
                                      QByteArray("SB_Name,Notes\nLa\0mp,ok\0\n", 24))});
        panel.selectImportCSVFileBtnClick();
        QTest::mouseClick(panel.importBtn(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(imported.count, 1, 20000);
        QCOMPARE(itemNames(), QStringList{"Lamp"});
        QCOMPARE(QNData::shared()->appData()->assetscat->first()->notes, QStringLiteral("ok"));
        // One NUL stands inside the name and one after the note, so the count is two, and both
        // values have to come out whole.
        QCOMPARE(dialogs.requests().last().informativeText,
                 QStringLiteral("2 characters that are no text (NUL) were dropped from the file."));
    }

    // Return while the columns are checked imports nothing; it imports from the last field, the
    // date pattern, as a press of Import does.
    void returnImportsOnlyFromTheLastField()
    {
        EnglishHome home;
        StoreFixture store;
        ScriptedDialogs dialogs;
        Posts imported(NotificationNames::CSVImporterImport);
        QWidget window;
        window.resize(900, 800);
        window.show();
        // The panel is shown as a sheet, the way it has its key handling in a window; a key press
        // needs a widget that is visible and can take the focus.
        auto* popover = new Popover(&window);
        auto* panel = new CSVImportPanelVC;
        popover->setContentWidget(panel);
        popover->showAsSheet(&window);
        QTRY_VERIFY(panel->isVisible());
        panel->setImportedArray({{"SB_Name", "Price"}, {"Lamp", "12"}});
        // Both Return and the keypad's Enter are tried on the table, the file's label and the box,
        // where a user checking the columns might press them.
        for (QWidget* focus : std::initializer_list<QWidget*>{
                 panel->mainTableView(), panel->csvFileLabel(), panel->overwriteAllData()}) {
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_Return);
            QTest::keyClick(focus, Qt::Key_Enter);
        }
        // An import reports its end some time after it starts, so counting at once would find zero
        // even if a key had started one. The pause gives it time to show.
        QTest::qWait(50);
        QCOMPARE(imported.count, 0);
        QVERIFY(QNData::shared()->appData()->assetscat->isEmpty());

        panel->dateFormatLabel()->setFocus();
        QTest::keyClick(panel->dateFormatLabel(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(imported.count, 1, 20000);
        QCOMPARE(itemNames(), QStringList{"Lamp"});
    }

    // The panel announces a cancel through the notification centre, once per click, and leaves it
    // to an observer to act on it.
    void cancelPostsClose()
    {
        TempInventory home;
        CSVImportPanelVC panel;
        Posts closed(NotificationNames::CSVImporterClose);
        panel.cancelClick();
        QCOMPARE(closed.count, 1);
    }
};

// Provides the main function with the application object the widgets need and runs the slots. The
// include after it is needed because the class with Q_OBJECT is declared in a source file, so its
// generated code has to be compiled in here.
QTEST_MAIN(TestCsvImportPanel)
#include "tst_csvimportpanel.moc"
