// Opens the image editor over a stand-in documents screen, on a picture copied into a
// throwaway inventory, so that it can be tried by hand:
//
//     image_editor_opener [picture] [--open]
//
// Without a picture a drawn one is used; --open presents the editor at once. The inventory
// lives under a temporary home and is removed on exit; nothing of the user's is touched.

#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "media/editors/AGImageEditor.h"
#include "media/editors/ImageEditorAnimator.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/records/QNP_InventoryDocument.h"
#include "util/ImageUtils.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The format leaves the pixels undefined at first, so the sky is painted over the whole rectangle
// before anything else. The sun, the hills and the text are then laid over it in that order.
QImage drawnPicture()
{
    QImage image(1600, 1000, QImage::Format_RGB32);
    QPainter painter(&image);
    // Start and end share x = 0, so the colour changes only downwards, from blue at the top edge
    // to a pale yellow at y = 1000.
    QLinearGradient sky(0, 0, 0, 1000);
    sky.setColorAt(0, QColor(90, 150, 220));
    sky.setColorAt(1, QColor(250, 220, 170));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(250, 200, 60));
    painter.setPen(Qt::NoPen);
    // The point is the centre and 120 is the radius both ways, so the disc reaches from x 1080 to
    // 1320 and from y 140 to 380.
    painter.drawEllipse(QPoint(1200, 260), 120, 120);
    painter.setBrush(QColor(60, 110, 70));
    // Peaks at (500, 450) and (1200, 550); the first and last points are the two bottom corners,
    // so the shape closes along the lower edge of the picture.
    painter.drawPolygon(
        QPolygon({{0, 1000}, {500, 450}, {900, 800}, {1200, 550}, {1600, 900}, {1600, 1000}}));
    // The pen was switched off for the shapes, and text is drawn with the pen, so without a new
    // one the words would not appear.
    painter.setPen(QPen(Qt::white, 12));
    painter.drawText(QRect(60, 60, 800, 120), Qt::AlignLeft, QStringLiteral("Stowbook"));
    return image;
}

// The picture's file in the inventory's folder, and its thumbnail beside it.
std::shared_ptr<QNP_InventoryDocument> attach(StoreFixture& fixture, const QString& source)
{
    // The copy keeps the ending of the source, so "room.png" is stored as PHOTO-1.png. The drawn
    // picture has no source and is always a JPEG.
    const QString suffix = source.isEmpty() ? QStringLiteral("jpg") : QFileInfo(source).suffix();
    const QString path = StoreFixture::filePath(QStringLiteral("PHOTO-1.") + suffix);
    if (source.isEmpty())
        drawnPicture().save(path, "jpeg", 90);
    else
        QFile::copy(source, path);
    const QString thumbnail = StoreFixture::filePath(QStringLiteral("PHOTO-1_t.jpg"));
    // The thumbnail is made from the file just stored, not from the source, so both start from the
    // same picture. It has to come after the copy above.
    ImageUtils::writeToFilePath(
        ImageUtils::imageByScalingProportionallyToSize(QImage(path), QSize(150, 210)), thumbnail);
    auto document =
        fixture.document(QStringLiteral("PHOTO-1"), QStringLiteral("ITEM-1"), path, thumbnail);
    document->name = QStringLiteral("Living room, north wall");
    return document;
}

// The reader takes the size from the file without decoding the whole picture. A missing or
// unreadable file gives an invalid size, shown as "-1 x -1".
QString describe(const QString& path)
{
    QImageReader reader(path);
    return QStringLiteral("%1: %2 x %3, %4 bytes")
        .arg(QFileInfo(path).fileName())
        .arg(reader.size().width())
        .arg(reader.size().height())
        .arg(QFileInfo(path).size());
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    TempInventory home;
    StoreFixture fixture;
    // Drops the program's own name, which has no leading dashes and would otherwise be taken for
    // the picture below.
    const QStringList arguments = app.arguments().mid(1);
    QString source;
    // Options and picture may come in either order. With several pictures the last one wins:
    // "a.png --open b.png" opens b.png.
    for (const QString& argument : arguments)
        if (!argument.startsWith(u"--"))
            source = argument;
    const auto document = attach(fixture, source);

    QWidget screen;
    screen.setWindowTitle(QStringLiteral("Image editor opener"));
    screen.resize(1200, 800);
    auto* layout = new QVBoxLayout(&screen);
    auto* bar = new QHBoxLayout;
    auto* edit = new QPushButton(QStringLiteral("Edit picture"));
    auto* status = new QLabel;
    bar->addWidget(edit);
    bar->addWidget(status, 1);
    layout->addLayout(bar);
    auto* thumbnail = new QLabel;
    thumbnail->setAlignment(Qt::AlignCenter);
    layout->addWidget(thumbnail, 1);
    // Reads both files from disk each time, so the screen shows what a save really wrote and not
    // what the editor holds in memory. The paths are dereferenced unchecked; attach() passes both
    // to the record.
    const auto refresh = [&] {
        status->setText(describe(*document->path) + QStringLiteral("   thumbnail ") +
                        describe(*document->thumbnail));
        thumbnail->setPixmap(QPixmap::fromImage(QImage(*document->thumbnail)));
    };
    refresh();

    // Made at the first opening and used again afterwards; the screen owns it as its parent. The
    // document is set anew each time, before the editor is presented.
    AGImageEditor* editor = nullptr;
    const auto open = [&] {
        if (!editor)
            editor = new AGImageEditor(&screen);
        editor->setDocument(document);
        (new ImageEditorAnimator)->animatePresentationOfViewController(editor, &screen);
    };
    QObject::connect(edit, &QPushButton::clicked, &screen, open);
    // The record object stays the same across saves, so the handler needs nothing from the
    // notification and reads the paths from the document captured above.
    NotificationCenter::defaultCenter()->observe(
        NotificationNames::DocRecordSave, &screen, [&](const NotificationCenter::Notification&) {
            qInfo("DocRecordSave posted; %s", qUtf8Printable(describe(*document->path)));
            refresh();
        });
    screen.show();
    // Waits for the event loop and a shown window, since the presentation is animated over the
    // screen.
    if (arguments.contains(QStringLiteral("--open")))
        QTimer::singleShot(300, &screen, open);
    return app.exec();
}
