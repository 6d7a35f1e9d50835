/*
 * Checks the document form from the filling of its fields to the files and records that a save
 * leaves behind. A bench builds a temporary inventory with one item and a form in a shown window;
 * a test opens the form on a stored document or on none, changes it by drop, typing or calendar,
 * and saves. Loading and saving may finish after the call that began them, so the helpers wait
 * before the test goes on. Results are read from three places: the record, the bytes and names in
 * the inventory's folder, and the count of save notifications. Write failures are brought about
 * through a seam, to see that a failed save leaves the old state.
 */
#include "media/core/SampleFiles.h"
#include "support/FolderSnapshot.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"
#include "support/ui/ScriptedDialogs.h"

#include "media/editors/DocumentEditCtl.h"
#include "media/editors/DragDropImageView.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/DateField.h"
#include "ui/common/MonthCalendarView.h"
#include "ui/common/Popover.h"
#include "ui/common/SegmentedControl.h"
#include "ui/common/SystemBeep.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>

#include <memory>

namespace {

// A file that cannot be opened gives an empty array, so a comparison with known content fails and
// does not stop the test.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An inventory with the item "Lamp", a form in a window, and "DocRecordSave" counted.
struct FormBench {
    // The order of the members matters: the item is made by the fixture, and the form needs the
    // window. Destruction runs backwards, so the window and its form go before the store and the
    // folders they use.
    TempInventory home;
    StoreFixture fixture;
    std::shared_ptr<SB_InventoryItem> item = fixture.item("ITEM-1", "Lamp");
    QWidget window;
    // Owned by the window as its parent and never deleted here.
    DocumentEditCtl* form = new DocumentEditCtl(&window);
    int docSaves = 0;

    FormBench()
    {
        // Lets the calendar's popover be checked right after it opens or closes, without waiting
        // for an animation.
        Popover::setAnimationDuration(0);
        window.resize(600, 400);
        // Needed for the checks on labels: isVisible() is false for any widget whose window is not
        // shown.
        window.show();
        NotificationCenter::defaultCenter()->observe(
            NotificationNames::DocRecordSave, &window,
            [this](const NotificationCenter::Notification&) { ++docSaves; });
    }

    QString folder() const { return home.documentsFolder(); }
    QString sourceFolder() const
    {
        // Kept out of the inventory's folder, so the listings of that folder show only what the
        // form stored.
        const QString path = home.path("../sources");
        QDir().mkpath(path);
        return path;
    }
    // Without a document the form is opened for a new one. A file or snapshot to hand in has to be
    // set before this call, since setValues() is what fills the form. The wait at the end lets the
    // image view finish loading.
    void open(const std::shared_ptr<QNP_InventoryDocument>& document = {})
    {
        form->setDocumentRecord(document);
        form->setInventoryItemID(item->ID);
        form->setInventoryItemName(item->Name);
        form->setValues();
        QTRY_VERIFY(!form->imageView()->isLoading());
    }
    // Returns when the form is no longer saving, whether the save succeeded, failed or was refused
    // at once, so the caller has to check docSaves or the error label.
    void save()
    {
        form->saveButtonClick();
        QTRY_VERIFY(!form->isSaving());
    }
    QList<std::shared_ptr<QNP_InventoryDocument>> documents() const
    {
        return *fixture.model().documents;
    }
    // A stored photo with its file and thumbnail in the inventory's folder.
    std::shared_ptr<QNP_InventoryDocument> storedPhoto(const QString& id)
    {
        // The text is no picture on purpose. It shows at once whether a file was replaced, and a
        // thumbnail that cannot be decoded lets a test see the form without a picture.
        const QString path = StoreFixture::writeFile(id + ".jpg", "old file bytes");
        const QString thumbnail = StoreFixture::writeFile(id + "_t.jpg", "old thumbnail");
        auto document = fixture.document(id, *item->ID, path, thumbnail);
        document->name = QStringLiteral("Lamp photo");
        document->type = 0;
        return document;
    }
    // The bytes are JPEG whatever ending the name has. Tests that compare colours allow for the
    // small changes this format makes.
    QString picture(const QString& name, const QSize& size = {300, 200},
                    const QColor& colour = Qt::red)
    {
        return SampleFiles::picture(sourceFolder(), name, size, colour, "jpeg");
    }
    void drop(const QString& path)
    {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        // Hands the drop to the view directly, without a real drag. The mime data may sit on the
        // stack because it is used during the call.
        form->imageView()->performDragOperation(&mime, nullptr);
        // What the well shows is made on a worker.
        QTRY_VERIFY(!form->imageView()->isLoading());
    }
    QString stored(const QString& name) const { return QDir(folder()).filePath(name); }
};

} // namespace

