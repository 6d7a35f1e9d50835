/*
 * Opens the shared preview panel on sample files and checks what it shows and how it deals with
 * its owner. A small Owner stands in for the view behind the panel: it supplies the item and the
 * frame to open from, and records the keys passed on. Most tests go through open(), which hides
 * the panel before toggling it, since toggling a visible panel would close it. The panel outlives
 * each test, so cleanup() hides it again.
 */
#include "media/core/SampleFiles.h"

#include "media/core/SBPreviewItem.h"
#include "media/editors/PreviewPanel.h"
#include "media/editors/PreviewPanelController.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// An owner as the documents tab is one: it hands out one item and counts the keys it gets.
class Owner : public PreviewPanelController {
public:
    // Null until preview() is called. Tests also hold on to it by shared pointer to compare
    // identity.
    std::shared_ptr<SBPreviewItem> item;
    // A null rectangle stands for a row that is not in view.
    QRect source;
    QList<int> keys;

    void preview(const QString& path)
    {
        const QUrl url = QUrl::fromLocalFile(path);
        item = SBPreviewItem::initWithOriginalURL(url, url);
    }
    std::shared_ptr<SBPreviewItem> previewItem() override { return item; }
    bool previewPanelHandleKeyPress(QKeyEvent* event) override
    {
        // The keys are kept in order of arrival, and true reports the press as handled.
        keys.append(event->key());
        return true;
    }
    QRect sourceFrameOnScreen() override { return source; }
    QImage transitionImage() override { return item ? item->iconImage() : QImage(); }
};

} // namespace

// The temporary folder is shared by all tests of the run, so each sample has a file name of its
// own.
class TestPreviewPanel : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString folder() const { return m_dir.path(); }

    PreviewPanel* open(Owner& owner, const QString& path)
    {
        owner.preview(path);
        PreviewPanel* panel = PreviewPanel::sharedPreviewPanel();
        // Brings the panel to a known hidden state, so the toggle below opens it whatever the test
        // did before.
        panel->orderOut();
        PreviewPanel::toggle(&owner);
        return panel;
    }

