#pragma once

#include "media/core/SampleFiles.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "media/editors/AGImageEditor.h"
#include "media/editors/ImageEditorAnimator.h"
#include "media/editors/QNEditorImageView.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/records/QNP_InventoryDocument.h"
#include "ui/common/NamedImages.h"
#include "ui/common/Popover.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <memory>

// An open inventory with pictures in its folder, and a screen that presents its image editor
// the way the documents tabs do, without animations. "DocRecordSave" posts are counted.
struct EditorBench {
    TempInventory home;
    StoreFixture fixture;
    QWidget screen;
    AGImageEditor* editor;
    int saves = 0;

    EditorBench()
    {
        ImageEditorAnimator::setAnimationDuration(0);
        Popover::setAnimationDuration(0);
        screen.resize(1000, 700);
        editor = new AGImageEditor(&screen);
        screen.show();
        if (!QTest::qWaitForWindowExposed(&screen))
            qFatal("the screen was never shown");
        NotificationCenter::defaultCenter()->observe(
            NotificationNames::DocRecordSave, &screen,
            [this](const NotificationCenter::Notification&) { ++saves; });
    }

    QString folder() const { return home.documentsFolder(); }

    // A picture file of the format under the name in the inventory's folder (the name may
    // lead through a subfolder), with a thumbnail file beside it and its item document. The
    // document is named after the file.
    std::shared_ptr<QNP_InventoryDocument> document(const QString& fileName, const QSize& size,
                                                    const char* format,
                                                    const QColor& colour = Qt::darkCyan)
    {
        const QString path = SampleFiles::picture(folder(), fileName, size, colour, format);
        const QFileInfo file(path);
        const QString thumbnail = file.path() + u'/' + file.completeBaseName() + "_t.jpg";
        SampleFiles::file(file.path(), QFileInfo(thumbnail).fileName(), "old thumbnail");
        auto record =
            fixture.document(file.completeBaseName(), QStringLiteral("ITEM-1"), path, thumbnail);
        record->name = file.fileName();
        return record;
    }

    void present(const std::shared_ptr<QNP_InventoryDocument>& record)
    {
        present(editor, &screen, record);
    }
    static void present(AGImageEditor* editor, QWidget* screen,
                        const std::shared_ptr<QNP_InventoryDocument>& record)
    {
        editor->setDocument(record);
        (new ImageEditorAnimator)->animatePresentationOfViewController(editor, screen);
        // The picture is read on a worker.
        QTRY_VERIFY(!editor->IKV()->isBusy());
    }

    bool presented() const { return ImageEditorAnimator::presenting(editor) != nullptr; }
    // The placeholder is what the view shows.
    bool showsPlaceholder() const
    {
        return editor->IKV()->imageSize() == NamedImages::image(QStringLiteral("Empty")).size();
    }

    static QByteArray bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};
