#include "app/ShellTesting.h"
#include "support/TempInventory.h"
#include "support/ui/ScriptedDialogs.h"

#include "app/InventoryItemsScreen.h"
#include "items/editor/EditAssetCategoryViewController.h"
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

template <class T = QWidget> T* control(const QWidget& parent, const char* name)
{
    auto* found = parent.findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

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
    QPointer<QWidget> editor = screen.RBLEditCategoryPopover()->contentWidget();
    auto* field = control<QLineEdit>(*editor, "categoryNameCtl");
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, name);
    QTest::mouseClick(control<QPushButton>(*editor, "saveButton"), Qt::LeftButton);
    return QTest::qWaitFor([&] { return !editor; }, 10000);
}

} // namespace

// A user's round trip on the real window: an item added, seen with its details, edited, and the
// data file holding the change.
class TestItemRoundTrip : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anAddedAndEditedItemReachesTheDataFile()
    {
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
};

QTEST_MAIN(TestItemRoundTrip)
#include "tst_itemroundtrip.moc"