private Q_SLOTS:
    // Points QStandardPaths at its test locations, away from the user's own data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup() { PreviewPanel::sharedPreviewPanel()->orderOut(); }

    void eachKindShows_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("content");
        // The enum travels through the table as an int, so it needs no registration as a meta
        // type. eachKindShows() casts it back the same way for the comparison.
        const auto content = [](PreviewPanel::Content kind) { return int(kind); };
        QTest::newRow("JPEG") << SampleFiles::picture(folder(), "lamp.jpg", {300, 200}, Qt::red,
                                                      "jpeg")
                              << content(PreviewPanel::Content::Image);
        QTest::newRow("PDF") << SampleFiles::pdf(folder(), "manual.pdf", {200, 280}, Qt::blue)
                             << content(PreviewPanel::Content::Pdf);
        QTest::newRow("text") << SampleFiles::file(folder(), "notes.txt", "Bought in 2019\n")
                              << content(PreviewPanel::Content::Text);
        // The length 5 is given because the data starts with a zero byte, at which a plain C
        // string would end and leave the file empty.
        QTest::newRow("binary") << SampleFiles::file(folder(), "blob.bin",
                                                     QByteArray("\x00\x01\x02\xff\xfe", 5))
                                << content(PreviewPanel::Content::Icon);
        // From here on the content cannot be shown, for four different reasons, and each has to
        // end in the icon view rather than an empty panel.
        QTest::newRow("JPEG that does not decode")
            << SampleFiles::corruptJpeg(folder(), "broken.jpg")
            << content(PreviewPanel::Content::Icon);
        QTest::newRow("PDF that does not load")
            << SampleFiles::file(folder(), "fake.pdf", "%PDF-1.4 no more")
            << content(PreviewPanel::Content::Icon);
        QTest::newRow("picture too large to decode")
            << SampleFiles::hugePng(folder(), "huge.png") << content(PreviewPanel::Content::Icon);
        QTest::newRow("missing file")
            << folder() + "/gone.jpg" << content(PreviewPanel::Content::Icon);
    }
    void eachKindShows()
    {
        QFETCH(QString, path);
        QFETCH(int, content);
        Owner owner;
        PreviewPanel* panel = open(owner, path);
        QVERIFY(panel->isVisible());
        // Loading may go on after the panel is visible, so the kind of content is judged only once
        // it has ended.
        QTRY_VERIFY(!panel->isLoading());
        QCOMPARE(int(panel->content()), content);
        QCOMPARE(panel->windowTitle(), owner.item->previewItemTitle());
        switch (panel->content()) {
        case PreviewPanel::Content::Image:
            QVERIFY(!panel->imageLabel()->pixmap().isNull());
            QVERIFY(panel->imageLabel()->isVisible());
            break;
        case PreviewPanel::Content::Pdf:
            QVERIFY(panel->pdfView()->isVisible());
            QCOMPARE(panel->pdfView()->document()->pageCount(), 1);
            break;
        case PreviewPanel::Content::Text:
            QCOMPARE(panel->textView()->toPlainText(), QStringLiteral("Bought in 2019\n"));
            QVERIFY(panel->textView()->isReadOnly());
            break;
        // Reached for the icon fallback, where the file's name must stand beside the icon even if
        // the file does not exist.
        default:
            QVERIFY(panel->iconLabel()->isVisible());
            QVERIFY(!panel->iconLabel()->pixmap().isNull());
            QCOMPARE(panel->nameLabel()->text(), owner.item->displayName());
            break;
        }
    }

    void aLargeTextShowsItsFirstMebibyte()
    {
        // 63 letters and a newline make 64 bytes, repeated 81920 times for 5 MiB. The text is pure
        // ASCII, so one byte is one character and the length shown can be compared with textLimit
        // directly.
        QByteArray line(63, 'a');
        line.append('\n');
        const QString path =
            SampleFiles::file(folder(), "log.txt", line.repeated(5 * 1024 * 1024 / 64));
        Owner owner;
        PreviewPanel* panel = open(owner, path);
        // There is no wait for loading here: the text has to be in place when the toggle returns.
        QCOMPARE(panel->content(), PreviewPanel::Content::Text);
        QCOMPARE(panel->textView()->toPlainText().size(), PreviewPanel::textLimit);
    }

    // A script is text to look at: shown, never run.
    void aScriptIsShownNotRun()
    {
        // The script would create this file if it ran, so its absence is the proof.
        const QString marker = folder() + "/ran";
        const QString path = SampleFiles::file(
            folder(), "setup.sh", QString("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
        // Without the execute permission an attempt to run the script could fail and the test
        // would pass for the wrong reason.
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
        Owner owner;
        PreviewPanel* panel = open(owner, path);
        QCOMPARE(panel->content(), PreviewPanel::Content::Text);
        QVERIFY(panel->textView()->toPlainText().contains("touch"));
        // Gives a process started by mistake time to create the marker.
        QTest::qWait(200);
        QVERIFY(!QFile::exists(marker));
    }

    void toggleShowsThenHides()
    {
        Owner owner;
        owner.preview(SampleFiles::file(folder(), "a.txt", "a"));
        // Does without open() and relies on the panel being hidden, as cleanup() leaves it.
        PreviewPanel::toggle(&owner);
        PreviewPanel* panel = PreviewPanel::sharedPreviewPanel();
        QVERIFY(panel->isVisible());
        PreviewPanel::toggle(&owner);
        QVERIFY(!panel->isVisible());
        // Hiding must not destroy the shared panel.
        QVERIFY(PreviewPanel::sharedPreviewPanelExists());
    }

    // The panel keeps the item it opened with and hands the keys to its owner.
    void keysGoToTheOwnerAndTheItemStays()
    {
        Owner owner;
        PreviewPanel* panel = open(owner, SampleFiles::file(folder(), "first.txt", "first"));
        // Kept here because the next preview() replaces the owner's item. The panel is not toggled
        // again, so it must still hold this very object and its text.
        const auto first = owner.item;
        owner.preview(SampleFiles::file(folder(), "second.txt", "second"));
        QTest::keyClick(panel, Qt::Key_Down);
        QTest::keyClick(panel, Qt::Key_Up);
        QCOMPARE(owner.keys, QList<int>({Qt::Key_Down, Qt::Key_Up}));
        QCOMPARE(panel->currentPreviewItem(), first);
        QCOMPARE(panel->textView()->toPlainText(), QStringLiteral("first"));
    }

    void opensFromTheRowWhenItIsInView()
    {
        Owner owner;
        owner.source = QRect(40, 60, 200, 20);
        PreviewPanel* panel = open(owner, SampleFiles::file(folder(), "b.txt", "b"));
        QCOMPARE(panel->openedFrom(), owner.source);
        // The frame is asked for when the panel opens, so it has to be hidden and toggled again to
        // notice the changed rectangle.
        panel->orderOut();
        owner.source = QRect();
        PreviewPanel::toggle(&owner);
        QVERIFY(panel->openedFrom().isNull());
    }

    void anOwnerThatGoesLeavesThePanel()
    {
        PreviewPanel* panel = PreviewPanel::sharedPreviewPanel();
        {
            // The inner scope destroys the owner while the panel is still open. Afterwards
            // controller() must be null, or the key press below would go to an object that is
            // gone.
            Owner owner;
            open(owner, SampleFiles::file(folder(), "c.txt", "c"));
            QCOMPARE(panel->controller(), &owner);
        }
        QVERIFY(!panel->controller());
        QTest::keyClick(panel, Qt::Key_Down); // nobody to hand it to: no crash
    }
};

QTEST_MAIN(TestPreviewPanel)
#include "tst_previewpanel.moc"