class TestDocumentEditCtl : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void names_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("blanks only") << "   " << false;
        QTest::newRow("empty") << "" << false;
        // Blanks are ignored only in deciding whether a name is empty; they are not trimmed from a
        // name that is accepted.
        QTest::newRow("blanks around, stored as typed") << "  Lamp  " << true;
    }
    void names()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        FormBench bench;
        const auto document = bench.storedPhoto("DOC-1");
        bench.open(document);
        bench.form->tagNameCtl()->setText(typed);
        bench.save();
        // A refused name must stop the save before anything is announced, and the message shows in
        // that case only.
        QCOMPARE(bench.docSaves, accepted ? 1 : 0);
        QCOMPARE(bench.form->errorLabel()->isVisible(), !accepted);
        if (accepted) {
            QCOMPARE(*document->name, typed);
        } else {
            QCOMPARE(bench.form->errorLabel()->text(),
                     QStringLiteral("A document name cannot be empty!"));
            // The typed text stays in the form; the record keeps its old name.
            QCOMPARE(*document->name, QStringLiteral("Lamp photo"));
        }
    }

    void fillsAnExistingDocument()
    {
        FormBench bench;
        const auto document = bench.storedPhoto("DOC-1");
        // A type with no segment of its own. The form falls back to segment 0, and the save below
        // then writes 0 to the record.
        document->type = 7;
        document->desc.reset();
        document->dateAdded = QDateTime(QDate(2021, 3, 4), QTime(10, 30));
        bench.open(document);
        QCOMPARE(bench.form->titleLabel()->text(), QStringLiteral("Edit document"));
        QCOMPARE(bench.form->documentTypeCtl()->selectedSegment(), 0);
        QCOMPARE(bench.form->tagNameCtl()->text(), QStringLiteral("Lamp photo"));
        QCOMPARE(*document->desc, QString("")); // written when the form is filled
        QCOMPARE(bench.form->documentTSB(), *document->dateAdded);
        // Opening a document that has a file does not mark the file for replacement; only a new
        // file does.
        QVERIFY(!bench.form->isReplacingOldFile());
        // The thumbnail file holds no picture: the invitation shows.
        QVERIFY(bench.form->dropLabel()->isVisible());
        bench.save();
        QCOMPARE(*document->type, 0.0);
        QCOMPARE(bench.docSaves, 1);
    }

    void aDroppedPdfReplacesAPhoto()
    {
        FormBench bench;
        const auto document = bench.storedPhoto("DOC-1");
        bench.open(document);
        // A different kind of file than the stored one, so the ending in the path has to change
        // too. The page is smaller than the thumbnail's bound and keeps its 100 x 140 in both the
        // view and the thumbnail.
        bench.drop(SampleFiles::pdf(bench.sourceFolder(), "manual.pdf", {100, 140}, Qt::blue));
        QVERIFY(bench.form->isReplacingOldFile());
        QVERIFY(bench.form->dropLabel()->isHidden());
        QCOMPARE(bench.form->imageView()->image().size(), QSize(100, 140));
        bench.save();
        QCOMPARE(bench.docSaves, 1);
        // The new file has another name and so does not overwrite the old one; the form has to
        // remove DOC-1.jpg itself.
        QVERIFY(!QFileInfo::exists(bench.stored("DOC-1.jpg")));
        QCOMPARE(*document->path, bench.stored("DOC-1.pdf"));
        QVERIFY(bytesOf(*document->path).startsWith("%PDF"));
        // The thumbnail keeps its name, as it is a JPEG for either kind of file; only its content
        // changes.
        QCOMPARE(*document->thumbnail, bench.stored("DOC-1_t.jpg"));
        QCOMPARE(QImageReader(*document->thumbnail).size(), QSize(100, 140));
        QCOMPARE(*document->ID, QStringLiteral("DOC-1"));
    }

    void aDroppedJpegTakesThePlaceOfTheJpeg()
    {
        FormBench bench;
        const auto document = bench.storedPhoto("DOC-1");
        bench.open(document);
        const QString source = bench.picture("new.jpg");
        bench.drop(source);
        bench.save();
        // Old and new file share the name DOC-1.jpg here, so the replacement must not end with the
        // removal of the new file.
        QCOMPARE(*document->path, bench.stored("DOC-1.jpg"));
        QCOMPARE(bytesOf(*document->path), bytesOf(source));
        // Hidden files are listed as well, so a temporary file left over from the replacement
        // would show up.
        QCOMPARE(QDir(bench.folder()).entryList({"*.jpg", ".*"}, QDir::Files | QDir::Hidden),
                 QStringList({"DOC-1.jpg", "DOC-1_t.jpg"}));
    }

    void aDropAfterAHandedInFileIsStored()
    {
        FormBench bench;
        const auto document = bench.storedPhoto("DOC-1");
        // Set before the form is opened, as a caller would that already has a file. It counts as a
        // replacement without any drop.
        bench.form->setFileURL(QUrl::fromLocalFile(bench.picture("handed.jpg", {300, 200})));
        bench.open(document);
        QVERIFY(bench.form->isReplacingOldFile());
        QVERIFY(!bench.form->imageView()->image().isNull());
        const QString dropped = bench.picture("dropped.jpg", {120, 240}, Qt::blue);
        bench.drop(dropped);
        // The later drop wins over the file handed in; the differing sizes and colours show which
        // one is in use.
        QCOMPARE(bench.form->imageView()->image().size(), QSize(120, 240));
        bench.save();
        QCOMPARE(bytesOf(*document->path), bytesOf(dropped));
        QCOMPARE(QImageReader(*document->thumbnail).size(), QSize(120, 240));
        // The centre of the 120 x 240 thumbnail. The limit of 200 leaves room for JPEG losses,
        // while the red of the first file would fall far below it.
        QVERIFY(QImage(*document->thumbnail).pixelColor(60, 120).blue() > 200);
    }

    // A file of hundreds of MB is asked about on Save, naming its size: Cancel attaches nothing.
    void aLargeFileIsAskedAboutBeforeItIsAttached()
    {
        FormBench bench;
        bench.open();
        QFile sparse(bench.sourceFolder() + "/holiday.mkv");
        QVERIFY(sparse.open(QIODevice::WriteOnly));
        // Sets the length without writing data, so the file takes hardly any room where sparse
        // files are supported. The size counts in decimal units: 450,000,000 bytes read as 450.0
        // MB in the question.
        if (!sparse.resize(450'000'000))
            QSKIP("the file system holds no sparse file of 450 MB");
        sparse.close();
        bench.drop(sparse.fileName());
        // Taken after the drop and before the save, so the comparison at the end speaks of the
        // save alone.
        const QStringList before = FolderSnapshot::of(bench.folder());
        ScriptedDialogs dialogs;
        // The answer has to be laid ready first, because the question comes up while save() is
        // running.
        dialogs.answerButton(QMessageBox::Cancel);
        bench.save();
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests().first().text,
                 "Attach " + QLocale().quoteString("holiday.mkv") + ", a file of 450.0 MB?");
        QCOMPARE(bench.docSaves, 0);
        QVERIFY(bench.documents().isEmpty());
        QCOMPARE(FolderSnapshot::of(bench.folder()), before);
    }

    // A drop that did not count marks nothing for replacement: Save keeps file and thumbnail.
    void aRefusedDropKeepsTheFiles()
    {
        FormBench bench;
        const auto document = bench.storedPhoto("DOC-1");
        bench.open(document);
        // A path at which no file exists, so the drop has nothing to take.
        bench.drop(bench.folder() + "/gone.jpg");
        QVERIFY(!bench.form->isReplacingOldFile());
        bench.save();
        QCOMPARE(bench.docSaves, 1);
        QCOMPARE(bytesOf(*document->path), QByteArray("old file bytes"));
        QCOMPARE(bytesOf(*document->thumbnail), QByteArray("old thumbnail"));
    }

    void aNewDocumentIsTheMainPhotoOnlyOfAnItemWithout_data()
    {
        QTest::addColumn<bool>("hadDocuments");
        QTest::newRow("item without documents") << false;
        QTest::newRow("item with documents") << true;
    }
    void aNewDocumentIsTheMainPhotoOnlyOfAnItemWithout()
    {
        QFETCH(bool, hadDocuments);
        FormBench bench;
        // Gives the item a document but not a main photo; the last checks rely on
        // PrimaryDocumentID being unset up to the save.
        if (hadDocuments)
            bench.storedPhoto("DOC-1");
        bench.form->setImageSnapshot(QImage(bench.picture("snap.jpg")));
        bench.open();
        QCOMPARE(bench.form->titleLabel()->text(), QStringLiteral("Add a new document"));
        // A new document is offered the name of its item.
        QCOMPARE(bench.form->tagNameCtl()->text(), QStringLiteral("Lamp"));
        QVERIFY(bench.form->dropLabel()->isHidden());
        bench.form->documentTypeCtl()->setSelectedSegment(2);
        bench.save();
        QCOMPARE(bench.docSaves, 1);
        // New documents are added at the end of the list, so this holds with and without the
        // earlier one.
        const auto added = bench.documents().last();
        QCOMPARE(*added->itemID, *bench.item->ID);
        QCOMPARE(*added->type, 2.0);
        // A snapshot is pixels without a file behind them and is written as PNG, although it was
        // read from a JPEG here.
        QCOMPARE(*added->path, bench.stored(*added->ID + ".png"));
        QVERIFY(QFileInfo(*added->thumbnail).isFile());
        // An item that already had a document is left without a main photo, and not given the new
        // one; otherwise the new document's ID is set.
        if (hadDocuments)
            QVERIFY(!bench.item->PrimaryDocumentID);
        else
            QCOMPARE(bench.item->PrimaryDocumentID, added->ID);
    }

    void aFailedWriteKeepsTheOldFile()
    {
        FormBench bench;
        const auto document = bench.storedPhoto("DOC-1");
        bench.open(document);
        WriteSeam seam;
        // Stays in force until failWith({}) below, so the save runs into it whichever write comes
        // first.
        seam.failWith("disk full");
        bench.drop(SampleFiles::pdf(bench.sourceFolder(), "manual.pdf", {100, 140}, Qt::blue));
        bench.save();
        QCOMPARE(bench.docSaves, 0);
        QVERIFY(bench.form->errorLabel()->isVisible());
        QVERIFY(bench.form->errorLabel()->text().contains("disk full"));
        // The replacement was undone: the inventory on disk names the old files, still there.
        QCOMPARE(*document->path, bench.stored("DOC-1.jpg"));
        // The bytes are compared too, because an unchanged path alone would not show that the file
        // had been overwritten.
        QCOMPARE(bytesOf(*document->path), QByteArray("old file bytes"));
        QCOMPARE(bytesOf(*document->thumbnail), QByteArray("old thumbnail"));
        // Neither the new PDF nor a hidden temporary file may be left behind by the failed save.
        QCOMPARE(QDir(bench.folder()).entryList({"DOC-1*", ".*"}, QDir::Files | QDir::Hidden),
                 QStringList({"DOC-1.jpg", "DOC-1_t.jpg"}));

        seam.failWith({});
        // Nothing is dropped again: the form has to remember the waiting file after the failure,
        // so that the user can simply press Save once more.
        bench.save();
        QCOMPARE(bench.docSaves, 1);
        QCOMPARE(*document->path, bench.stored("DOC-1.pdf"));
        QVERIFY(!QFileInfo::exists(bench.stored("DOC-1.jpg")));
    }

    void aNewDocumentWhoseSaveFailedIsNotKept()
    {
        FormBench bench;
        WriteSeam seam;
        seam.failWith("disk full");
        bench.open();
        bench.drop(bench.picture("lamp.jpg"));
        bench.save();
        QCOMPARE(bench.docSaves, 0);
        // The record, the main photo of the item and the files in the folder all have to be taken
        // back, and not only the record.
        QVERIFY(bench.documents().isEmpty());
        QVERIFY(!bench.item->PrimaryDocumentID);
        QCOMPARE(QDir(bench.folder()).entryList(QDir::Files | QDir::Hidden), QStringList());
        seam.failWith({});
        bench.save();
        QCOMPARE(bench.docSaves, 1);
        // Exactly one: the record of the failed attempt must not come back beside the second.
        QCOMPARE(bench.documents().size(), 1);
    }

    void thumbnails_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("letterboxed");
        // The bound is 229 x 280. A picture of 300 x 200 is scaled by 229 / 300 to 229 x 153,
        // which leaves margins of about 63 rows; one of 229 x 280 fills the thumbnail completely.
        QTest::newRow("wider than the bound: fitted") << QSize(300, 200) << true;
        QTest::newRow("at the bound: its own size") << QSize(229, 280) << false;
    }
    void thumbnails()
    {
        QFETCH(QSize, picture);
        QFETCH(bool, letterboxed);
        FormBench bench;
        const auto document = bench.storedPhoto("DOC-1");
        bench.open(document);
        bench.drop(bench.picture("new.jpg", picture));
        QCOMPARE(bench.form->imageView()->image().size(), picture);
        bench.save();
        // Fitted: the 229 x 153 picture centred on the 229 x 280 thumbnail.
        const QImage stored(*document->thumbnail);
        QCOMPARE(stored.size(), QSize(229, 280));
        // The middle of the thumbnail, which lies in the red picture in both rows.
        QVERIFY(stored.pixelColor(114, 140).red() > 200);
        // The margins show the white the lists show thumbnails on, never black.
        const QColor top = stored.pixelColor(114, 20);
        // Red is high in white and in the red picture alike, so this check fails only for a dark
        // margin. Row 20 lies in the upper margin of the fitted picture.
        QVERIFY2(top.red() > 200, qPrintable(top.name()));
        // Green tells the two apart: high in the white margin, low where the red picture reaches
        // up to this row.
        QCOMPARE(top.green() > 200, letterboxed);
    }

    void dateFromTheCalendar()
    {
        FormBench bench;
        const auto document = bench.storedPhoto("DOC-1");
        document->dateAdded = QDateTime(QDate(2021, 3, 4), QTime(10, 30));
        bench.open(document);
        bench.form->calendarBtnClick();
        QVERIFY(bench.form->calendarPopover()->isShown());
        QCOMPARE(bench.form->calendarView()->selectedDate(), QDate(2021, 3, 4));
        QCOMPARE(bench.form->calendarView()->selectionColor(), QColor(0xfe, 0xa7, 0x1d, 0xc0));
        // Stands for a click on a day; the calendar is expected to close by itself after the
        // choice.
        emit bench.form->calendarView()->dateChosen(QDate(2022, 1, 2));
        QVERIFY(!bench.form->calendarPopover()->isShown());
        // The choice is held in the form until Save, so closing the form without saving would
        // leave the record as it was.
        QCOMPARE(*document->dateAdded, QDateTime(QDate(2021, 3, 4), QTime(10, 30)));
        bench.save();
        // The calendar gives only a day, so the stored time of 10:30 has to be joined to it.
        QCOMPARE(*document->dateAdded, QDateTime(QDate(2022, 1, 2), QTime(10, 30)));
    }

    // The date is typed as well as picked, and none while the document has none: Save stores
    // what the field shows, the stored time of day kept, and a text that reads as no date
    // stops it.
    void theDateIsTypedOrNone_data()
    {
        QTest::addColumn<QDateTime>("stored");
        QTest::addColumn<QString>("typed");   // "empty": Backspace over the date
        QTest::addColumn<QDateTime>("saved"); // at the stored time of day, else at any
        QTest::addColumn<QString>("message");
        const QDateTime morning(QDate(2021, 3, 4), QTime(10, 30));
        // Nothing is typed: keyClicks with an empty text sends no key at all.
        QTest::newRow("none stays none") << QDateTime() << "" << QDateTime() << "";
        // With no stored date there is no time of day to keep. The start of the day is only there
        // to make a valid value, and the test compares the date alone.
        QTest::newRow("typed into none")
            << QDateTime() << "5/6/2020" << QDate(2020, 5, 6).startOfDay() << "";
        QTest::newRow("typed over a date")
            << morning << "5/6/2020" << QDateTime(QDate(2020, 5, 6), QTime(10, 30)) << "";
        QTest::newRow("emptied") << morning << "empty" << QDateTime() << "";
        // February has no 31st day, so the text cannot be read as a date; the record keeps its old
        // value and nothing is announced.
        QTest::newRow("no date") << morning << "2/31/2020" << morning
                                 << "ERROR: 2/31/2020 is not a valid date!";
    }
    void theDateIsTypedOrNone()
    {
        QFETCH(QDateTime, stored);
        QFETCH(QString, typed);
        QFETCH(QDateTime, saved);
        QFETCH(QString, message);
        // The typed text depends on the locale: 5/6/2020 is the 6th of May here and the 5th of
        // June in many others. It is set before the form is built, so that the date field takes it
        // up.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Guards are used because a failing QCOMPARE returns from the function at once, and the
        // next test must not inherit the changed locale or sound handler.
        const auto locale = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });
        // Swallows the beep that a wrong entry may cause.
        SystemBeep::setHandler([] {});
        const auto sound = qScopeGuard([] { SystemBeep::setHandler({}); });
        FormBench bench;
        const auto document = bench.storedPhoto("DOC-1");
        // An invalid QDateTime in the table means no date, which the record keeps as an empty
        // optional and not as an invalid date.
        document->dateAdded = stored.isValid() ? std::optional(stored) : std::nullopt;
        bench.open(document);
        DateField* date = bench.form->dateField();
        QCOMPARE(date->text().trimmed(),
                 stored.isValid() ? QLocale().toString(stored.date(), date->displayFormat())
                                  : QString());
        // Keys typed into a field need the focus, and a window gets that only once it is active.
        QVERIFY(QTest::qWaitForWindowActive(&bench.window));
        // Enters the field as the Tab key would. The rows rely on it: typing replaces the whole
        // stored date, and a single Backspace empties it.
        date->setFocus(Qt::TabFocusReason);
        if (typed == "empty")
            QTest::keyClick(date, Qt::Key_Backspace);
        else
            QTest::keyClicks(date, typed);
        bench.save();
        const QLabel* error = bench.form->errorLabel();
        // A hidden label counts as no message, whatever text it may still hold.
        QCOMPARE(error->isHidden() ? QString() : error->text(), message);
        QCOMPARE(bench.docSaves, message.isEmpty() ? 1 : 0);
        // Only the row that types into an empty field gets past this block. In the others the
        // result is either no date or one with the known time of 10:30, so the whole value can be
        // compared.
        if (!saved.isValid() || stored.isValid()) {
            QCOMPARE(document->dateAdded, saved.isValid() ? std::optional(saved) : std::nullopt);
            return;
        }
        QVERIFY(document->dateAdded);
        QCOMPARE(document->dateAdded->date(), saved.date());
    }
};

QTEST_MAIN(TestDocumentEditCtl)
#include "tst_documenteditctl.moc"
