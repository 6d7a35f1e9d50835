/*
 * Drives the contact editor as a user would: it fills the form, picks or drops photos, searches an
 * address book, then saves and reads back the record. A test builds the inventory with its single
 * stored contact first, and then the fakes it needs: an address book, scripted file dialogs or
 * failing writes. It opens the editor through the opener and acts on the fields or handlers.
 * Results are read from the editor's labels and table, from the in-memory contact list and, for
 * names, from the saved data too. The shared address book and its file setting outlive a single
 * test, so tests that depend on them set or clear them before the search.
 */
#include "TestOpener.h"

#include "support/Fixture.h"
#include "support/WriteSeam.h"
#include "support/ui/ScriptedDialogs.h"

#include "media/core/HeifImage.h"
#include "people/editors/ContactPhoto.h"
#include "people/editors/EditContact.h"
#include "platform/AddressBook.h"
#include "platform/UserDefaults.h"
#include "store/records/QNP_Contact.h"
#include "ui/cells/ItemScreenCells.h"
#include "ui/common/AGAvatarImageView.h"
#include "ui/common/ChromeTableView.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScopeGuard>

namespace {

// Typed as a keyboard sends it: a character beyond ASCII (a typographic apostrophe from a
// compose key or a layout's third level) comes as a key event with its text.
void typeText(QWidget* widget, const QString& text)
{
    // Plain ASCII goes through keyClick, which takes a char. Other characters could not pass
    // through that, so they are sent as a press and release pair whose text holds the character.
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, c.toLatin1());
            continue;
        }
        // No key code fits such a character, so the widget must take it from the event's text; the
        // code stays Key_unknown.
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// An address book of given entries, so that a test needs no file.
class FakeAddressBook : public AddressBook {
public:
    // Tests fill these after construction; search reads them at the time of the call, so later
    // changes count as well.
    QList<AddressBookEntry> entries;
    QString error;

    // The object installs itself as the shared book for as long as it lives and withdraws on
    // destruction. Two of them at once would not nest: the end of either one leaves no override.
    FakeAddressBook() { AddressBook::setShared(this); }
    ~FakeAddressBook() override { AddressBook::setShared(nullptr); }
    Result search(const NameMatch& matches) const override
    {
        // With an error set the result carries the error and no entries, whatever the book holds.
        // The matcher is given "given family" joined by one blank, so a search text can span both
        // names.
        Result result{{}, error};
        for (const AddressBookEntry& entry : entries)
            if (error.isEmpty() && matches(entry.givenName + ' ' + entry.familyName))
                result.entries.append(entry);
        return result;
    }
};

