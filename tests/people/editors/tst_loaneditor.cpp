/*
 * Opens the loan editor from a button on a small stand-alone screen, fills in its controls and
 * saves, then checks what became of the loan. Expected values are compared with the record in the
 * store, the saved JSON, the controls themselves and the notifications heard. Choosing a borrower
 * goes through the editor's own list, whose rows are in name order rather than in the order the
 * contacts were stored. Popovers go away through the event loop, so tests wait for one to be gone
 * before they rely on its absence or open the next.
 */
#include "TestOpener.h"

#include "support/FakeClock.h"
#include "support/WriteSeam.h"

#include "people/editors/EditLoanCtl.h"
#include "people/editors/RBLAskDeleteLoanVC.h"
#include "store/RecordMetaTypes.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Loan.h"
#include "ui/cells/ItemScreenCells.h"
#include "ui/common/AGAvatarImageView.h"
#include "ui/common/ChromeTableView.h"
#include "ui/common/NamedImages.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDateEdit>
#include <QPlainTextEdit>

namespace {

const QString kItem = QStringLiteral("ITEM-1");
// A quarter past nine rather than midnight, so a comparison with this value also shows that the
// time of day was kept.
const QDateTime kOpened(QDate(2024, 5, 6), QTime(9, 15));

// Paints a small picture, writes it as PNG into a byte array and returns that as Base64, the form
// a contact's photo is stored in. The 20 by 20 size is checked again once the editor has decoded
// the photo.
QString base64Png()
{
    QImage image(QSize(20, 20), QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

// An inventory with contacts out of name order, one of them with a photo.
struct Contacts : Inventory {
    // Sorted by name without regard to case these become C2, C4, C1, C3, so rows 0 to 3 of the
    // borrower list are Ann, ann, bob and carl. Two names differ only in case to show what happens
    // to ties, and carl has no email.
    Contacts()
    {
        contact("C1", "bob", "bob@example.com");
        contact("C2", "Ann", "ann@example.com")->photo = base64Png();
        contact("C3", "carl", "");
        contact("C4", "ann", "other.ann@example.com");
    }
    // Returns the record that is in the store, so a caller can still set further fields such as
    // the photo after adding it.
    std::shared_ptr<QNP_Contact> contact(const QString& id, const QString& name,
                                         const QString& email)
    {
        auto contact = store.add(&QNP_Model::contacts, id, name);
        contact->email = email;
        return contact;
    }
    // Gives the IDs in the order the store holds them, without sorting, so a test can see whether
    // the editor rearranged the contacts themselves. Each contact must have an ID, as it is
    // dereferenced unchecked.
    QStringList contactIDs() const
    {
        QStringList ids;
        for (const auto& contact : *store.model().contacts)
            ids.append(*contact->ID);
        return ids;
    }
    // The list is a copy but its pointers are shared: it does not grow with later saves, while
    // changes to a loan show through it.
    QList<std::shared_ptr<QNP_Loan>> loans() const { return *store.model().loans; }
};

// The item screen's loan tab as far as the editor needs it.
class LoanScreen : public QWidget {
public:
    QPushButton* loanButton = new QPushButton(QStringLiteral("Loan"));
    EditorOpener* loanEditor = new EditorOpener(this);

    LoanScreen()
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(loanButton);
        resize(700, 600);
        show();
        // The popover is placed against the button, so the window is waited for before any test
        // opens an editor.
        QVERIFY(QTest::qWaitForWindowExposed(this));
    }
    // Without a loan the editor starts a new one for kItem; with one it edits that record in
    // place.
    EditLoanCtl* open(std::shared_ptr<QNP_Loan> loan = nullptr)
    {
        return loanEditor->open<EditLoanCtl>(loanButton, {}, std::move(loan), {kItem, {}});
    }
};

// The loan posts, in order, with the loan each carried (none when it carried none).
struct LoanPosts : QObject {
    QList<std::pair<QString, std::shared_ptr<QNP_Loan>>> heard;

    LoanPosts()
    {
        // Listens for a general refetch as well as the two loan posts, so a count of two after a
        // save also proves that no refetch was posted.
        for (const QString name :
             {NotificationNames::LoanCategorySave, NotificationNames::LoansUpdated,
              NotificationNames::dataReFetched})
            NotificationCenter::defaultCenter()->observe(
                name, this, [this](const NotificationCenter::Notification& n) {
                    // A post whose object holds no loan converts to a null pointer, which is how
                    // the list tells the two kinds apart.
                    heard.append({n.name, n.object.value<std::shared_ptr<QNP_Loan>>()});
                });
    }
};

// Chooses a row of the borrower list as the user does.
void pick(EditLoanCtl& editor, int row)
{
    // The same call closes a list that is already open, so the list must be closed when this runs.
    // The row counts in name order: row 3 is carl, whose ID is C3.
    editor.selectBorrower(editor.photoCtl());
    GenericSelectionVC* picker = editor.selectContactController();
    QVERIFY(picker);
    picker->mainTableView()->selectRow(row);
}

// True when the topmost layer is the named picture. That picture is asked for at the view's own
// size, since the same name at another size would not compare equal. A view without layers shows
// nothing, and the check for it must come before last().
bool showsNamed(const AGAvatarImageView* photo, const char* name)
{
    return !photo->layers().isEmpty() &&
           photo->layers().last() == NamedImages::image(QLatin1String(name), photo->size());
}

} // namespace

// Each test declares its inventory before its screen, so the screen is destroyed first, while the
// records it works on still exist.
class TestLoanEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aNewLoanSavedUntouchedLendsOneUnitFromTheOpening()
    {
        Contacts inventory;
        FakeClock clock(kOpened);
        LoanScreen screen;
        LoanPosts posts;
        EditLoanCtl* editor = screen.open();
        QCOMPARE(editor->titleLabel()->text(), QString("Add a new loan record"));
        // A new loan has no return-by date yet, so its date field starts disabled.
        QVERIFY(!editor->returnByDateCtl()->isEnabled());
        // Moves the time to 10:15 between opening and saving. The loan date expected below is
        // still 9:15, which shows that it is taken when the editor opens and not when it saves.
        clock.advanceSecs(3600);
        pick(*editor, 3); // carl, in name order
        QCOMPARE(editor->nameButton()->text(), QString("carl"));
        save(*editor);

