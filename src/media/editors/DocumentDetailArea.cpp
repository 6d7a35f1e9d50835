/*
 * Builds a fixed-width column with a preview, a check box and file buttons, and switches it
 * between an empty state and a selected document. Both states start from clearPreview(), which
 * cancels the running job, and from disabled file buttons; showDocument() then turns on what the
 * document allows. The preview arrives later through loadPreview() and showPreview(), which
 * decides last whether the image can be edited. The item and location variants share all of this
 * code and differ in the preview class, the hidden controls and the editable extensions.
 */
#include "DocumentDetailArea.h"

#include "media/core/DocumentImages.h"
#include "media/core/LatestImageJob.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/AGClickableImageLocView.h"
#include "ui/common/NamedImages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

// In logical pixels; loadPreview() multiplies it by the screen's pixel ratio.
constexpr QSize previewSize(240, 200);

// The extensions of the photos that the image editor takes, tried in this order. The test
// compares the file's extension in lower case, so the upper-case entries never match and a
// location's ".jpeg" file is not offered to the editor.
const char* const itemEditableExtensions[] = {"jpg", "JPG", "jpeg", "JPEG",
                                              "png", "PNG", "heic", "HEIC"};
const char* const locationEditableExtensions[] = {"jpg", "png", "heic"};

// An image button drawn from the stem's active (N) and inactive (A) images.
QToolButton* imageButton(const char* name, const char* stem, const QString& toolTip)
{
    auto* button = new QToolButton;
    button->setObjectName(QLatin1String(name));
    button->setAutoRaise(true);
    button->setToolTip(toolTip);
    button->setIcon(NamedImages::icon(QLatin1String(stem) + QLatin1Char('N'), QIcon::Disabled,
                                      QLatin1String(stem) + QLatin1Char('A'), QSize(20, 20)));
    return button;
}