QImage picture(int width, int height, QColor colour = Qt::darkCyan)
{
    // The format has an alpha channel, so a colour with transparency could be used as well.
    QImage image(QSize(width, height), QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The picture as a file's bytes; "HEIC" as a phone writes it, which Qt cannot read.
QByteArray encoded(const QImage& image, const char* format)
{
    // The buffer writes straight into this array and has to be open for writing before either
    // encoder gets it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (qstrcmp(format, "HEIC") == 0)
        HeifImage::write(image, buffer, 90);
    else
        image.save(&buffer, format);
    return bytes;
}

// Near the colour: HEIC is lossy.
bool near(const QColor& colour, const QColor& wanted)
{
    // Each channel may be off by up to 39. For pure red that accepts red from 216 to 255, and
    // green and blue from 0 to 39, so red is never taken for blue.
    return qAbs(colour.red() - wanted.red()) < 40 && qAbs(colour.green() - wanted.green()) < 40 &&
           qAbs(colour.blue() - wanted.blue()) < 40;
}

QImage storedPhoto(const QNP_Contact& contact)
{
    // A contact without a photo value is read like one with empty text, so callers that care about
    // the difference compare the field itself.
    return ItemScreenCells::contactPhoto(contact.photo.value_or(QString()));
}

// An inventory with one contact, Alice, and a shown window to open editors from. The screen is
// declared before the button and the opener because both are constructed with it.
struct Contacts : Inventory {
    QWidget screen;
    QPushButton* button = new QPushButton("Add", &screen);
    EditorOpener* opener = new EditorOpener(&screen);
    std::shared_ptr<QNP_Contact> alice = store.add(&QNP_Model::contacts, "C1", "Alice");

    Contacts()
    {
        screen.resize(900, 600);
        screen.show();
        // The window has to be on screen before an editor opens from it, since tests check
        // isVisible(), which is false for a child of a hidden window.
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // Alice is saved up front, so tests start from a stored state. A null string means that
        // the save succeeded.
        QVERIFY(QNData::shared()->saveData(false).isNull());
    }
    // Without a contact the editor makes a new one, which a save appends to the list; with one,
    // the save changes that record in place.
    EditContact* open(std::shared_ptr<QNP_Contact> contact = nullptr)
    {
        return opener->open<EditContact>(button, {}, std::move(contact), {});
    }
    // This copies the list but shares the records, so a contact taken from it is the one in the
    // store.
    QList<std::shared_ptr<QNP_Contact>> contacts() const { return *store.model().contacts; }
};

} // namespace

class TestContactEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and each data row, so a book installed earlier cannot answer a test
    // that sets a file path instead.
    void init() { AddressBook::setShared(nullptr); }

    // ---- Validation ----

    void namesAreCheckedTrimmedAndStoredAsTyped_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");
        // Three blanks are not an empty string, so this row passes only if the check for emptiness
        // trims the name first.
        QTest::newRow("blank") << false << "   "
                               << "A contact name cannot be empty!";
        QTest::newRow("taken") << false << "Alice"
                               << "A contact with the same name already exists!";
        // Trimming serves only the check for emptiness. "Alice " differs from "Alice", is accepted
        // as a second contact and keeps its blank.
        QTest::newRow("trailing blank is another name") << false << "Alice "
                                                        << "";
        // The contact being edited must not count as its own duplicate, or neither this row nor
        // the next could be saved.
        QTest::newRow("rename changing only the case") << true << "ALICE"
                                                       << "";
        QTest::newRow("unchanged") << true << "Alice"
                                   << "";
    }
    void namesAreCheckedTrimmedAndStoredAsTyped()
    {
        QFETCH(bool, editing);
        QFETCH(QString, name);
        QFETCH(QString, error);
        Contacts contacts;
        Posts posts;
        EditContact* editor = contacts.open(editing ? contacts.alice : nullptr);
        editor->categoryNameCtl()->setText(name);
        save(*editor);
        // A refused name must leave no trace: the list still has one contact, and Alice keeps her
        // name even where the editor held something else.
        if (!error.isEmpty()) {
            QCOMPARE(editor->errorLabel()->text(), error);
            QVERIFY(editor->errorLabel()->isVisible());
            QCOMPARE(contacts.contacts().size(), 1);
            QCOMPARE(*contacts.alice->name, QStringLiteral("Alice"));
            return;
        }
        // The popover may go away only after the save has returned, so the check is repeated until
        // it has or the time runs out.
        QTRY_VERIFY(!contacts.opener->popover());
        // A new contact is appended, so it is the last one. When editing, the list holds Alice
        // alone and the last one is she.
        const auto saved = contacts.contacts().last();
        QCOMPARE(*saved->name, name);
        QCOMPARE(contacts.contacts().size(), editing ? 1 : 2);
        // The model could be right while the written data is not, so the name is looked up in the
        // saved contacts too.
        QCOMPARE(contacts.saved("contacts").last().toObject().value("name").toString(), name);
    }

    void aSavePostsDataReFetchedThenContactsSave()
    {
        Contacts contacts;
        // Both observers append to one list, which makes the comparison below check the order and
        // also that each name is posted exactly once.
        QStringList heard;
        for (const QString name :
             {NotificationNames::dataReFetched, NotificationNames::ContactsSave})
            NotificationCenter::defaultCenter()->observe(
                name, &contacts.screen, [&heard](const auto& n) { heard.append(n.name); });
        EditContact* editor = contacts.open();
        editor->categoryNameCtl()->setText("Bob");
        save(*editor);
        QCOMPARE(heard, (QStringList{"dataReFetched", "ContactsSave"}));
    }

    void aFailedWriteShowsItsReasonAndKeepsTheEditorOpen()
    {
        Contacts contacts;
        // Created after the contacts, whose constructor saves and has to succeed; from failWith
        // on, writes report the given reason.
        WriteSeam seam;
        seam.failWith("disk full");
        EditContact* editor = contacts.open(contacts.alice);
        editor->categoryNameCtl()->setText("Alicia");
        save(*editor);
        // A closed editor would lose what the user typed, so after a failure it stays up with the
        // reason in its label.
        QVERIFY(contacts.opener->isShown());
        QVERIFY(editor->errorLabel()->text().contains("disk full"));
    }

    // ---- Photos ----

    void aPickedOrDroppedPictureIsStoredAsA100PointTiff_data()
    {
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<QByteArray>("format");
        // Two formats times two ways in give four rows, each with a name of its own for the test
        // log.
        for (const char* format : {"PNG", "HEIC"}) {
            QTest::addRow("picked %s", format) << false << QByteArray(format);
            QTest::addRow("dropped %s", format) << true << QByteArray(format);
        }
    }
    void aPickedOrDroppedPictureIsStoredAsA100PointTiff()
    {
        QFETCH(bool, dropped);
        QFETCH(QByteArray, format);
        Contacts contacts;
        // Red in the middle, blue at the sides that the square cuts away.
        QImage wide = picture(300, 200, Qt::blue);
        // Red covers x from 50 to 249, a band 200 wide and as wide as the picture is high. A
        // centred square starts at (300 - 200) / 2 = 50 and so holds red alone.
        for (int y = 0; y < 200; ++y)
            for (int x = 50; x < 250; ++x)
                wide.setPixelColor(x, y, Qt::red);
        // The file name has no suffix, so the format has to be recognised from the content.
        const QString path = fileWith(encoded(wide, format.constData()));
        EditContact* editor = contacts.open(contacts.alice);
        ScriptedDialogs dialogs;
        if (dropped) {
            editor->dropComplete(path);
        } else {
            // The answer has to be in place before the click, because the dialog is asked for
            // during that call.
            dialogs.answerPaths({path});
            editor->imageClick();
            QCOMPARE(dialogs.requests().first().text, QStringLiteral("Select a photo"));
            QVERIFY(dialogs.requests().first().filter.startsWith(QStringLiteral("Images (")));
            QVERIFY(dialogs.requests().first().filter.endsWith(QStringLiteral(";;All files (*)")));
        }
        save(*editor);
        const QString text = *contacts.alice->photo;
        QVERIFY(text.startsWith("SUkq") || text.startsWith("TU0A"));
        QVERIFY(!text.contains('\n'));
        // Decoding the stored text again checks what later readers will get, not what the editor
        // shows.
        const QImage stored = storedPhoto(*contacts.alice);
        QCOMPARE(stored.size(), QSize(100, 100));
        // Tells cropping from squeezing. After the crop, column 2 comes from about x = 50 + 2 * 2
        // = 54, which is red. Had the full width been scaled to 100, it would come from about x =
        // 6, which is blue. Column 97 checks the right side in the same way.
        QVERIFY2(near(stored.pixelColor(2, 50), Qt::red),
                 qPrintable(stored.pixelColor(2, 50).name()));
        QVERIFY(near(stored.pixelColor(97, 50), Qt::red));
    }

    void aFileThatIsNoPictureOrTooLargeChangesNothing()
    {
        Contacts contacts;
        // A 10 by 10 PNG, unlike the 100 by 100 TIFF that the editor produces. If a save encoded
        // the photo anew, the text would differ from the copy kept here.
        contacts.alice->photo = QString::fromLatin1(encoded(picture(10, 10), "PNG").toBase64());
        const QString before = *contacts.alice->photo;
        EditContact* editor = contacts.open(contacts.alice);
        editor->dropComplete(fileWith("not a picture"));
        // A file that is no picture is ignored without a message, which also leaves the label
        // empty for the next check.
        QVERIFY(editor->errorLabel()->text().isEmpty());
        QFile big(StoreFixture::filePath("big.png"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        // One byte over the limit. Growing the file by resize fills it with zeros, so it is no
        // picture either; that it still gets a message shows that the size is checked before the
        // content.
        QVERIFY(big.resize(ContactPhoto::maximumFileSize + 1));
        big.close();
        editor->dropComplete(big.fileName());
        QVERIFY(editor->errorLabel()->text().contains("16 MB"));
        // Another field is changed so that the save has something to write while the photo stays
        // untouched.
        editor->categoryDescCtl()->setText("notes");
        save(*editor);
        QCOMPARE(*contacts.alice->photo, before);
    }

    void aStoredPhotoThatDoesNotDecodeSurvivesAnEditOfTheNotes()
    {
        Contacts contacts;
        // The asterisk is outside the base64 alphabet, so no image can come from this text.
        contacts.alice->photo = QStringLiteral("not*base64");
        EditContact* editor = contacts.open(contacts.alice);
        // The editor shows no image here, just as after a removal. The save must still tell the
        // two apart and keep the text that it could not decode.
        QVERIFY(editor->photoCtl()->avImage().isNull());
        editor->categoryDescCtl()->setText("new notes");
        save(*editor);
        QCOMPARE(*contacts.alice->notes, QStringLiteral("new notes"));
        QCOMPARE(*contacts.alice->photo, QStringLiteral("not*base64"));
    }

    void noPhotoIsStoredAsEmptyTextAndRemovingOneEmptiesIt()
    {
        Contacts contacts;
        EditContact* editor = contacts.open();
        editor->categoryNameCtl()->setText("Bob");
        save(*editor);
        // The field has to hold a value that is empty. An unset optional would not compare equal
        // to it.
        QCOMPARE(contacts.contacts().last()->photo, std::optional<QString>(QString()));

        // Given a photo that decodes, so that the check for an image before the removal means
        // something.
        contacts.alice->photo = QString::fromLatin1(encoded(picture(10, 10), "PNG").toBase64());
        editor = contacts.open(contacts.alice);
        QVERIFY(!editor->photoCtl()->avImage().isNull());
        editor->deleteImageClick();
        save(*editor);
        QCOMPARE(*contacts.alice->photo, QString());
    }

    // ---- Address book ----

    void aTransferFillsTheFormAndFitsThePhotoWithMargins()
    {
        Contacts contacts;
        // The address without a country is laid out as the user's region writes addresses.
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
        // The default locale belongs to the whole process. The guard puts US English back even
        // when a failed check returns early, so that later tests lay out addresses as they expect.
        const auto english = qScopeGuard(
            [] { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); });
        FakeAddressBook book;
        // Two phone numbers, two mail addresses and two postal addresses: the first of each fills
        // the single-line fields, while both postal addresses go into the text box.
        AddressBookEntry entry{"Dora",
                               "Kim",
                               encoded(picture(200, 100, Qt::red), "PNG"),
                               {"+4930123", "555"},
                               {"dora@example.org", "kim@example.org"},
                               {{"", "", "Main St 1", "Berlin", "", "10115", "Germany"},
                                {"", "", "Dock 9", "Hamburg", "", "20457", ""}}};
        // The second entry does not match "kim", so a search that ignored its text would give two
        // rows.
        book.entries = {entry, {"Other", "Person", {}, {}, {}, {}}};
        EditContact* editor = contacts.open(contacts.alice);
        // The entry has no note, and the transfer must replace this text with nothing instead of
        // keeping it beside another person's data.
        editor->categoryDescCtl()->setText("old notes");
        editor->searchField()->setText("kim");
        editor->searchAction();
        QCOMPARE(editor->contactsTableView()->model()->rowCount(), 1);
        // A found row is not yet a chosen one; the button appears only once a row is selected.
        QVERIFY(!editor->transferBtn()->isVisible());
        editor->contactsTableView()->selectRow(0);
        QVERIFY(editor->transferBtn()->isVisible());
        editor->contactItemDoubleClickHandler();
        QCOMPARE(editor->categoryNameCtl()->text(), QStringLiteral("Dora Kim"));
        QCOMPARE(editor->phoneCtl()->text(), QStringLiteral("+4930123"));
        QCOMPARE(editor->emailCtl()->text(), QStringLiteral("dora@example.org"));
        QCOMPARE(editor->categoryDescCtl()->text(), QString());
        // Empty parts leave no blank line, and each address ends with a line break. The second has
        // no country, so the German default puts the postcode before the city, as in "20457
        // Hamburg".
        QCOMPARE(editor->addressCtl()->toPlainText(),
                 QStringLiteral("Main St 1\n10115 Berlin\nGermany\nDock 9\n20457 Hamburg\n"));
        save(*editor);
        const QImage stored = storedPhoto(*contacts.alice);
        // 200 by 100 is scaled to 100 by 50 and centred, with 25 transparent rows above and below.
        // Row 50 is therefore red and row 5 has alpha 0. A picked picture is cropped instead.
        QCOMPARE(stored.size(), QSize(100, 100));
        QCOMPARE(stored.pixelColor(50, 50), QColor(Qt::red));
        QCOMPARE(stored.pixelColor(50, 5).alpha(), 0);
    }

    // An address book exported from a phone may carry its photos as HEIC.
    void aTransferredHeicPhotoIsStored()
    {
        Contacts contacts;
        FakeAddressBook book;
        book.entries = {{"Dora", "Kim", encoded(picture(200, 100, Qt::red), "HEIC"), {}, {}, {}}};
        EditContact* editor = contacts.open(contacts.alice);
        // Passes the search text directly, without the search field; the row still has to be
        // selected before the transfer.
        editor->getMatchingContacts("dora");
        editor->contactsTableView()->selectRow(0);
        editor->transferContactInfo();
        save(*editor);
        const QImage stored = storedPhoto(*contacts.alice);
        QCOMPARE(stored.size(), QSize(100, 100));
        // HEIC does not keep colours exactly, so red is compared with a tolerance here; the
        // margin's alpha is still exactly 0.
        QVERIFY(near(stored.pixelColor(50, 50), Qt::red));
        QCOMPARE(stored.pixelColor(50, 5).alpha(), 0);
    }

    void aTransferWithoutPhoneOrPhotoEmptiesThemAndStoresNoPhoto()
    {
        Contacts contacts;
        FakeAddressBook book;
        book.entries = {{"Eve", "Nil", {}, {}, {}, {}}};
        // Alice starts with a photo and gets a phone number typed below, so that the empty values
        // at the end can only come from the transfer.
        contacts.alice->photo = QString::fromLatin1(encoded(picture(10, 10), "PNG").toBase64());
        EditContact* editor = contacts.open(contacts.alice);
        editor->phoneCtl()->setText("123");
        editor->getMatchingContacts("eve");
        editor->contactsTableView()->selectRow(0);
        editor->transferContactInfo();
        QCOMPARE(editor->phoneCtl()->text(), QString());
        QCOMPARE(editor->categoryNameCtl()->text(), QStringLiteral("Eve Nil"));
        save(*editor);
        QCOMPARE(*contacts.alice->photo, QString());
    }

    void anEmptySearchListsTheWholeBookAndHidesTheTransferButton()
    {
        Contacts contacts;
        FakeAddressBook book;
        book.entries = {{"Eve", "Nil", {}, {}, {}, {}}, {"Ada", "Byron", {}, {}, {}, {}}};
        EditContact* editor = contacts.open();
        // A narrow search with a selected row comes first, so that the button is visible and its
        // hiding can be seen.
        editor->getMatchingContacts("eve");
        editor->contactsTableView()->selectRow(0);
        QVERIFY(editor->transferBtn()->isVisible());
        editor->searchField()->clear();
        editor->searchAction();
        // An empty text matches everyone. The new list has no selected row, so there is nothing to
        // transfer and the button goes.
        QCOMPARE(editor->contactsTableView()->model()->rowCount(), 2);
        QVERIFY(!editor->transferBtn()->isVisible());
    }

    // The people of a book show as soon as it is chosen, before anything is typed.
    void choosingTheBookListsItsPeople()
    {
        Contacts contacts;
        // Without the stored path no book is chosen, which is the state a new user starts in.
        UserDefaults::removeObjectForKey(AddressBook::FileKey);
        ScriptedDialogs dialogs;
        dialogs.answerPaths({Fixture::path("people/iphone-us-3.0.vcf")});
        EditContact* editor = contacts.open();
        QTest::mouseClick(editor->findChild<QPushButton*>("chooseBookButton"), Qt::LeftButton);
        // One question for one click: listing the people right after the choice must not ask for
        // the file again.
        QCOMPARE(dialogs.requests().size(), 1);
        const QAbstractItemModel* rows = editor->contactsTableView()->model();
        QCOMPARE(rows->rowCount(), 2);
        QCOMPARE(rows->index(0, 0).data().toString(), QStringLiteral("Patrick O’Brien"));
        QCOMPARE(rows->index(1, 0).data().toString(), QStringLiteral("Linh Nguyen"));
    }

    // Typed with the keyboard's straight apostrophe, a name finds the typographic one phones
    // write, and the other way round; so do quotes.
    void straightAndTypographicApostrophesFindEachOther_data()
    {
        // "family" is what the book holds and "typed" what the user enters; the rows cover both
        // directions.
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("typed");
        QTest::newRow("straight finds typographic") << "O’Brien"
                                                    << "o'brien";
        QTest::newRow("typographic finds straight") << "O'Brien"
                                                    << "O’Brien";
        // The modifier letter is a third character that looks like an apostrophe, and the blank
        // after it has to match as well.
        QTest::newRow("a modifier letter apostrophe") << "Oʼ Neill"
                                                      << "o' neill";
        // Low and high German quotes both match the straight one, and a part of the name is enough
        // to find it.
        QTest::newRow("quotes") << "„Bär“ Huber"
                                << "\"bär\"";
    }
    void straightAndTypographicApostrophesFindEachOther()
    {
        QFETCH(QString, family);
        QFETCH(QString, typed);
        Contacts contacts;
        FakeAddressBook book;
        // "Obrien" has no apostrophe. If the search dropped apostrophes instead of treating their
        // forms as equal, "o'brien" would find this entry too and the count would be 2.
        book.entries = {{"Pat", family, {}, {}, {}, {}}, {"Ann", "Obrien", {}, {}, {}, {}}};
        EditContact* editor = contacts.open();
        // QTest::keyClicks handles Latin-1 alone and would lose the typographic characters, hence
        // the helper.
        typeText(editor->searchField(), typed);
        QTest::keyClick(editor->searchField(), Qt::Key_Return);
        QCOMPARE(editor->contactsTableView()->model()->rowCount(), 1);
        QCOMPARE(editor->contactsTableView()->model()->index(0, 0).data().toString(),
                 "Pat " + family);
    }

    // A card as a phone exports it: the address laid out as its country writes it, the note
    // into the notes; the photo that does not decode is told, the rest transferred.
    void aPhonesCardTransfersItsNoteAndUsAddress()
    {
        Contacts contacts;
        // No fake is installed, so the search reads this file through the real parser.
        AddressBook::setFilePath(Fixture::path("people/iphone-us-3.0.vcf"));
        EditContact* editor = contacts.open();
        QTest::keyClicks(editor->searchField(), "O'Brien");
        QTest::keyClick(editor->searchField(), Qt::Key_Return);
        QCOMPARE(editor->contactsTableView()->model()->rowCount(), 1);
        editor->contactsTableView()->selectRow(0);
        editor->transferContactInfo();
        QCOMPARE(editor->categoryNameCtl()->text(), QStringLiteral("Patrick O’Brien"));
        QCOMPARE(editor->categoryDescCtl()->text(),
                 QStringLiteral("Neighbor – has our spare key\nWaters the plants in July"));
        QCOMPARE(editor->addressCtl()->toPlainText(),
                 QStringLiteral("742 Evergreen Terrace\nSpringfield, IL 62704\nUnited States\n"));
        // The label reports the one part that failed, while the name, note and address above have
        // been filled in.
        QCOMPARE(editor->errorLabel()->text(),
                 QStringLiteral("The photo of \"Patrick O’Brien\" in the address book cannot be "
                                "read; the rest was transferred."));
        // The message about the photo is a notice and does not block saving. The contact gets
        // empty photo text, not the undecodable data.
        save(*editor);
        const auto added = contacts.contacts().last();
        QCOMPARE(added->notes,
                 QStringLiteral("Neighbor – has our spare key\nWaters the plants in July"));
        QCOMPARE(*added->photo, QString());
    }

    void aFileThatIsNoAddressBookIsTold()
    {
        Contacts contacts;
        ScriptedDialogs dialogs;
        // The file exists and can be read but holds a picture, so the message has to come from its
        // content and not from a failure to open it.
        const QString path = fileWith(encoded(picture(4, 4), "PNG"));
        dialogs.answerPaths({path});
        EditContact* editor = contacts.open();
        editor->chooseAddressBook();
        // The message gives the bare file name, without the folder.
        QCOMPARE(editor->errorLabel()->text(),
                 QStringLiteral("\"%1\" is no address book: it holds no contact card (vCard) "
                                "that can be read.")
                     .arg(QFileInfo(path).fileName()));
        QCOMPARE(editor->contactsTableView()->model()->rowCount(), 0);
    }

    void anUnreadableBookShowsOneLineNamingItAndKeepsTheFields()
    {
        Contacts contacts;
        // Nothing creates this file, so the path is set but reading it fails.
        AddressBook::setFilePath(StoreFixture::filePath("gone.vcf"));
        EditContact* editor = contacts.open(contacts.alice);
        editor->phoneCtl()->setText("123");
        editor->searchField()->setText("a");
        editor->searchAction();
        QVERIFY(editor->errorLabel()->text().contains("gone.vcf"));
        // The label has to stay on one line, even if the reason for the failure were given in
        // several.
        QVERIFY(!editor->errorLabel()->text().contains('\n'));
        // A failed search must not touch the form: both the number just typed and the loaded name
        // are still there.
        QCOMPARE(editor->phoneCtl()->text(), QStringLiteral("123"));
        QCOMPARE(editor->categoryNameCtl()->text(), QStringLiteral("Alice"));
        QCOMPARE(editor->contactsTableView()->model()->rowCount(), 0);
    }

    void theFixtureFileIsSearchedByFoldedName()
    {
        Contacts contacts;
        AddressBook::setFilePath(Fixture::path("people/contacts.vcf"));
        EditContact* editor = contacts.open();
        // Lower case without the diaeresis finds "Zoë Müller", so both case and accents are folded
        // before comparing.
        editor->getMatchingContacts("zoe");
        QCOMPARE(editor->contactsTableView()->model()->rowCount(), 1);
        editor->contactsTableView()->selectRow(0);
        editor->transferContactInfo();
        QCOMPARE(editor->categoryNameCtl()->text(), QStringLiteral("Zoë Müller"));
        QCOMPARE(editor->phoneCtl()->text(), QStringLiteral("+15550199"));
    }

    void theBookIsPickedOnceAndKeptInTheSetting()
    {
        Contacts contacts;
        UserDefaults::removeObjectForKey(AddressBook::FileKey);
        ScriptedDialogs dialogs;
        dialogs.answerPaths({Fixture::path("people/contacts.vcf")});
        EditContact* editor = contacts.open();
        // The search starts with no book chosen, so the search itself has to ask for one and then
        // go on with the same text.
        editor->searchField()->setText("smith");
        editor->searchAction();
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests().first().filter,
                 QStringLiteral("vCard files (*.vcf *.vcard);;All files (*)"));
        QCOMPARE(AddressBook::filePath(), Fixture::path("people/contacts.vcf"));
        QCOMPARE(editor->contactsTableView()->model()->rowCount(), 1);
        // The path is now in the setting, so the second search finds it and the count of questions
        // stays at 1.
        editor->searchAction();
        QCOMPARE(dialogs.requests().size(), 1);
    }

    // Return in the search searches, also the first time, when the search asks for the book in
    // a file dialog that takes the keyboard while it is open: Save is not pressed.
    void returnInTheSearchOnlySearches()
    {
        Contacts contacts;
        UserDefaults::removeObjectForKey(AddressBook::FileKey);
        EditContact* editor = contacts.open();
        Popover* popover = contacts.opener->popover();
        // Return reaches a default button only in the active window, so the popover has to be
        // active for the test to mean anything.
        QVERIFY(QTest::qWaitForWindowActive(popover));
        // A valid name makes an accidental Save visible. With an empty name the save would be
        // refused and the contact count would stay at 1 anyway.
        QTest::keyClicks(editor->categoryNameCtl(), "Cleo");
        // Stands in for the file dialog: a window of its own that takes activation from the
        // popover and gives it up again while the Return key is still being handled.
        QWidget fileDialog;
        int asked = 0;
        Dialogs::setAnswerer([&](const Dialogs::Request&) {
            ++asked;
            fileDialog.show();
            fileDialog.activateWindow();
            [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&fileDialog);
            fileDialog.hide();
            return Dialogs::Answer{QMessageBox::Ok, {Fixture::path("people/contacts.vcf")}};
        });
        QTest::mouseClick(editor->searchField(), Qt::LeftButton);
        QTest::keyClicks(editor->searchField(), "smith");
        QTest::keyClick(editor->searchField(), Qt::Key_Return);
        // The answerer refers to local variables of this test, so it is removed before they go out
        // of scope.
        Dialogs::setAnswerer({});
        QCOMPARE(asked, 1);
        QCOMPARE(editor->contactsTableView()->model()->rowCount(), 1);
        // Leaves time for events still queued, since a press of Save could arrive after the key
        // call has returned.
        QTest::qWait(50);
        QVERIFY(popover->isShown());
        QCOMPARE(contacts.contacts().size(), 1);
        // With the book chosen, Return searches again and still saves nothing.
        popover->activateWindow();
        // The file dialog took the activation, so the popover needs it back before the second
        // Return counts as a real one.
        QVERIFY(QTest::qWaitForWindowActive(popover));
        QTest::keyClick(editor->searchField(), Qt::Key_Return);
        QTest::qWait(50);
        QVERIFY(popover->isShown());
        QCOMPARE(contacts.contacts().size(), 1);
        QCOMPARE(editor->contactsTableView()->model()->rowCount(), 1);
    }

private:
    static QString fileWith(const QByteArray& bytes)
    {
        // Counts over the whole run, so no two calls share a name and a file from an earlier test
        // is not overwritten.
        static int made = 0;
        return StoreFixture::writeFile(QStringLiteral("file-%1").arg(++made), bytes);
    }
};

// Makes the application object that widgets need and runs the private slots. The moc output is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestContactEditor)
#include "tst_contacteditor.moc"