        QCOMPARE(inventory.loans().size(), 1);
        const auto loan = inventory.loans().first();
        QCOMPARE(loan->name, QString("carl"));
        QCOMPARE(loan->loanedToID, QString("C3"));
        QCOMPARE(loan->itemID, kItem);
        QCOMPARE(loan->loanDate, kOpened);
        // A return date is stored even though none was asked for; return_date_set, false below, is
        // what says that it does not count.
        QCOMPARE(loan->returnDate, kOpened);
        const QJsonObject saved = inventory.saved("loans").first().toObject();
        QCOMPARE(saved["num_loaned"].toDouble(), 1.0);
        QCOMPARE(saved["num_returned"].toDouble(), 0.0);
        QCOMPARE(saved["returned"], QJsonValue(false));
        QCOMPARE(saved["return_date_set"], QJsonValue(false));
        // The order matters: the first post carries no loan, the second carries the very record
        // that is in the store.
        QCOMPARE(posts.heard.size(), 2);
        QCOMPARE(posts.heard[0].first, QString("LoanCategorySave"));
        QVERIFY(!posts.heard[0].second);
        QCOMPARE(posts.heard[1].first, QString("LoansUpdated"));
        QCOMPARE(posts.heard[1].second, loan);
        // The editor is about to be opened again from the same opener, so the first popover has to
        // be gone.
        QTRY_VERIFY(!screen.loanEditor->popover());

        // A failed write shows why, posts nothing and keeps the editor open.
        posts.heard.clear();
        // Installed only now, because the first save had to succeed.
        WriteSeam seam;
        seam.failWith(QStringLiteral("No space left on device"));
        editor = screen.open(loan);
        QCOMPARE(editor->titleLabel()->text(), QString("Edit item's loan record"));
        editor->categoryDescCtl()->setPlainText("Handle with care");
        save(*editor);
        QVERIFY(editor->errorLabel()->text().contains("No space left on device"));
        QVERIFY(posts.heard.isEmpty());
        QVERIFY(screen.loanEditor->isShown());
        // Still one loan: the failed save was an edit and added no second record.
        QCOMPARE(inventory.loans().size(), 1);
    }

