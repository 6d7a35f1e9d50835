/*
 * Checks what the Dialogs functions ask of the user and hand back, in two ways. While a
 * ScriptedDialogs object is alive, calls are recorded in its requests() in call order and answered
 * from a queue, so start folders, filters and texts can be read without a window. Without one the
 * real box or file dialog opens; a blocking call is then driven by a zero timer armed before it,
 * which finds the active modal widget, reads it and closes it. The asynchronous ask() needs no
 * timer: tests wait for its box under the window. nextStart() wraps the scripted way where
 * remembered folders are checked.
 */
#include "support/TempInventory.h"
#include "support/ui/Contrast.h"
#include "support/ui/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProxyStyle>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStyle>
#include <QTest>
#include <QTimer>

namespace {

using Kind = FileFolders::Kind;

// Decides which Dialogs call nextStart() makes; a kind not named here is opened as a file.
bool isFolder(Kind kind)
{
    return kind == Kind::ImportFolder || kind == Kind::ExportFolder || kind == Kind::DownloadFolder;
}

// The start folder of the next dialog for the kind, answered with the path (empty: cancelled).
QString nextStart(Kind kind, const QString& answer = {})
{
    // A new script for each call, so first() below is the request of this very dialog and not of
    // an earlier one.
    ScriptedDialogs dialogs;
    // With nothing queued the dialog comes back unanswered, which counts as cancelled and must
    // leave the remembered folder alone.
    if (!answer.isEmpty())
        dialogs.answerPaths({answer});
    if (isFolder(kind))
        Dialogs::chooseFolder(nullptr, QStringLiteral("Folder"), kind);
    else
        Dialogs::openFile(nullptr, QStringLiteral("Open"), kind);
    // The folder as requested, before the answer took effect: a call with an answer still returns
    // the old start, and it takes a second call to see the answered folder.
    return dialogs.requests().first().directory;
}

// Asked for at each call rather than kept, so a test gets the location that holds at that moment.
// The path is returned whether or not the folder exists.
QString documents()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// A style whose dialog buttons carry their standard images, as some desktops' do.
class ButtonImagesStyle : public QProxyStyle {
public:
    // Changes one hint and leaves the others to the base style, so that the tested boxes otherwise
    // look and measure as usual.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

} // namespace

// Lets the enum travel through a test's data table, from addColumn() to QFETCH. The macro has to
// stand at global scope, hence outside the anonymous namespace.
Q_DECLARE_METATYPE(FileFolders::Kind)

class TestDialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test and turns QStandardPaths to its test locations, so settings
    // and data of the person running the tests stay untouched.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The expected filters, in the form QFileDialog takes: entries parted by two semicolons, the
    // first one being preselected. The document row has the single entry for all files, as no
    // pattern narrows that kind.
    void eachKindOffersItsFilesBeforeAllFiles_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("filter");
        QTest::newRow("PDF") << Kind::Pdf << "PDF files (*.pdf);;All files (*)";
        QTest::newRow("CSV") << Kind::Csv << "CSV files (*.csv);;All files (*)";
        QTest::newRow("JSON") << Kind::Json << "JSON files (*.json);;All files (*)";
        QTest::newRow("backup") << Kind::Backup << "Zip archives (*.zip);;All files (*)";
        QTest::newRow("address book")
            << Kind::VCard << "vCard files (*.vcf *.vcard);;All files (*)";
        QTest::newRow("photo") << Kind::Image
                               << "Images (*.png *.jpg *.jpeg *.gif *.bmp *.tif *.tiff *.webp);;"
                                  "All files (*)";
        QTest::newRow("document of any type") << Kind::Document << "All files (*)";
    }
    void eachKindOffersItsFilesBeforeAllFiles()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, filter);
        TempInventory home;
        // No answer is queued, so both calls below end as cancelled; only what they asked for
        // matters. Request 0 is the open dialog, request 1 the save dialog.
        ScriptedDialogs dialogs;
        Dialogs::openFile(nullptr, QStringLiteral("Open"), kind);
        Dialogs::saveFile(nullptr, QStringLiteral("Save"), kind, QStringLiteral("Export 1.txt"));
        QCOMPARE(dialogs.requests()[0].kind, Dialogs::Kind::OpenFile);
        QCOMPARE(dialogs.requests()[0].filter, filter);
        // An open dialog is given a bare folder, while a save dialog gets folder and proposed name
        // joined in one path, as checked further down. The name passes unchanged: "Export 1.txt"
        // keeps its space and its ending even in the PDF row.
        QCOMPARE(dialogs.requests()[0].directory, documents());
        QCOMPARE(dialogs.requests()[1].kind, Dialogs::Kind::SaveFile);
        QCOMPARE(dialogs.requests()[1].filter, filter);
        QCOMPARE(dialogs.requests()[1].directory, documents() + QStringLiteral("/Export 1.txt"));
    }

    // A home without a Documents folder, as a new account has: an open dialog starts in the
    // home folder and proposes no file name, a save dialog proposes its file there.
    void withoutADocumentsFolderDialogsStartAtHome_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("open") << false;
        QTest::newRow("save") << true;
    }
    void withoutADocumentsFolderDialogsStartAtHome()
    {
        QFETCH(bool, save);
        TempInventory home;
        // Guards the premise: were the folder there, the dialogs would have no reason to fall back
        // to the home folder.
        QVERIFY(!QFileInfo::exists(documents()));
        // A mark that survives if the timer never reads a dialog. An empty start value would not
        // do, since empty is just what the open row expects.
        QString proposed = QStringLiteral("(no dialog)");
        QString shownFolder;
        // Armed before the blocking call, it fires inside the dialog's own event loop, when that
        // dialog is the active modal widget. The locals captured by reference are still alive
        // then, because the call below has not returned.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // The name Qt's own widget dialog gives its file name field; the text is read before
            // reject() closes the dialog.
            proposed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            shownFolder = dialog->directory().absolutePath();
            dialog->reject();
        });
        // No ScriptedDialogs is in scope, so these calls open the real dialog and return only once
        // the timer has rejected it.
        if (save)
            Dialogs::saveFile(nullptr, QStringLiteral("Back up"), Kind::Backup,
                              QStringLiteral("stowbookBackup_5_3_2021.zip"));
        else
            Dialogs::openFile(nullptr, QStringLiteral("Restore all records from a file"),
                              Kind::Backup);
        // A null QString compares equal to an empty one, so the open row passes with an empty name
        // field.
        QCOMPARE(proposed, save ? QStringLiteral("stowbookBackup_5_3_2021.zip") : QString());
        QCOMPARE(shownFolder, QDir::homePath());
    }

    void aFolderDialogStartsInTheDocumentsFolderWithoutFilter()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        Dialogs::chooseFolder(nullptr, QStringLiteral("Select the import folder"),
                              Kind::ImportFolder, QStringLiteral("Select"));
        QCOMPARE(dialogs.requests()[0].kind, Dialogs::Kind::Directory);
        QCOMPARE(dialogs.requests()[0].directory, documents());
        // Unlike the file kinds, a folder kind sends no filter, not even the one for all files.
        QCOMPARE(dialogs.requests()[0].filter, QString());
        QCOMPARE(dialogs.requests()[0].prompt, QStringLiteral("Select"));
    }

    // Each kind starts where it was last used, and only that kind; a cancelled dialog keeps
    // the folder, a folder since removed gives way to the documents folder.
    void eachKindStartsWhereItWasLastUsed()
    {
        TempInventory home;
        QTemporaryDir dir;
        // The folders have to exist on disk: a remembered folder that is missing would be passed
        // over for the documents folder.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("reports")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("photos")));
        const QString reports = dir.filePath(QStringLiteral("reports"));
        const QString photos = dir.filePath(QStringLiteral("photos"));

        {
            // The braces end this script before nextStart() sets up its own, so two scripts never
            // overlap.
            ScriptedDialogs dialogs;
            // For a file the folder around it is remembered: answering reports/Summary.pdf makes
            // reports the next start. The PDF itself is never created.
            dialogs.answerPaths({reports + QStringLiteral("/Summary.pdf")});
            Dialogs::saveFile(nullptr, QStringLiteral("Save"), Kind::Pdf,
                              QStringLiteral("Summary.pdf"));
        }
        QCOMPARE(nextStart(Kind::Pdf), reports);
        // Saving a PDF must not move the start of another kind.
        QCOMPARE(nextStart(Kind::Csv), documents());

        // Still the documents folder, since the start is recorded before the answer counts. The
        // answer shows in the next line, and there as photos itself, not its parent: a chosen
        // folder is remembered as it is.
        QCOMPARE(nextStart(Kind::ImportFolder, photos), documents());
        QCOMPARE(nextStart(Kind::ImportFolder), photos);
        // Import and export folders are remembered apart, although both are chosen through
        // chooseFolder().
        QCOMPARE(nextStart(Kind::ExportFolder), documents());

        // The last unanswered call has left photos remembered, so removing it now tests the
        // fallback and not an empty memory.
        QVERIFY(QDir(photos).removeRecursively());
        QCOMPARE(nextStart(Kind::ImportFolder), documents());
    }

    void questionsTakeTheQueuedAnswers()
    {
        ScriptedDialogs dialogs;
        // Answers are used up in the order queued: the first question gets No, the second Yes. Two
        // different answers would expose a swapped or repeated one.
        dialogs.answerButton(QMessageBox::No);
        dialogs.answerButton(QMessageBox::Yes);
        QCOMPARE(Dialogs::question(nullptr, QStringLiteral("Delete the room?")), QMessageBox::No);
        QCOMPARE(Dialogs::question(nullptr, QStringLiteral("Delete the loan?"),
                                   QStringLiteral("It cannot be undone.")),
                 QMessageBox::Yes);
        QCOMPARE(dialogs.requests().size(), 2);
        // The second request is examined because it has both texts; the main and the informative
        // one must arrive in separate fields.
        QCOMPARE(dialogs.requests()[1].kind, Dialogs::Kind::Question);
        QCOMPARE(dialogs.requests()[1].text, QStringLiteral("Delete the loan?"));
        QCOMPARE(dialogs.requests()[1].informativeText, QStringLiteral("It cannot be undone."));
    }

    void unansweredDialogsGetTheSafeDefault()
    {
        // Nothing is queued, so each dialog below has to return by itself instead of waiting for a
        // person.
        ScriptedDialogs dialogs;
        Dialogs::critical(nullptr, QStringLiteral("ERROR: disk full"));
        // NoButton is none of the buttons on offer, so a caller that goes ahead only on Yes does
        // nothing.
        QCOMPARE(Dialogs::question(nullptr, QStringLiteral("Replace?")), QMessageBox::NoButton);
        // Tests for null and not merely for empty, which is how QFileDialog too reports a
        // cancelled choice.
        QVERIFY(Dialogs::openFileName(nullptr, QStringLiteral("Open")).isNull());
        QCOMPARE(dialogs.requests()[0].kind, Dialogs::Kind::Critical);
        QCOMPARE(dialogs.requests()[0].text, QStringLiteral("ERROR: disk full"));
    }

    void fileDialogsTakeTheQueuedPaths()
    {
        ScriptedDialogs dialogs;
        // One answerPaths() call serves one dialog, whatever the number of paths in it: three
        // dialogs need three calls, and the second list of two goes whole to the dialog for
        // several files. The paths need not exist.
        dialogs.answerPaths({QStringLiteral("/tmp/a.zip")});
        dialogs.answerPaths({QStringLiteral("/tmp/1.jpg"), QStringLiteral("/tmp/2.jpg")});
        dialogs.answerPaths({QStringLiteral("/tmp/out")});
        QCOMPARE(Dialogs::openFileName(nullptr, QStringLiteral("Restore all records from a file"),
                                       {}, QStringLiteral("*.zip")),
                 QStringLiteral("/tmp/a.zip"));
        QCOMPARE(Dialogs::openFileNames(nullptr, QStringLiteral("Images")).size(), 2);
        QCOMPARE(Dialogs::existingDirectory(nullptr, QStringLiteral("Folder")),
                 QStringLiteral("/tmp/out"));
        // This call names its filter itself instead of a kind, and the text arrives unaltered,
        // with no entry for all files added.
        QCOMPARE(dialogs.requests()[0].filter, QStringLiteral("*.zip"));
        QCOMPARE(dialogs.requests()[2].kind, Dialogs::Kind::Directory);
    }

    // The real box, titled as asked; the button pressed is the one that comes back.
    void alertButtonsCarryTheirTitles()
    {
        QStringList titles;
        QTimer::singleShot(0, [&titles] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            // The ampersand marks a shortcut letter and may be put in by the platform, so it is
            // dropped before comparing. text() returns a copy; the button keeps its own.
            for (QAbstractButton* button : box->buttons())
                titles.append(button->text().remove(QLatin1Char('&')));
            // The button is looked up by its standard value, not by its title: the one reading
            // "Download" is still Yes, and Yes is what alert() has to return.
            box->button(QMessageBox::Yes)->click();
        });
        const QMessageBox::StandardButton answer = Dialogs::alert(
            nullptr, Dialogs::Kind::Question, QStringLiteral("Application update"),
            QStringLiteral("A new version is available."), QMessageBox::Yes | QMessageBox::Cancel,
            QMessageBox::Yes, {{QMessageBox::Yes, QStringLiteral("Download")}});
        QCOMPARE(answer, QMessageBox::Yes);
        // Platforms order dialog buttons differently, so the titles are sorted to make the
        // comparison independent of that.
        titles.sort();
        QCOMPARE(titles, QStringList({QStringLiteral("Cancel"), QStringLiteral("Download")}));
    }

    // A button titled otherwise than its standard one carries none of the standard images,
    // which could say the opposite of its title (a waste bin on "Reload"); one as it is keeps
    // its own.
    void aRetitledButtonCarriesNoStandardImage()
    {
        // As on a desktop whose dialog buttons carry images.
        const QString style = QApplication::style()->name();
        // QApplication takes ownership of the new style and deletes the one before. That is why
        // the old style was kept by name and not by pointer.
        QApplication::setStyle(new ButtonImagesStyle);
        // Also runs when a failed check leaves the test early; otherwise the later tests would run
        // with the changed style.
        const auto restore = qScopeGuard([&style] { QApplication::setStyle(style); });
        // Filled by value inside the timer, so both icons can be examined after alert() has
        // returned.
        QIcon reload;
        QIcon cancel;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            reload = box->button(QMessageBox::Discard)->icon();
            cancel = box->button(QMessageBox::Cancel)->icon();
            box->button(QMessageBox::Cancel)->click();
        });
        Dialogs::alert(nullptr, Dialogs::Kind::Warning,
                       QStringLiteral("The data file was changed by another program."),
                       QStringLiteral("Reload the data file, or keep your version."),
                       QMessageBox::Discard | QMessageBox::Save | QMessageBox::Cancel,
                       QMessageBox::Save,
                       {{QMessageBox::Discard, QStringLiteral("Reload")},
                        {QMessageBox::Save, QStringLiteral("Keep My Version")}});
        // Discard was retitled "Reload", so it must have no image.
        QVERIFY(reload.isNull());
        // The counter-check: Cancel kept its title and has an image, which proves the style does
        // supply them. Without this, the line before would also pass on a style without any button
        // images.
        QVERIFY(!cancel.isNull());
    }

    // A short message under a longer title: the box is wide enough for the title bar to show
    // the title whole (in its bold type, beside its icon and buttons), not "Su…ess".
    void aBoxIsWideEnoughForItsTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("backup's success") << QStringLiteral("Success");
        QTest::newRow("long") << QStringLiteral("Restore all records from a file of a backup");
    }
    void aBoxIsWideEnoughForItsTitle()
    {
        QFETCH(QString, title);
        // Stays 0 if the timer never reaches a box, which then fails the comparison below.
        int width = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            width = box->width();
            box->button(QMessageBox::Ok)->click();
        });
        // Both messages are short, so they alone would give a narrow box; the last argument is the
        // window title that has to widen it.
        Dialogs::alert(nullptr, Dialogs::Kind::Information, QStringLiteral("Backup Status"),
                       QStringLiteral("Done."), QMessageBox::Ok, QMessageBox::Ok, {}, title);
        // Title bars commonly use bold type, which runs wider than the plain font. A title 60
        // pixels wide in bold thus asks for a box of at least 160.
        QFont bold = QApplication::font();
        bold.setBold(true);
        // The icon and three buttons of a title bar take some 100 pixels.
        QVERIFY2(width >= QFontMetrics(bold).horizontalAdvance(title) + 100,
                 qPrintable(QString::number(width)));
    }

    // The user can select and copy both lines of a real message, such as an address to open
    // by hand.
    void aMessagesTextsCanBeSelected()
    {
        QStringList selectable;
        QTimer::singleShot(0, [&selectable] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            // Looks through all labels in the box and keeps the texts of those that allow
            // selection by mouse, so no knowledge of the box's inner layout is needed.
            for (const QLabel* label : box->findChildren<QLabel*>())
                if (label->textInteractionFlags().testFlag(Qt::TextSelectableByMouse))
                    selectable.append(label->text());
            box->button(QMessageBox::Ok)->click();
        });
        Dialogs::warning(nullptr, QStringLiteral("No program could open the link."),
                         QStringLiteral("https://stowbook.example/"));
        // Asks whether the text is among those found, since neither their order nor further labels
        // matter. On failure the whole list is printed.
        QVERIFY2(selectable.contains(QStringLiteral("No program could open the link.")),
                 qPrintable(selectable.join(u'|')));
        QVERIFY2(selectable.contains(QStringLiteral("https://stowbook.example/")),
                 qPrintable(selectable.join(u'|')));
    }

    // A dialog opened from a view with a transparent style sheet, as the charts have, still
    // paints an opaque background its texts can be read on.
    void dialogsFromAStyledViewAreOpaque_data()
    {
        QTest::addColumn<bool>("print");
        QTest::newRow("print") << true;
        QTest::newRow("message") << false;
    }
    void dialogsFromAStyledViewAreOpaque()
    {
        QFETCH(bool, print);
        QWidget window;
        window.resize(400, 300);
        auto* host = new QWidget(&window);
        // A style sheet applies to a widget's children too, so a dialog parented to this host
        // would turn transparent with it.
        host->setStyleSheet(QStringLiteral("background: transparent"));
        window.show();
        QImage shot;
        QWidget* owner = nullptr;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            owner = dialog->parentWidget();
            // Taken before reject(), while the dialog is still laid out and shown; grab() renders
            // the widget itself, not the screen.
            shot = dialog->grab().toImage();
            dialog->reject();
        });
        if (print) {
            QPrinter printer;
            Dialogs::print(host, &printer, QStringLiteral("Print Chart"));
        } else {
            Dialogs::warning(host, QStringLiteral("The chart could not be printed."));
        }
        // The dialog hangs on the top-level window although the host was passed in, which puts it
        // out of reach of the host's style sheet.
        QCOMPARE(owner, &window);
        QVERIFY(!shot.isNull());
        const QColor background = Contrast::commonest(shot, shot.rect());
        QCOMPARE(background.alpha(), 255);
        // Two equal colours have a contrast ratio of 1, so a value below 1.1 means practically the
        // window's own background colour. The next check then wants something in the shot to stand
        // out from it clearly.
        QVERIFY(Contrast::ratio(background, window.palette().color(QPalette::Window)) < 1.1);
        QVERIFY(Contrast::strongest(shot, shot.rect(), background) >= 4.5);
    }

    // A question asked by a view goes with the view, although the window holds its box.
    void askedQuestionGoesWithTheViewThatAsked()
    {
        QWidget window;
        auto* view = new QWidget(&window);
        window.show();
        int answers = 0;
        Dialogs::ask(view, QStringLiteral("Allow?"), QMessageBox::Yes | QMessageBox::No, {},
                     [&answers](QMessageBox::StandardButton) { ++answers; });
        QTRY_VERIFY(window.findChild<QMessageBox*>());
        // The view dies while its question is open. The box must follow it, though the window, its
        // parent, lives on.
        delete view;
        QTRY_VERIFY(!window.findChild<QMessageBox*>());
        // Closing this way is no answer: the callback must not run, not even with a Cancel or
        // NoButton.
        QCOMPARE(answers, 0);
    }

    // The asynchronous question returns at once; the answer comes once through the callback,
    // and a withdrawn question closes its box without one.
    void askedQuestionAnswersThroughItsCallback()
    {
        QWidget window;
        window.show();
        QList<QMessageBox::StandardButton> answers;
        // Puts the same question each time and passes on what ask() returns, the function that
        // withdraws it. All answers gather in one list, so its size shows how often the callback
        // ran.
        const auto ask = [&] {
            return Dialogs::ask(&window, QStringLiteral("Allow?"),
                                QMessageBox::Yes | QMessageBox::No,
                                {{QMessageBox::Yes, QStringLiteral("Allow")}},
                                [&answers](QMessageBox::StandardButton b) { answers << b; });
        };
        // The returned function is dropped here, and the box stays open all the same: only calling
        // it withdraws the question.
        ask();
        QVERIFY(answers.isEmpty());
        QMessageBox* box = window.findChild<QMessageBox*>();
        QVERIFY(box && box->isVisible());
        // Blocks this window alone, not the whole application.
        QCOMPARE(box->windowModality(), Qt::WindowModal);
        QCOMPARE(box->button(QMessageBox::Yes)->text(), QStringLiteral("Allow"));
        // The list is compared right after the click without waiting, so the callback has to run
        // within the click.
        box->button(QMessageBox::No)->click();
        QCOMPARE(answers, QList<QMessageBox::StandardButton>{QMessageBox::No});

        const std::function<void()> withdraw = ask();
        QTRY_VERIFY(window.findChild<QMessageBox*>());
        withdraw();
        QTRY_VERIFY(!window.findChild<QMessageBox*>());
        // Still the one answer from the first question; withdrawing added none.
        QCOMPARE(answers.size(), 1);

        // From here on a script replies instead of a box.
        ScriptedDialogs dialogs;
        dialogs.answerButton(QMessageBox::Yes);
        ask();
        // Even a scripted answer must not come from within ask(): the size is still 1 here and
        // becomes 2 only once the event loop has run.
        QCOMPARE(answers.size(), 1);
        QTRY_COMPARE(answers.size(), 2);
        QCOMPARE(answers.last(), QMessageBox::Yes);
        QCOMPARE(dialogs.requests().first().text, QStringLiteral("Allow?"));
    }

    // As a person answers: Return on a question that offers Cancel keeps what would be lost.
    void returnOnAQuestionWithCancelCancels()
    {
        QWidget window;
        window.show();
        QList<QMessageBox::StandardButton> answers;
        Dialogs::ask(&window, QStringLiteral("Discard your changes?"),
                     QMessageBox::Discard | QMessageBox::Cancel, {},
                     [&answers](QMessageBox::StandardButton b) { answers << b; });
        QMessageBox* box = nullptr;
        // The extra parentheses keep the assignment whole inside the macro. It is repeated until
        // the box exists and is visible, as a key sent sooner would be lost.
        QTRY_VERIFY((box = window.findChild<QMessageBox*>()) && box->isVisible());
        // Sent to the box, not to a chosen button, so the default button decides: it has to be
        // Cancel, not Discard.
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_COMPARE(answers, QList<QMessageBox::StandardButton>{QMessageBox::Cancel});
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
