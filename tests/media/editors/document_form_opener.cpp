// Opens the document form and the preview panel over a stand-in documents list of a throwaway
// inventory, so that they can be tried by hand: add or edit a document, drop a sample file on
// the open form's well, and preview the selected document with the space bar (the arrows then
// still move the list).
//
//     document_form_opener [--edit | --preview]
//
// The inventory lives under a temporary home and is removed on exit; nothing of the user's is
// touched.

#include "media/core/SampleFiles.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "media/core/SBPreviewItem.h"
#include "media/editors/DocumentEditCtl.h"
#include "media/editors/DragDropImageView.h"
#include "media/editors/PreviewPanel.h"
#include "media/editors/PreviewPanelController.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/Popover.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The list of the item's documents, owning the preview as the documents tab does.
class DocumentList : public QListWidget, public PreviewPanelController {
public:
    explicit DocumentList(StoreFixture& fixture) : m_fixture(fixture) {}

    // A row number is also the index into the documents, because refresh() adds them in the
    // model's order. With no current row the index is -1 and the result is null.
    std::shared_ptr<QNP_InventoryDocument> selected() const
    {
        const auto& documents = *m_fixture.model().documents;
        const int row = currentRow();
        return row >= 0 && row < documents.size() ? documents.at(row) : nullptr;
    }
    void refresh()
    {
        // Clearing the list loses the current row, so it is read first. If there was none, the
        // first document is selected.
        const int row = currentRow();
        clear();
        for (const auto& document : *m_fixture.model().documents)
            addItem(QStringLiteral("%1 | %2 | %3")
                        .arg(document->name.value_or(QString()),
                             QFileInfo(document->path.value_or(QString())).fileName(),
                             QFileInfo(document->thumbnail.value_or(QString())).fileName()));
        setCurrentRow(qMax(0, row));
    }
    // Item and row are stored before the panel is toggled, since the panel gets this list as its
    // controller and asks for them through the overrides below. A document without a path is left
    // alone.
    void preview()
    {
        const auto document = selected();
        if (!document || document->path.value_or(QString()).isEmpty())
            return;
        const QUrl url = QUrl::fromLocalFile(*document->path);
        m_previewItem = SBPreviewItem::initWithOriginalURL(url, url);
        m_previewRow = currentRow();
        PreviewPanel::toggle(this);
    }

    std::shared_ptr<SBPreviewItem> previewItem() override { return m_previewItem; }
    // Keys from the panel take the same way as the list's own: arrows move the selection, and a
    // space reaches preview() and toggles the panel again. All are reported as handled.
    bool previewPanelHandleKeyPress(QKeyEvent* event) override
    {
        keyPressEvent(event);
        return true;
    }
    // Uses the row stored by preview(), not the current one, which the arrows may have moved
    // since. A row scrolled out of view gives an empty rectangle; otherwise the viewport position
    // is turned into screen coordinates.
    QRect sourceFrameOnScreen() override
    {
        const QRect row = visualItemRect(item(m_previewRow));
        if (!row.intersects(viewport()->rect()))
            return {};
        return QRect(viewport()->mapToGlobal(row.topLeft()), row.size());
    }
    // Gives the type icon or, once its job has delivered, the thumbnail. Before the first preview
    // there is no item and the image is null.
    QImage transitionImage() override
    {
        return m_previewItem ? m_previewItem->iconImage() : QImage();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Space)
            preview();
        else
            QListWidget::keyPressEvent(event);
    }