    // Follows one loan through two saves. The return-by box decides whether the date counts and
    // leaves the date alone, while the returned box moves the number of units returned between 0
    // and 1.
    void theReturnByAndReturnedBoxes()
    {
        Contacts inventory;
        auto loan = inventory.store.add(&QNP_Model::loans, "L1", "bob");
        loan->itemID = kItem;
        loan->loanedToID = "C1";
        loan->loanDate = kOpened;
        // Fourteen days after 6 May is 20 May 2024, a date that differs from the loan date and so
        // cannot be mistaken for it.
        loan->returnDate = kOpened.addDays(14);
        loan->returnDateSet = true;
        LoanScreen screen;
        EditLoanCtl* editor = screen.open(loan);
        QVERIFY(editor->returnByCheck()->isChecked());
        QVERIFY(editor->returnByDateCtl()->isEnabled());
        QCOMPARE(editor->returnByDateCtl()->date(), kOpened.addDays(14).date());
        QVERIFY(!ItemScreenCells::loanCell(*loan).rdayField.hidden);

        // Unticking disables the date field but does not clear it: after the save the record still
        // has 20 May, only its flag is off.
        editor->returnByCheck()->setChecked(false);
        QVERIFY(!editor->returnByDateCtl()->isEnabled());
        editor->itemReturnedCtl()->setChecked(true);
        save(*editor);
        QCOMPARE(loan->returnDate, kOpened.addDays(14));
        QVERIFY(!loan->returnDateSet);
        QVERIFY(loan->returned);
        // The whole loan of one unit comes back at once. Unticking the box further down sets this
        // to 0 again and leaves the number lent at 1.
        QCOMPARE(loan->numItemsReturned, 1.0);
        // Built after the save, because the cell is a set of values taken from the loan and has to
        // be made anew to show a change.
        const LoanCellView cell = ItemScreenCells::loanCell(*loan);
        QVERIFY(cell.rdayField.hidden);
        QVERIFY(cell.rcalendarImageView.hidden);
        QCOMPARE(cell.calendarImageView.name, QString("QNCalendar3_OFF"));

        QTRY_VERIFY(!screen.loanEditor->popover());
        editor = screen.open(loan);
        QVERIFY(editor->itemReturnedCtl()->isChecked());
        // The reopened editor takes the state of the date field from the stored flag and not from
        // there being a date.
        QVERIFY(!editor->returnByDateCtl()->isEnabled());
        editor->itemReturnedCtl()->setChecked(false);
        save(*editor);
        QVERIFY(!loan->returned);
        QCOMPARE(loan->numItemsReturned, 0.0);
        QCOMPARE(loan->numItemsLoaned, 1.0);
    }

    void theBorrowerListSortsTheContactsByName()
    {
        Contacts inventory;
        LoanScreen screen;
        EditLoanCtl* editor = screen.open();
        QTest::mouseClick(editor->nameButton(), Qt::LeftButton);
        // The popover is deleted when it closes. A QPointer turns null then, which makes the wait
        // for its end below possible; a plain pointer would dangle.
        QPointer<Popover> list = editor->selectContactPopover();
        QVERIFY(list && list->isShown());
        GenericSelectionVC* picker = editor->selectContactController();
        QCOMPARE(picker->titleLabel()->text(), QString("Select the borrower"));
        QVERIFY(!picker->multiSelect());
        // Case-insensitive and stable: "Ann" was stored before "ann".
        QCOMPARE(inventory.contactIDs(), QStringList({"C2", "C4", "C1", "C3"}));
        QStringList rows;
        // The subtitle is the contact's email, so carl, who has none, ends in the joining blank.
        for (const auto& record : picker->selectionRecords())
            rows.append(record->name + " " + record->subtitle);
        QCOMPARE(rows, QStringList({"Ann ann@example.com", "ann other.ann@example.com",
                                    "bob bob@example.com", "carl "}));
        QVERIFY(!picker->selectionRecords().first()->image.isNull());
        QVERIFY(picker->selectionRecords().last()->image.isNull());

        // A second press closes the list; the order stays, and the next save keeps it.
        editor->selectBorrower(editor->photoCtl());
        QTRY_VERIFY(!list);
        QVERIFY(!editor->selectContactController());
        QCOMPARE(inventory.contactIDs(), QStringList({"C2", "C4", "C1", "C3"}));
        // Closing the list without a choice leaves the borrower empty.
        QCOMPARE(editor->nameButton()->text(), QString());
    }

