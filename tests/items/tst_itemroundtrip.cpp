/*
 * Drives the whole application window with simulated clicks and key presses, then checks the
 * result both in the widgets and in the JSON data file of a test inventory. Each test sets up that
 * inventory first, then the application delegate, launches it and waits until the window is
 * exposed before sending any input. The first test begins with no data file of its own and edits
 * through the popover. The second writes three items beforehand and checks where the keyboard goes
 * after the welcome sheet.
 */
#include "app/ShellTesting.h"
#include "support/TempInventory.h"
#include "support/ui/ScriptedDialogs.h"

#include "app/InventoryItemsScreen.h"
#include "app/OnboardingSheet.h"
#include "app/ShellServices.h"
#include "app/WelcomeSheets.h"
#include "items/editor/EditAssetCategoryViewController.h"
#include "platform/UserDefaults.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/Popover.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// Searches all descendants and aborts the run when the name or type does not match, so callers can
// use the result without a null check.
template <class T = QWidget> T* control(const QWidget& parent, const char* name)
{
    auto* found = parent.findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// Parses the file anew, so the result is what was really saved and not what the screen holds in
// memory. A file that cannot be parsed gives an empty list, and an item without a name counts as
// an empty string.
QStringList namesInTheDataFile(const TempInventory& home)
{
    QString error;
    QStringList logLines;
    const auto model =
        QNP_Model::fromData(home.read(QStringLiteral("Stowbook.json")), &error, &logLines);
    QStringList names;
    if (model && model->assetscat)
        for (const auto& item : *model->assetscat)
            names << item->Name.value_or(QString());
    return names;
}

QList<int> selectedRows(const QTableView* table)
{
    QList<int> rows;
    for (const auto& index : table->selectionModel()->selectedRows())
        rows << index.row();
    return rows;
}

// Types the name into the editor shown at the moment and presses its Save button, as a user
// does; returns once the editor has gone again.
bool nameAndSave(InventoryViewController& screen, const QString& name)
{
    if (!QTest::qWaitFor([&] {
            return screen.RBLEditCategoryPopover() && screen.RBLEditCategoryPopover()->isShown();
        }))
        return false;
    // The guarded pointer turns null when the editor is destroyed, which is what the last wait
    // watches for.
    QPointer<QWidget> editor = screen.RBLEditCategoryPopover()->contentWidget();
    auto* field = control<QLineEdit>(*editor, "categoryNameCtl");
    // The old name has to go first: otherwise the second edit would add its text to "Garden bench"
    // instead of replacing it.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, name);
    QTest::mouseClick(control<QPushButton>(*editor, "saveButton"), Qt::LeftButton);
    // Callers read the data file straight after this, so they rely on the save being finished by
    // the time the editor is destroyed.
    return QTest::qWaitFor([&] { return !editor; }, 10000);
}

// Ant, Bee and Cat at home, listed in that order.
void writeInventory(const TempInventory& home)
{
    auto model = std::make_shared<QNP_Model>();
    model->allocateEmptyArrays();
    model->version = QStringLiteral("4.0");
    auto location = std::make_shared<QNPAssetLocation>();
    location->ID = QStringLiteral("L");
    location->name = QStringLiteral("Home");
    model->locationsArray->append(location);
    for (const char* name : {"Ant", "Bee", "Cat"}) {
        auto item = std::make_shared<SB_InventoryItem>();
        // The IDs are the first letters A, B and C, so names added here have to differ in that
        // letter.
        item->ID = QString::fromLatin1(name).left(1);
        item->Name = QString::fromLatin1(name);
        item->locationID = QStringLiteral("L");
        model->assetscat->append(item);
    }
    QString error;
    home.write(QStringLiteral("Stowbook.json"), model->toData(&error));
    // A failure here leaves only this helper; the calling test is marked as failed but goes on.
    QVERIFY(error.isNull());
}

} // namespace

// A user's round trip on the real window: an item added, seen with its details, edited, and the
// data file holding the change.
class TestItemRoundTrip : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anAddedAndEditedItemReachesTheDataFile()
    {
        // Under another platform plugin, such as offscreen, the test stops here, before anything
        // is launched.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        TempInventory home;
        ScriptedDialogs dialogs;
        AppDelegate delegate(standardSections());
        launch(delegate);
        QVERIFY(QTest::qWaitForWindowExposed(delegate.window()));
        auto* screen = dynamic_cast<InventoryItemsScreen*>(delegate.currentView());
        QVERIFY(screen);
        auto* items = control<QTableView>(*screen, "tableViewA");

        QTest::mouseClick(control<QToolButton>(*screen, "addButtonA"), Qt::LeftButton);
        QVERIFY(nameAndSave(*screen, QStringLiteral("Garden bench")));
        QCOMPARE(namesInTheDataFile(home), QStringList({"Garden bench"}));
        QCOMPARE(items->model()->rowCount(), 1);
        // The new row has to be the selected one, because the edit below acts on the selection.
        QCOMPARE(selectedRows(items), QList<int>({0}));
        QCOMPARE(control<QLineEdit>(*screen, "nameCtl")->text(), QStringLiteral("Garden bench"));
        QVERIFY(control(*screen, "nameCtl")->isVisible());

        QTest::mouseClick(control<QToolButton>(*screen, "editButtonA"), Qt::LeftButton);
        QVERIFY(nameAndSave(*screen, QStringLiteral("Oak garden bench")));
        QCOMPARE(namesInTheDataFile(home), QStringList({"Oak garden bench"}));
        QCOMPARE(selectedRows(items), QList<int>({0}));
        QCOMPARE(control<QLineEdit>(*screen, "nameCtl")->text(),
                 QStringLiteral("Oak garden bench"));
        QVERIFY(dialogs.requests().isEmpty());
    }

    // At the first start the welcome sheet closes with Escape; the next key moves in the list
    // and changes no filter.
    void theFirstKeyAfterTheWelcomeMovesInTheList()
    {
        TempInventory home;
        writeInventory(home);
        ScriptedDialogs dialogs;
        AppDelegate delegate(standardSections());
        ShellServices services(delegate);
        launch(delegate);
        QVERIFY(QTest::qWaitForWindowExposed(delegate.window()));
        OnboardingSheet* welcome = services.welcome()->onboardingSheet();
        QVERIFY(welcome);
        // The keys as the window system delivers them, to whatever has the keyboard.
        QVERIFY(QTest::qWaitForWindowActive(welcome));
        QTest::keyClick(welcome->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!welcome->isVisible());
        auto* screen = dynamic_cast<InventoryItemsScreen*>(delegate.currentView());
        QVERIFY(screen);
        auto* items = control<QTableView>(*screen, "tableViewA");
        // The first row is already selected after the launch, so a single Down has to give row 1.
        QCOMPARE(selectedRows(items), QList<int>({0}));
        QVERIFY(QTest::qWaitForWindowActive(delegate.window()));
        QTest::keyClick(delegate.window()->windowHandle(), Qt::Key_Down);
        QCOMPARE(selectedRows(items), QList<int>({1}));
        // All three rows still listed and no stored filter location show that the key did not
        // reach a filter control.
        QCOMPARE(items->model()->rowCount(), 3);
        QVERIFY(!UserDefaults::contains(QStringLiteral("filterLocationID")));
    }
};

QTEST_MAIN(TestItemRoundTrip)
#include "tst_itemroundtrip.moc"