QPushButton* textButton(const char* name, const QString& text)
{
    auto* button = new QPushButton(text);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

DocumentDetailArea::DocumentDetailArea(Owner owner, QWidget* parent)
    : QWidget(parent), m_previewJob(new LatestImageJob(this)), m_owner(owner)
{
    m_documentPreview =
        owner == Owner::Item ? new AGClickableImageView : new AGClickableImageLocView;
    m_documentPreview->setObjectName(QStringLiteral("documentPreview"));
    m_documentPreview->setFixedSize(previewSize);
    m_quickLookLabel = new QLabel(tr("No preview"));
    m_quickLookLabel->setObjectName(QStringLiteral("quickLookLabel"));
    m_quickLookLabel->setAlignment(Qt::AlignCenter);
    m_quickLookLabel->setEnabled(false);
    auto* previewFrame = new QWidget;
    previewFrame->setFixedSize(previewSize);
    auto* stack = new QStackedLayout(previewFrame);
    // StackAll keeps both widgets visible at once. The label is added first and so stays the
    // current one, on top of the picture, which is why showPreview() has to hide it.
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->addWidget(m_quickLookLabel);
    stack->addWidget(m_documentPreview);

    m_mainDocumentCeckbox = new QCheckBox(tr("Main document"));
    m_mainDocumentCeckbox->setObjectName(QStringLiteral("mainDocumentCeckbox"));

    using B = FileButton;
    // The array is indexed by the enum's value, and setFileButtonsEnabled() dereferences every
    // slot. A new FileButton therefore needs a button made here and a higher FileButtonCount.
    m_buttons[size_t(B::Open)] = textButton("openButton", tr("Open"));
    m_buttons[size_t(B::Reveal)] = textButton("revealButton", tr("Show in Folder"));
    m_buttons[size_t(B::ImageEdit)] = textButton("docImageEditButton", tr("Edit..."));
    m_buttons[size_t(B::ReplaceFromCamera)] =
        textButton("docReplaceFromCameraButton", tr("From Camera..."));
    m_buttons[size_t(B::ReplaceFromFile)] =
        textButton("docReplaceFromFileButton", tr("From File..."));
    m_buttons[size_t(B::RevealInFinder)] =
        imageButton("docRevealInFinderButton", "RevealInFinder", tr("Show the file in its folder"));
    m_buttons[size_t(B::OpenExternal)] =
        imageButton("docopenExternalButton", "Eye", tr("Open the file in its application"));
    m_buttons[size_t(B::ImageDelete)] =
        imageButton("docImageDeleteButton", "DocDelete2", tr("Remove the document's file"));
    m_docImageEditLabel = new QLabel(tr("Image:"));
    m_docImageEditLabel->setObjectName(QStringLiteral("docImageEditLabel"));

    auto* icons = new QHBoxLayout;
    icons->addStretch(1);
    for (B which : {B::RevealInFinder, B::OpenExternal, B::ImageDelete})
        icons->addWidget(button(which));
    auto* open = new QHBoxLayout;
    open->addWidget(button(B::Open));
    open->addWidget(button(B::Reveal));
    auto* replace = new QGridLayout;
    replace->addWidget(new QLabel(tr("Replace:")), 0, 0);
    replace->addWidget(button(B::ReplaceFromFile), 0, 1);
    replace->addWidget(button(B::ReplaceFromCamera), 0, 2);
    replace->addWidget(m_docImageEditLabel, 1, 0);
    replace->addWidget(button(B::ImageEdit), 1, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->addLayout(icons);
    column->addWidget(previewFrame, 0, Qt::AlignHCenter);
    column->addWidget(m_mainDocumentCeckbox);
    column->addLayout(open);
    column->addLayout(replace);
    column->addStretch(1);
    // The 16 is the column's left and right margins, 8 each: 240 + 16 = 256.
    setFixedWidth(previewSize.width() + 16);
    // Hidden rather than left out, because showNoDocument() and showDocument() set the box and all
    // buttons without asking who the owner is.
    if (owner == Owner::Location)
        for (QWidget* unused :
             {static_cast<QWidget*>(m_mainDocumentCeckbox), static_cast<QWidget*>(button(B::Open)),
              static_cast<QWidget*>(button(B::Reveal))})
            unused->hide();
    // Comes last, since it uses the preview job, the label, the box and every button.
    showNoDocument();
}

bool DocumentDetailArea::isEditableImage(const QString& path) const
{
    // A generic lambda, because the two lists are arrays of different lengths, 8 and 3, and thus
    // of different types.
    const auto matches = [&path](const auto& extensions) {
        return std::any_of(std::begin(extensions), std::end(extensions), [&path](const char* e) {
            return DocumentImages::isAnImageAtPath(path, QString::fromLatin1(e));
        });
    };
    return m_owner == Owner::Item ? matches(itemEditableExtensions)
                                  : matches(locationEditableExtensions);
}

void DocumentDetailArea::setFileButtonsEnabled(bool enabled)
{
    for (QAbstractButton* fileButton : m_buttons)
        fileButton->setEnabled(enabled);
}

// The button and its label share a row and are shown or hidden together. This is separate from
// enabling: a visible button can still be off.
void DocumentDetailArea::setImageEditVisible(bool visible)
{
    button(FileButton::ImageEdit)->setVisible(visible);
    m_docImageEditLabel->setVisible(visible);
}

void DocumentDetailArea::clearPreview()
{
    // Cancelled before the widgets are emptied, so that the picture of the document shown before
    // cannot turn up in the cleared area.
    m_previewJob->cancel();
    m_documentPreview->setImage({});
    m_quickLookLabel->setText(tr("No preview"));
    // A preview that was shown has hidden the label, so it has to be brought back here.
    m_quickLookLabel->show();
}

void DocumentDetailArea::loadPreview(const QString& path)
{
    m_quickLookLabel->setText(tr("Loading preview..."));
    // Decoded in device pixels to stay sharp: at a ratio of 2 the picture is asked for at 480 x
    // 400, while the widget stays 240 x 200.
    const QSize size = previewSize * m_documentPreview->devicePixelRatioF();
    // The first lambda works only on its copies of the path and the size and touches no widget,
    // because it runs on the worker. Everything that changes the area is left to the second one.
    m_previewJob->start<QImage>(
        [path, size] { return DocumentImages::imageAtPath(path, size, false); },
        [this, path](const QImage& preview) { showPreview(path, preview); });
}

bool DocumentDetailArea::isLoadingPreview() const
{
    return m_previewJob->isRunning();
}

void DocumentDetailArea::showPreview(const QString& path, const QImage& preview)
{
    // A file that does not decode is no picture to edit either.
    if (preview.isNull()) {
        // Only the text has to change from "Loading preview...", as the label has been visible
        // since clearPreview().
        m_quickLookLabel->setText(tr("No preview"));
        setImageEditVisible(false);
        return;
    }
    m_quickLookLabel->hide();
    m_documentPreview->setImage(preview);
    // Decided from the path that was loaded, which travels with the job, not from the current
    // selection.
    setImageEditVisible(isEditableImage(path));
}

void DocumentDetailArea::showNoDocument()
{
    clearPreview();
    setFileButtonsEnabled(false);
    m_mainDocumentCeckbox->setChecked(false);
    m_mainDocumentCeckbox->setEnabled(false);
}

void DocumentDetailArea::showDocument(const QNP_InventoryDocument* document,
                                      const SB_InventoryItem* item, bool severalRows)
{
    // Everything is turned off first, so that the early return below, and a document without a
    // file, leave no control on from the previous selection.
    clearPreview();
    setFileButtonsEnabled(false);
    setImageEditVisible(false);
    m_mainDocumentCeckbox->setEnabled(true);
    // With several rows the box keeps its state; the file buttons act on one document only.
    if (!document || severalRows)
        return;
    // A missing path and an empty one are treated alike: the file buttons stay off and "No
    // preview" remains.
    const QString path = document->path.value_or(QString());
    if (!path.isEmpty()) {
        setFileButtonsEnabled(true);
        // Offered at once: a whole photo's preview may take seconds, and the editor makes its
        // own picture.
        setImageEditVisible(isEditableImage(path));
        loadPreview(path);
    }
    // The check on the document's own ID is needed because two absent optionals compare equal: a
    // document without an ID would otherwise pass as the main one of an item that has none.
    m_mainDocumentCeckbox->setChecked(item && document->ID &&
                                      document->ID == item->PrimaryDocumentID);
}