    void aChosenContactShowsItsPhotoOrTheEmptyImage()
    {
        Contacts inventory;
        LoanScreen screen;
        EditLoanCtl* editor = screen.open();
        const AGAvatarImageView* photo = editor->photoCtl();
        // Two different pictures stand for no photo: this one while no borrower is chosen,
        // EmptyImage once a contact without a photo is.
        QVERIFY(showsNamed(photo, "UnknownContact"));
        QVERIFY(!photo->allowDrag());
        QVERIFY(!photo->allowDrop());

        pick(*editor, 0); // Ann, with a photo
        QCOMPARE(editor->borrowerID(), QString("C2"));
        QCOMPARE(photo->avImage().size(), QSize(20, 20));
        // Chosen after Ann on purpose: her picture must be taken away and not stay beside bob's
        // name.
        pick(*editor, 2); // bob, without
        QCOMPARE(editor->borrowerID(), QString("C1"));
        QVERIFY(photo->avImage().isNull());
        QVERIFY(showsNamed(photo, "EmptyImage"));
        QVERIFY(!showsNamed(photo, "UnknownContact"));
    }

    void noBorrowerCreatesNothing_data()
    {
        QTest::addColumn<bool>("chosenThenRemoved");
        QTest::newRow("none chosen") << false;
        QTest::newRow("removed") << true;
    }
    // A save without a borrower is refused with a message, adds no record and posts nothing,
    // whether none was ever chosen or the choice was taken back. The same editor can then be
    // corrected and saved.
    void noBorrowerCreatesNothing()
    {
        QFETCH(bool, chosenThenRemoved);
        Contacts inventory;
        LoanScreen screen;
        LoanPosts posts;
        EditLoanCtl* editor = screen.open();
        if (chosenThenRemoved) {
            pick(*editor, 0);
            // This button takes back the whole choice, ID and name as well as the picture.
            QTest::mouseClick(editor->deleteImageButton(), Qt::LeftButton);
            QVERIFY(!editor->borrowerID());
            QCOMPARE(editor->nameButton()->text(), QString());
            QVERIFY(showsNamed(editor->photoCtl(), "UnknownContact"));
        }
        save(*editor);
        QCOMPARE(editor->errorLabel()->text(),
                 QString("Loan record cannot be empty! Please choose the borrower."));
        QVERIFY(editor->errorLabel()->isVisible());
        QVERIFY(inventory.loans().isEmpty());
        QVERIFY(posts.heard.isEmpty());

        // Fixed, one loan.
        pick(*editor, 1);
        save(*editor);
        // Exactly one loan shows that the refused attempt left nothing behind. Row 1 is the second
        // Ann, C4.
        QCOMPARE(inventory.loans().size(), 1);
        QCOMPARE(inventory.loans().first()->loanedToID, QString("C4"));
    }

