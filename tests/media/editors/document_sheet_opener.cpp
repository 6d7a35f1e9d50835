// Opens the add and edit document sheet over a stand-in documents screen of a throwaway
// inventory, so that it can be tried by hand: add a document, edit the first one, put a
// picture on the clipboard, drag a sample file from the tile onto the sheet's well, choose a
// photo of the throwaway Pictures folder, or open the camera sheet.
//
//     document_sheet_opener [--add | --camera]
//
// The inventory lives under a temporary home and is removed on exit; nothing of the user's is
// touched.

#include "media/core/SampleFiles.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "media/editors/CameraCaptureVC.h"
#include "media/editors/ImageBrowserVC.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/Popover.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDrag>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A tile that drags a file, as a file manager would.
class FileTile : public QLabel {
public:
    // The label shows only the file name, while the full path is kept for the drag that a later
    // press builds.
    explicit FileTile(const QString& path) : m_path(path)
    {
        setText(QStringLiteral("Drag me: %1").arg(QFileInfo(path).fileName()));
        setFrameShape(QFrame::Box);
        setMinimumHeight(40);
    }

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        // Both objects are made on the heap because QDrag takes over the mime data and Qt disposes
        // of the drag itself once it has ended. Stack objects here would be freed twice.
        auto* mime = new QMimeData;
        mime->setUrls({QUrl::fromLocalFile(m_path)});
        auto* drag = new QDrag(this);
        drag->setMimeData(mime);
        // exec runs its own event loop and returns only when the drag is dropped or cancelled.
        // Only a copy is offered, so a drop target cannot ask for the sample to be moved away, and
        // the tile can be dragged again.
        drag->exec(Qt::CopyAction);
    }

private:
    QString m_path;
};

