/*
 * Launches the shell over a temporary one-item inventory, opens the item screen's large popovers
 * and its filter box, and compares their rectangles with the space around them. Each test builds
 * its own Shell, whose constructor writes the data file, launches, finds the items screen and
 * selects the item, so a test starts from a ready screen. Tests check shell.screen before going
 * on, because the constructor stops early when the screen is not found. Geometry is read straight
 * after opening, which relies on initTestCase having set the popover animation to zero.
 */
#include "app/ShellTesting.h"
#include "support/TempInventory.h"
#include "support/ui/GermanTranslation.h"
#include "support/ui/ScriptedDialogs.h"

#include "app/AppDelegate.h"
#include "app/MainWindow.h"
#include "app/SectionRegistry.h"
#include "items/InventoryViewController.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/Popover.h"

#include <QAbstractButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>

#include <optional>

namespace {

// A data file of one item.
void writeInventory(const TempInventory& home)
{
    auto model = std::make_shared<QNP_Model>();
    model->allocateEmptyArrays();
    model->version = QStringLiteral("4.0");
    auto item = std::make_shared<SB_InventoryItem>();
    item->ID = QStringLiteral("A");
    item->Name = QStringLiteral("Lampe");
    model->assetscat->append(item);
    QString error;
    home.write(QStringLiteral("Stowbook.json"), model->toData(&error));
    // A failing QVERIFY records the failure and returns from this helper only, so the Shell
    // constructor that called it carries on. The check is for a null string: text of any kind in
    // error counts as a failure.
    QVERIFY(error.isNull());
}

QString describe(const QRect& rect)
{
    // Gives position, then size: a 300 by 200 rectangle at x 10, y 20 reads "10,20 300x200".
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

// The shell at its first start, in the window's default size, on the items screen with one
// selected item.
struct Shell {
    Shell()
    {
        // The file has to exist before launch, since the selection below expects its item in the
        // table.
        writeInventory(home);
        launch(delegate);
        screen = delegate.window()->findChild<InventoryViewController*>();
        // Leaves table null as well, so neither pointer may be used until screen has been checked.
        if (!screen)
            return;
        table = screen->findChild<QTableView*>(QStringLiteral("tableViewA"));
        table->selectRow(0);
    }
    bool inside(const Popover* popover, QString* why) const
    {
        // For a top-level window, geometry() leaves out the title bar and borders, so a popover
        // reaching over the title bar counts as outside. The text in why is filled on success too,
        // ready for QVERIFY2.
        const QRect window = delegate.window()->geometry();
        *why = describe(popover->frameGeometry()) + QStringLiteral(" in ") + describe(window);
        return window.contains(popover->frameGeometry());
    }

    // Members are built in this order and destroyed in reverse: the temporary home and the
    // scripted dialogs exist before the delegate and outlive it.
    TempInventory home;
    ScriptedDialogs dialogs;
    AppDelegate delegate{standardSections()};
    InventoryViewController* screen = nullptr;
    QTableView* table = nullptr;
};

} // namespace

// The item screen's large popovers at the window's default size: each lies inside the window.
class TestItemSheetsFit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        Popover::setAnimationDuration(0);
        // The window is 1100 wide by default, as the editor test confirms. On a narrower screen
        // this fails, and Qt Test then runs none of the test functions.
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().width() >= 1100);
    }

    void theItemEditorLiesInsideTheWindow_data()
    {
        QTest::addColumn<bool>("fromRow");
        QTest::newRow("add button") << false;
        QTest::newRow("edit of the selected row") << true;
    }
    void theItemEditorLiesInsideTheWindow()
    {
        QFETCH(bool, fromRow);
        Shell shell;
        QVERIFY(shell.screen);
        QCOMPARE(shell.delegate.window()->size(), QSize(1100, 720));
        // Two ways into the same popover: the edit handler works on the row the Shell selected,
        // while the add case goes through a real click on the button.
        if (fromRow)
            shell.screen->inventoryItemEditHandler();
        else
            QTest::mouseClick(
                shell.screen->findChild<QAbstractButton*>(QStringLiteral("addButtonA")),
                Qt::LeftButton);
        Popover* editor = shell.screen->RBLEditCategoryPopover();
        QVERIFY(editor && editor->isShown());
        QString why;
        QVERIFY2(shell.inside(editor, &why), qPrintable(why));
    }

    // At 1280 pixels, in either language, the open filter box shows every control whole.
    void theFilterBoxFitsAWindowOf1280_data()
    {
        QTest::addColumn<bool>("german");
        QTest::newRow("English") << false;
        QTest::newRow("German") << true;
    }
    void theFilterBoxFitsAWindowOf1280()
    {
        QFETCH(bool, german);
        // Declared before the Shell so that the translation is installed before widgets are built
        // and stays until they are gone. In the English row it remains empty.
        std::optional<GermanTranslation> translation;
        if (german)
            QVERIFY(translation.emplace().installed());
        Shell shell;
        QVERIFY(shell.screen);
        shell.delegate.window()->resize(1280, 800);
        shell.screen->showFilterBoxClick();
        auto* box = shell.screen->findChild<QWidget*>(QStringLiteral("filterBox"));
        // Polls until the box is exactly 141 high, so the controls are measured only after it has
        // opened.
        QTRY_COMPARE(box->height(), 141);
        const QList<QWidget*> controls = box->findChildren<QWidget*>();
        // Keeps the loop below from passing merely because no controls were found.
        QVERIFY(controls.size() > 10);
        for (const QWidget* control : controls) {
            // findChildren descends through all levels; only widgets exactly two levels below the
            // box are measured. Its direct children and the inner parts of compound controls are
            // passed over, as are explicitly hidden controls.
            if (control->isHidden() || control->parentWidget()->parentWidget() != box)
                continue;
            // Maps the control's origin into the box's coordinates, where box->rect() starts at
            // 0,0. In a box 1280 wide, a control at x 1200 with width 90 would end past the edge
            // and fail.
            const QRect shown(control->mapTo(box, QPoint()), control->size());
            QVERIFY2(box->rect().contains(shown),
                     qPrintable(control->objectName() + QStringLiteral(" at ") + describe(shown) +
                                QStringLiteral(" in ") + describe(box->rect())));
        }
    }

    void theAddDocumentSheetLiesInsideTheWindow()
    {
        Shell shell;
        QVERIFY(shell.screen);
        shell.screen->addDOCFileMenuHandler();
        Popover* sheet = shell.screen->RBLImportMediaPopover();
        QVERIFY(sheet && sheet->isShown());
        QString why;
        QVERIFY2(shell.inside(sheet, &why), qPrintable(why));
        QVERIFY(sheet->arrowShown());
    }
};

QTEST_MAIN(TestItemSheetsFit)
#include "tst_itemsheetsfit.moc"