    // What the stored borrower ID names, whatever it is, shows as well as it can and is kept.
    void theStoredBorrowerShowsAndIsKept_data()
    {
        QTest::addColumn<QString>("borrower");
        QTest::addColumn<QString>("photo"); // the contact's photo text; null: no contact
        QTest::addColumn<bool>("pictureShown");
        // A null photo text tells the test to add no contact, so the loan names an ID that nothing
        // has.
        QTest::newRow("contact gone") << "C-gone" << QString() << false;
        QTest::newRow("photo") << "C9" << base64Png() << true;
        QTest::newRow("no photo") << "C9"
                                  << "" << false;
        // Qt's default Base64 decoding skips characters outside the alphabet and would still
        // produce the picture, so this row expects a strict reading.
        QTest::newRow("not strict Base64") << "C9" << base64Png().insert(6, "*!") << false;
        // Valid Base64, but the bytes it yields are not an image.
        QTest::newRow("Base64 of no picture")
            << "C9" << QString::fromLatin1(QByteArray("plain words").toBase64()) << false;
    }
    void theStoredBorrowerShowsAndIsKept()
    {
        QFETCH(QString, borrower);
        QFETCH(QString, photo);
        QFETCH(bool, pictureShown);
        Contacts inventory;
        // Asks for null and not for empty: an empty text still means a contact, one without a
        // photo.
        if (!photo.isNull())
            inventory.contact("C9", "Dora New", "")->photo = photo;
        // The loan's name differs from the contact's, so the checks show that the editor displays
        // and keeps the loan's own.
        auto loan = inventory.store.add(&QNP_Model::loans, "L1", "Dora Old");
        loan->itemID = kItem;
        loan->loanedToID = borrower;
        LoanScreen screen;
        EditLoanCtl* editor = screen.open(loan);
        QCOMPARE(editor->nameButton()->text(), QString("Dora Old"));
        QCOMPARE(editor->photoCtl()->avImage().isNull(), !pictureShown);
        // On opening, a contact without a usable photo gets the same picture as a missing one,
        // unlike a contact just picked from the list.
        QCOMPARE(showsNamed(editor->photoCtl(), "UnknownContact"), !pictureShown);
        save(*editor);
        QCOMPARE(loan->loanedToID, borrower);
        QCOMPARE(loan->name, QString("Dora Old"));
        QCOMPARE(inventory.loans().size(), 1);
    }

    void aChoiceInAnotherSelectionChangesNothing()
    {
        Contacts inventory;
        LoanScreen screen;
        EditLoanCtl* editor = screen.open();
        editor->selectBorrower(editor->photoCtl());
        QPointer<Popover> list = editor->selectContactPopover();

        // A picker of the same type that the editor did not open. The editor must react to its own
        // picker only, both to a choice and to a close.
        GenericSelectionVC other;
        other.setSelectionRecords({GenericSelectionRecord::make("C1", "bob")});
        other.reloadData();
        other.mainTableView()->selectRow(0);
        // Proves that the choice really took place, as otherwise the empty borrower below would
        // show nothing.
        QCOMPARE(other.selectedRecords().size(), 1);
        QCOMPARE(editor->nameButton()->text(), QString());
        QVERIFY(!editor->borrowerID());
        other.closeClick();
        QVERIFY(list->isShown());

        editor->selectContactController()->closeClick();
        QTRY_VERIFY(!list);
        QVERIFY(!editor->selectContactController());
    }

    void theConfirmationPostsOnOkAndClosesOnCancel()
    {
        Inventory inventory;
        LoanScreen screen;
        auto* confirmation = new RBLAskDeleteLoanVC;
        auto* popover = new Popover(&screen);
        popover->setContentWidget(confirmation);
        QStringList heard;
        NotificationCenter::defaultCenter()->observe(
            NotificationNames::LoanDeleteRequest, &screen,
            [&heard](const auto& n) { heard.append(n.name); });
        confirmation->itemNameCtl()->setText("Ann");
        popover->showRelativeTo({}, screen.loanButton, Qt::TopEdge);
        QVERIFY(popover->isShown());

        // OK only posts the request and leaves the popover standing; Cancel closes it and posts
        // nothing, so the count stays at one.
        confirmation->okButtonClick();
        QCOMPARE(heard, QStringList({"LoanDeleteRequest"}));
        QVERIFY(popover->isShown());
        confirmation->cancelButtonClick();
        QTRY_VERIFY(!popover->isVisible());
        QCOMPARE(heard.size(), 1);
    }
};

// The class is declared in a source file, so the moc output has to be included here, after it.
QTEST_MAIN(TestLoanEditor)
#include "tst_loaneditor.moc"