// Fields without a value become empty text, so a document with no thumbnail ends in a bare
// "thumbnail". The four values go through one arg call, which replaces the markers in a single
// pass: a name that itself holds "%2" is shown as it is and not filled in again.
QString describe(const QNP_InventoryDocument& document)
{
    return QStringLiteral("%1 | %2 | %3 | thumbnail %4")
        .arg(document.name.value_or(QString()), document.desc.value_or(QString()),
             QFileInfo(document.path.value_or(QString())).fileName(),
             QFileInfo(document.thumbnail.value_or(QString())).fileName());
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Comes before the home and the fixture are built, so that standard locations looked up by
    // them, or later by the sheets, are already those of Qt's test mode.
    QStandardPaths::setTestModeEnabled(true);
    // Locals are destroyed in reverse order, so the fixture declared after the home goes first,
    // while the folders under it still exist.
    TempInventory home;
    StoreFixture fixture;
    // Captured by reference in the handlers below; it stays alive until app.exec() has returned.
    const auto item = fixture.item(QStringLiteral("ITEM-1"), QStringLiteral("Reading lamp"));
    const QString samples = home.path(QStringLiteral("../samples"));
    // mkpath also creates missing parents and succeeds when the folder is already there. The
    // sample writers below are given this folder as their target.
    QDir().mkpath(samples);
    const QString photo = SampleFiles::picture(samples, QStringLiteral("lamp.jpg"), {800, 600},
                                               QColor(200, 120, 40), "jpeg");
    const QString manual =
        SampleFiles::pdf(samples, QStringLiteral("manual.pdf"), {595, 842}, QColor(40, 90, 160));

    // The Photos and Photo Booth sources of the sheet.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // A plain colour of its own for each photo lets them be told apart by eye in the sheet. The
    // ending of the name also decides the format in the loop below.
    const QList<std::pair<const char*, QColor>> photos = {{"sofa.jpg", QColor(180, 60, 60)},
                                                          {"garden.png", QColor(60, 150, 70)},
                                                          {"bikes.jpg", QColor(50, 80, 170)},
                                                          {"attic.jpg", QColor(200, 170, 60)}};
    // The format follows the name: garden.png is written as "png", the other three fall through to
    // "jpeg".
    for (const auto& [name, colour] : photos)
        SampleFiles::picture(pictures, QString::fromLatin1(name), {1600, 1200}, colour,
                             QByteArray(name).endsWith("png") ? "png" : "jpeg");
    // Goes into a subfolder of Pictures, apart from the four photos, so that the sheet's second
    // source has something of its own.
    SampleFiles::picture(pictures + QStringLiteral("/Webcam"), QStringLiteral("me.jpg"), {640, 480},
                         QColor(120, 60, 160), "jpeg");
    // A text file among the photos, to see by hand how the sheet treats an entry that is no
    // picture.
    SampleFiles::file(pictures, QStringLiteral("notes.txt"), "not a picture");

    // Lives on the stack and is the parent of the layout, the buttons, the list and the popovers,
    // so these are freed with it when main returns. It is also the context object of the
    // connections below.
    QWidget screen;
    screen.setWindowTitle(QStringLiteral("Document sheet opener"));
    screen.resize(1200, 900);
    auto* layout = new QVBoxLayout(&screen);
    auto* bar = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("Add document"));
    auto* edit = new QPushButton(QStringLiteral("Edit first document"));
    auto* copy = new QPushButton(QStringLiteral("Copy a picture"));
    auto* camera = new QPushButton(QStringLiteral("Camera"));
    bar->addWidget(add);
    bar->addWidget(edit);
    bar->addWidget(copy);
    bar->addWidget(camera);
    bar->addStretch();
    layout->addLayout(bar);
    auto* list = new QListWidget;
    layout->addWidget(list, 1);
    // Below, where the sheet does not cover them.
    layout->addWidget(new QLabel(QStringLiteral("Samples in %1").arg(samples)));
    auto* tiles = new QHBoxLayout;
    tiles->addWidget(new FileTile(photo));
    tiles->addWidget(new FileTile(manual));
    layout->addLayout(tiles);
    // Empties the list and builds it again from the model, so a renamed or replaced document
    // leaves no stale row. It is called only after a save, which is why the list starts out blank.
    const auto refresh = [&] {
        list->clear();
        for (const auto& document : *fixture.model().documents)
            list->addItem(describe(*document));
    };

    Popover* popover = nullptr;
    const auto open = [&](QPushButton* anchor, bool editing) {
        if (popover && popover->isShown()) {
            popover->close();
            return;
        }
        auto* sheet = new ImageBrowserVC;
        const auto& documents = *fixture.model().documents;
        // Without a record the sheet is opened for an addition. That is the case for "Add
        // document", and also for "Edit first document" while the inventory is still empty, where
        // first() on an empty list would be invalid.
        sheet->setDocumentRecord(editing && !documents.isEmpty() ? documents.first() : nullptr);
        sheet->setInventoryItemID(item->ID);
        sheet->setInventoryItemName(item->Name);
        // Comes after the setters, since it fills the sheet from the record, item ID and item name
        // handed over before.
        sheet->setValues();
        popover = new Popover(&screen);
        popover->setDefaultProperties_ItemEdit();
        popover->setContentWidget(sheet);
        QObject::connect(popover, &Popover::popoverDidClose, popover, &QObject::deleteLater);
        popover->showRelativeTo({}, anchor, Qt::BottomEdge);
    };
    QObject::connect(camera, &QPushButton::clicked, &screen, [&] {
        if (popover && popover->isShown()) {
            popover->close();
            return;
        }
        popover = new Popover(&screen);
        popover->setDefaultProperties_ItemEdit();
        popover->setContentWidget(new CameraCaptureVC);
        QObject::connect(popover, &Popover::popoverDidClose, popover, &QObject::deleteLater);
        popover->showRelativeTo({}, camera, Qt::BottomEdge);
    });
    // Second half of the camera route: the camera sheet posts its picture, and this handler opens
    // a document sheet on it under the same Camera button. No record is set, so saving adds a
    // document to the lamp item.
    NotificationCenter::defaultCenter()->observe(
        NotificationNames::imageCaptureDone, &screen,
        [&](const NotificationCenter::Notification& notification) {
            qInfo("imageCaptureDone posted");
            if (popover)
                popover->close();
            auto* sheet = new ImageBrowserVC;
            // The picture travels as a QVariant; value<QImage>() gives a null image if the variant
            // holds something else. It is set before setValues(), like the item's data.
            sheet->setImageSnapshot(notification.object.value<QImage>());
            sheet->setInventoryItemID(item->ID);
            sheet->setInventoryItemName(item->Name);
            sheet->setValues();
            popover = new Popover(&screen);
            popover->setDefaultProperties_ItemEdit();
            popover->setContentWidget(sheet);
            QObject::connect(popover, &Popover::popoverDidClose, popover, &QObject::deleteLater);
            popover->showRelativeTo({}, camera, Qt::BottomEdge);
        });
    QObject::connect(add, &QPushButton::clicked, &screen, [&] { open(add, false); });
    QObject::connect(edit, &QPushButton::clicked, &screen, [&] { open(edit, true); });
    QObject::connect(copy, &QPushButton::clicked, &screen, [&] {
        // A new QImage has undefined pixels, so it is filled before use. The result is a plain
        // green picture of 640 x 400, ready to be pasted into the sheet.
        QImage picture(640, 400, QImage::Format_RGB32);
        picture.fill(QColor(60, 160, 90));
        QApplication::clipboard()->setImage(picture);
    });
    // Posted when a sheet has stored its document. The list is then read again from the model,
    // which holds the new or changed record by that time.
    NotificationCenter::defaultCenter()->observe(NotificationNames::DocRecordSave, &screen,
                                                 [&](const NotificationCenter::Notification&) {
                                                     qInfo("DocRecordSave posted");
                                                     if (popover)
                                                         popover->close();
                                                     refresh();
                                                 });
    screen.show();
    const QStringList arguments = app.arguments();
    // The delay starts to count down under app.exec(), so the window is on the screen and the
    // button has its place when the popover is anchored to it.
    if (arguments.contains(QStringLiteral("--add")))
        QTimer::singleShot(300, &screen, [&] { open(add, false); });
    // Goes through click() rather than a function of its own, so the option runs the very handler
    // that a press on the Camera button runs.
    if (arguments.contains(QStringLiteral("--camera")))
        QTimer::singleShot(300, camera, &QPushButton::click);
    return app.exec();
}