private:
    // Held by reference, so the fixture has to outlive the list. In main() it is declared before
    // the window that owns the list and is therefore destroyed after it.
    StoreFixture& m_fixture;
    std::shared_ptr<SBPreviewItem> m_previewItem;
    int m_previewRow = -1;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Comes before the inventory and the fixture, so that standard paths looked up while they are
    // built already point to the test locations.
    QStandardPaths::setTestModeEnabled(true);
    TempInventory home;
    StoreFixture fixture;
    const auto item = fixture.item(QStringLiteral("ITEM-1"), QStringLiteral("Reading lamp"));
    const QString samples = home.path(QStringLiteral("../samples"));
    QDir().mkpath(samples);
    const QString photo = SampleFiles::picture(samples, QStringLiteral("lamp.jpg"), {800, 600},
                                               QColor(200, 120, 40), "jpeg");
    const QString manual =
        SampleFiles::pdf(samples, QStringLiteral("manual.pdf"), {595, 842}, QColor(40, 90, 160));
    const QString notes = SampleFiles::file(samples, QStringLiteral("notes.txt"),
                                            "Bought at the market.\nBulb: E27, 40 W.\n");
    for (const QString& path : {photo, manual, notes}) {
        const QString name = QFileInfo(path).fileName();
        // The record gets the path of a copy written through the fixture, so the sample itself
        // remains a separate file that can be dropped on the form later. A sample that cannot be
        // opened would be stored empty.
        const QString stored = StoreFixture::writeFile(name, [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }());
        // For lamp.jpg the first argument is LAMP, while the record's name, set on the next line,
        // keeps the full file name.
        auto document = fixture.document(QFileInfo(path).baseName().toUpper(), *item->ID, stored);
        document->name = name;
    }

    QWidget screen;
    screen.setWindowTitle(QStringLiteral("Document form opener"));
    screen.resize(1100, 800);
    auto* layout = new QVBoxLayout(&screen);
    auto* bar = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("Add document"));
    auto* edit = new QPushButton(QStringLiteral("Edit selected"));
    auto* dropPdf = new QPushButton(QStringLiteral("Drop the PDF on the form"));
    auto* preview = new QPushButton(QStringLiteral("Preview selected (space)"));
    for (QPushButton* button : {add, edit, dropPdf, preview})
        bar->addWidget(button);
    bar->addStretch();
    layout->addLayout(bar);
    auto* list = new DocumentList(fixture);
    layout->addWidget(list, 1);
    // Called once the documents exist; the list does not watch the model and shows changes only
    // after another refresh.
    list->refresh();

    Popover* popover = nullptr;
    // Becomes null by itself when the form is destroyed, which is how the drop button knows
    // whether there is a form to drop on.
    QPointer<DocumentEditCtl> form;
    const auto open = [&](QPushButton* anchor, bool editing) {
        if (popover && popover->isShown()) {
            popover->close();
            return;
        }
        form = new DocumentEditCtl;
        // Record, item ID and item name are all handed over before setValues() is called. Editing
        // with nothing selected passes null, the same as adding.
        form->setDocumentRecord(editing ? list->selected() : nullptr);
        form->setInventoryItemID(item->ID);
        form->setInventoryItemName(item->Name);
        form->setValues();
        popover = new Popover(&screen);
        popover->setDefaultProperties_ItemEdit();
        popover->setContentWidget(form);
        QObject::connect(popover, &Popover::popoverDidClose, popover, &QObject::deleteLater);
        popover->showRelativeTo({}, anchor, Qt::BottomEdge);
    };
    QObject::connect(add, &QPushButton::clicked, &screen, [&] { open(add, false); });
    QObject::connect(edit, &QPushButton::clicked, &screen, [&] { open(edit, true); });
    QObject::connect(dropPdf, &QPushButton::clicked, &screen, [&] {
        if (!form)
            return;
        // Imitates a drop by calling the well directly, without a drag source. The data lives on
        // the stack and is gone when this handler returns.
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(manual)});
        form->imageView()->performDragOperation(&mime, nullptr);
    });
    QObject::connect(preview, &QPushButton::clicked, &screen, [&] {
        // The click has moved the focus to the button, where a space would press it again. With
        // the focus back on the list, keys work there as usual.
        list->setFocus();
        list->preview();
    });
    NotificationCenter::defaultCenter()->observe(NotificationNames::DocRecordSave, &screen,
                                                 [&](const NotificationCenter::Notification&) {
                                                     qInfo("DocRecordSave posted");
                                                     if (popover)
                                                         popover->close();
                                                     // A saved record may have a new name or file, and an
                                                     // added one needs a row, so all rows are built
                                                     // again; the current row number is kept.
                                                     list->refresh();
                                                 });
    screen.show();
    // Without this a button could hold the focus at the start, and the space bar would press it
    // instead of previewing.
    list->setFocus();
    const QStringList arguments = app.arguments();
    // The timer can fire only once the event loop runs. The delay gives the window time to appear,
    // so that the form has a visible button to attach to.
    if (arguments.contains(QStringLiteral("--edit")))
        QTimer::singleShot(300, &screen, [&] { open(edit, true); });
    // Previews the first document, which the initial refresh() has made the current one, unless
    // the selection has changed by then.
    if (arguments.contains(QStringLiteral("--preview")))
        QTimer::singleShot(300, &screen, [&] { list->preview(); });
    return app.exec();
}
