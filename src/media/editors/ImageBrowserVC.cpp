/*
 * Runs the sheet that adds or edits one document of an inventory item or a location. The caller
 * hands in the record, the owner's ID and name and perhaps a file or bitmap, then calls setValues
 * or setValuesForLocation, which fill the controls from them. A later source arrives by file
 * dialog, paste or drop and passes through choose, which replaces the one before it. pendingSource
 * tells which source is waiting, and the Save button follows it. The date lives in m_documentTSB,
 * with the date field as its view, and closing asks about changes made since the controls were
 * filled.
 */
#include "ImageBrowserVC.h"

#include "DocumentCalendar.h"
#include "DocumentFields.h"
#include "DragDropImageView.h"
#include "MediaSourceButton.h"
#include "media/core/UnreadablePicture.h"
#include "platform/Clock.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/ShownName.h"
#include "ui/common/DateField.h"
#include "ui/common/Dialogs.h"
#include "ui/common/NamedColors.h"
#include "ui/common/NamedImages.h"
#include "ui/common/Popover.h"
#include "ui/common/SegmentedControl.h"
#include "ui/common/UnsavedChangeQuestion.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr QSize wellSize(240, 240);

// Makes one of the two captions of a source button: the bold one for the selected state starts
// hidden, the plain one starts visible. Both are 0.9 times the default font size, so 10 points
// become 9.
QLabel* sourceLabel(const QString& text, bool selected)
{
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignHCenter);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.9);
    font.setBold(selected);
    label->setFont(font);
    label->setVisible(!selected);
    return label;
}

} // namespace

// The layout has to be built before viewDidLoad, which uses the image well and the source buttons.
ImageBrowserVC::ImageBrowserVC(QWidget* parent)
    : QWidget(parent), m_closeQuestion(new UnsavedChangeQuestion(this))
{
    m_logArray = {QStringLiteral("initWithNibName")};
    buildLayout();
    m_logArray = {QStringLiteral("awakeFromNib")};
    viewDidLoad();
}

ImageBrowserVC::~ImageBrowserVC() = default;

// Creates the controls and connects their signals. Widgets made without a parent get one when
// their layout is installed on the sheet or on the source bar, so nothing here is deleted by hand.
void ImageBrowserVC::buildLayout()
{
    m_titleLabel = new QLabel;
    QFont titleFont = m_titleLabel->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    m_titleLabel->setFont(titleFont);
    m_ownerLabel = new QLabel;
    // Plain text, so that an owner's name containing markup is shown as it was typed.
    m_ownerLabel->setTextFormat(Qt::PlainText);
    m_ownerLabel->hide();

    m_imageView = new DragDropImageView;
    m_imageView->setFixedSize(wellSize);
    m_imageView->setAutoFillBackground(true);
    m_imageView->setBackgroundRole(QPalette::AlternateBase);
    // Clicked, the well takes the keyboard, so that Paste reaches the sheet, not a text field.
    m_imageView->setFocusPolicy(Qt::ClickFocus);
    m_dropLabel = new QLabel(tr("Drop a photo or document here"), m_imageView);
    m_dropLabel->setAlignment(Qt::AlignCenter);
    m_dropLabel->setWordWrap(true);
    // Leaves a margin of 20 on each side: in the well of 240 by 240 the label sits at (20, 20) and
    // measures 200 by 200.
    m_dropLabel->setGeometry(QRect(QPoint(), wellSize).adjusted(20, 20, -20, -20));
    // The label covers most of the well, which must still get the clicks that give it the
    // keyboard.
    m_dropLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    const DocumentFields fields = DocumentFields::build(70);
    m_tagNameCtl = fields.name;
    m_tagDescCtl = fields.desc;
    m_dateField = fields.date;
    // Keeps m_documentTSB in step with the field, whether the day was typed or picked. The old
    // value is passed in for its time of day, so changing the day does not reset the time. When
    // showDate writes the day of m_documentTSB itself, the same day and time come back.
    connect(m_dateField, &QDateEdit::dateChanged, this,
            [this] { m_documentTSB = DocumentFields::shownDate(m_dateField, m_documentTSB); });
    m_calendar = new DocumentCalendar(fields.calendarButton, this,
                                      [this](const QDate& date) { didSelectDate(date); });
    connect(fields.calendarButton, &QToolButton::clicked, this, [this] { calendarButtonClick(); });
    m_documentTypeCtl = fields.type;
    m_mainDocument = new QCheckBox(tr("Main photo"));
    m_purchaseInvoice = new QCheckBox(tr("Purchase invoice"));

    QFormLayout* form = fields.form;
    form->addRow(QString(), m_mainDocument);
    form->addRow(QString(), m_purchaseInvoice);

    auto* top = new QHBoxLayout;
    top->addWidget(m_imageView, 0, Qt::AlignTop);
    top->addLayout(form, 1);

    m_errorLabel = new QLabel;
    m_errorLabel->setTextFormat(Qt::PlainText);
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setStyleSheet(NamedColors::alertStyleSheet(palette()));
    m_errorLabel->hide();

    m_logBtn = new QPushButton(tr("Copy Log"));
    m_logBtn->setToolTip(tr("Copies the steps of the last saves to the clipboard"));
    m_logBtn->hide();
    connect(m_logBtn, &QPushButton::clicked, this, [this] { logBtnClick(); });
    m_cancelButton = new QPushButton(tr("Cancel"));
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancelClick(); });
    m_saveButton = new QPushButton(tr("Save"));
    m_saveButton->setDefault(true);
    connect(m_saveButton, &QPushButton::clicked, this, [this] { saveClick(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_logBtn);
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_saveButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_ownerLabel);
    layout->addLayout(top);
    // Choosing a source or browsing photos is no input: a chosen source counts on its own.
    QWidget* sources = buildSourceBar();
    QWidget* browser = buildImageBrowser();
    m_closeQuestion->ignore(sources);
    m_closeQuestion->ignore(browser);
    layout->addWidget(sources);
    layout->addWidget(browser, 1);
    layout->addWidget(m_errorLabel);
    layout->addLayout(buttons);
    setMinimumWidth(620);

    auto* paste = new QShortcut(QKeySequence::Paste, this);
    // Paste works while the sheet or one of its children has the keyboard, and not from elsewhere
    // in the window.
    paste->setContext(Qt::WidgetWithChildrenShortcut);
    connect(paste, &QShortcut::activated, this, [this] { pasteClick(); });
}

// Lays out one column for each source, with the button above its captions. Image names ending in D
// belong to the unselected state, those ending in E to the selected one.
QWidget* ImageBrowserVC::buildSourceBar()
{
    auto* bar = new QWidget;
    auto* layout = new QGridLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto add = [layout](int column, MediaSourceButton* button, QLabel* normal,
                              QLabel* selected) {
        layout->addWidget(button, 0, column, Qt::AlignHCenter);
        // Both captions share one cell, so that swapping them does not move the bar. This relies
        // on just one of them being visible at a time.
        layout->addWidget(normal, 1, column);
        layout->addWidget(selected, 1, column);
    };
    m_folderButton = new MediaSourceButton(QStringLiteral("FolderMediaD"));
    m_folderLabel = sourceLabel(tr("File"), false);
    m_folderLabelB = sourceLabel(tr("File"), true);
    add(0, m_folderButton, m_folderLabel, m_folderLabelB);
    m_photosButton = new MediaSourceButton(QStringLiteral("PhotosMediaD"));
    m_photosLabel = sourceLabel(tr("Photos"), false);
    m_photosLabelB = sourceLabel(tr("Photos"), true);
    add(1, m_photosButton, m_photosLabel, m_photosLabelB);
    m_iPhotoButton = new MediaSourceButton(QStringLiteral("iPhotoMediaD"));
    m_iPHotoLabel = sourceLabel(tr("Device"), false);
    m_iPHotoLabelB = sourceLabel(tr("Device"), true);
    add(2, m_iPhotoButton, m_iPHotoLabel, m_iPHotoLabelB);
    m_photoBoothButton = new MediaSourceButton(QStringLiteral("BoothMediaD"));
    m_photoBoothLabel = sourceLabel(tr("Webcam"), false);
    m_photoBoothLabelB = sourceLabel(tr("Webcam"), true);
    add(3, m_photoBoothButton, m_photoBoothLabel, m_photoBoothLabelB);
    connect(m_folderButton, &QAbstractButton::clicked, this, [this] { folderClick(); });
    connect(m_photosButton, &QAbstractButton::clicked, this, [this] { photosClick(); });
    connect(m_photoBoothButton, &QAbstractButton::clicked, this, [this] { photoBoothClick(); });
    return bar;
}

void ImageBrowserVC::viewDidLoad()
{
    addLog(QStringLiteral("viewDidLoad"));
    m_imageView->setDelegate(this);
    // The well serves as a drop target here; its picture cannot be dragged out of the sheet.
    m_imageView->setAllowDrag(false);
    startMedia();
    // Linux has no import from a nearby device: the button and its labels stay hidden.
    m_iPhotoButton->hide();
    m_iPHotoLabel->hide();
    m_iPHotoLabelB->hide();
}

void ImageBrowserVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_tagNameCtl->setFocus();
}

void ImageBrowserVC::addLog(const QString& line)
{
    m_logArray.append(line);
}

// ---- Inputs and set-up -------------------------------------------------------------------------

void ImageBrowserVC::setDocumentRecord(const std::shared_ptr<QNP_InventoryDocument>& document)
{
    m_documentRecord = document;
}

// A missing ID becomes a null text, as do the missing names and location ID in the setters below,
// so later code tests for empty text and not for an optional.
void ImageBrowserVC::setInventoryItemID(const std::optional<QString>& id)
{
    m_inventoryItemID = id.value_or(QString());
}

void ImageBrowserVC::setInventoryItemName(const std::optional<QString>& name)
{
    m_inventoryItemName = name.value_or(QString());
}

// Asks isHidden and not isVisible: a label that was shown still counts as invisible while the
// sheet itself is not on screen.
bool ImageBrowserVC::namesOwner() const
{
    return !m_ownerLabel->isHidden();
}

// Picks the location's or the item's name by m_isLocationDocument, so it has to follow setValues
// or setValuesForLocation as well as the setters of the names.
void ImageBrowserVC::nameOwner()
{
    m_ownerLabel->setText(
        tr("For \"%1\"")
            .arg(ShownName::of(m_isLocationDocument ? m_locationName : m_inventoryItemName)));
    m_ownerLabel->show();
}

void ImageBrowserVC::setLocationID(const std::optional<QString>& id)
{
    m_locationID = id.value_or(QString());
}

void ImageBrowserVC::setLocationName(const std::optional<QString>& name)
{
    m_locationName = name.value_or(QString());
}

// An address that is not a local file leaves the path empty, which counts as no file handed in.
void ImageBrowserVC::setFileURL(const QUrl& url)
{
    m_fileURL = url.isLocalFile() ? url.toLocalFile() : QString();
}

void ImageBrowserVC::setImageSnapshot(const QImage& image)
{
    m_imageSnapshot = image;
}

void ImageBrowserVC::setValues()
{
    setUp(false);
}

void ImageBrowserVC::setValuesForLocation()
{
    setUp(true);
}

// Fills the sheet for a location or an inventory item. With a document record it shows that record
// for editing; without one it prepares a new document named after its owner and dated now. The
// setters must have run before, since the IDs, names, record and handed-in source are read here.
void ImageBrowserVC::setUp(bool location)
{
    QNData* store = QNData::shared();
    m_isLocationDocument = location;
    // Only one owner is looked up and the other is set to null, so an owner from an earlier set-up
    // cannot linger. The owner looked up may be null too, hence the checks below.
    m_parentItem = location ? nullptr : store->getInventoryFromID(m_inventoryItemID);
    m_parentLocation = location ? store->getLocationFromID(m_locationID) : nullptr;
    m_purchaseInvoice->setVisible(!location);
    m_purchaseInvoice->setChecked(false);
    m_mainDocument->setChecked(false);
    m_documentTypeCtl->setSelectedSegment(0);
    m_dropLabel->show();
    if (m_documentRecord) {
        QNP_InventoryDocument& document = *m_documentRecord;
        const std::optional<QString> primary =
            location ? (m_parentLocation ? m_parentLocation->PrimaryDocumentID : std::nullopt)
                     : (m_parentItem ? m_parentItem->PrimaryDocumentID : std::nullopt);
        // The check for a value comes first because two empty optionals compare equal: an owner
        // without a main document would otherwise match a record without an ID.
        m_mainDocument->setChecked(primary && primary == document.ID);
        if (m_parentItem && !location)
            m_purchaseInvoice->setChecked(m_parentItem->InvoiceDocumentID &&
                                          m_parentItem->InvoiceDocumentID == document.ID);
        m_titleLabel->setText(tr("Edit document"));
        const int type = int(document.type.value_or(0));
        // Selects a segment only for exactly 0, 1 or 2. A stored 1.5 is cut to 1, which differs
        // from 1.5, so the control stays on segment 0, as it does for 7 or for a missing type.
        if (type >= 0 && type <= 2 && document.type == double(type))
            m_documentTypeCtl->setSelectedSegment(type);
        m_tagNameCtl->setText(document.name.value_or(QString()));
        // Changes the shared record itself, not just the text shown: from here on its description
        // is empty instead of missing.
        if (!document.desc)
            document.desc = QStringLiteral("");
        m_tagDescCtl->setPlainText(*document.desc);
        m_documentTSB = document.dateAdded.value_or(QDateTime());
        // A file or bitmap handed in along with an existing record is meant to take the place of
        // the record's file, so the old thumbnail is not shown below.
        m_isReplacingOldFile = !m_fileURL.isEmpty() || !m_imageSnapshot.isNull();
        showHandedInSource();
        if (!m_isReplacingOldFile && document.thumbnail) {
            const QImage thumbnail(*document.thumbnail);
            // A thumbnail that cannot be read leaves the well empty and the drop hint visible.
            if (!thumbnail.isNull())
                showPicture(thumbnail);
        }
    } else {
        m_titleLabel->setText(tr("Add a new document"));
        m_tagNameCtl->setText(location ? m_locationName : m_inventoryItemName);
        m_tagDescCtl->clear();
        m_documentTSB = Clock::now();
        showHandedInSource();
    }
    // Comes after both branches, as each of them sets m_documentTSB.
    showDate();
    updateSaveButton();
    m_sourceChosen = false;
    // Has to stay last: the controls as they stand now are what later changes are measured
    // against, so anything filled in afterwards would count as the user's input.
    m_closeQuestion->remember();
}

// Returns true to let the popover close. During a save it does so without asking; otherwise the
// question object decides, told whether there is anything to lose.
bool ImageBrowserVC::popoverShouldClose(Popover*)
{
    // A save under way decides what stays once it ends.
    return m_saving || m_closeQuestion->mayClose(hasUnsavedChanges());
}

// The chosen source needs its own flag because the source bar and the browser are left out of the
// form comparison. A source handed in before set-up does not count, since only choose raises the
// flag.
bool ImageBrowserVC::hasUnsavedChanges() const
{
    return m_closeQuestion->formChanged() || m_sourceChosen;
}

// Gives the document's ID first and its owner's second. The first is a null text for a new
// document.
QStringList ImageBrowserVC::editedRecordIDs() const
{
    return {m_documentRecord ? m_documentRecord->ID.value_or(QString()) : QString(),
            m_isLocationDocument ? m_locationID : m_inventoryItemID};
}

// A file wins over a bitmap when both were handed in, the same order pendingSource uses, so the
// well shows what would be saved. With neither, the well is left alone.
void ImageBrowserVC::showHandedInSource()
{
    if (!m_fileURL.isEmpty()) {
        showFilePreview(m_fileURL);
    } else if (!m_imageSnapshot.isNull()) {
        m_docHandler.createThumbnail(m_imageSnapshot);
        showPicture(m_docHandler.thumbnail());
    }
}

void ImageBrowserVC::showPicture(const QImage& image)
{
    m_imageView->setImage(image);
    m_dropLabel->hide();
}

// The preview is made on a worker, so the well's image is null for a while, yet the drop hint goes
// at once to make room for the loading text.
void ImageBrowserVC::showFilePreview(const QString& path)
{
    m_imageView->showFile(path, DocumentFileHandler::thumbNailSize);
    m_dropLabel->hide();
}

void ImageBrowserVC::showDate()
{
    DocumentFields::showDate(m_dateField, m_documentTSB);
}

// ---- Sources ---------------------------------------------------------------------------------

AttachSource ImageBrowserVC::pendingSource() const
{
    // The picture in the well travels with the source; it is null while a preview is still being
    // made.
    const QImage shown = m_imageView->image();
    // The first source that is set wins. After choose only one can be set, so the order matters
    // for sources handed in together: a file goes before a bitmap.
    if (!m_mediaLibraryFile.isEmpty())
        return AttachSource::file(m_mediaLibraryFile, shown);
    if (!m_inputImagePathName.isEmpty())
        return AttachSource::file(m_inputImagePathName, shown);
    if (!m_fileURL.isEmpty())
        return AttachSource::file(m_fileURL, shown);
    if (!m_imageSnapshot.isNull())
        return AttachSource::bitmap(m_imageSnapshot, shown);
    return {};
}

// Forgets all four kinds of source but leaves the picture in the well, which the caller replaces.
// For a new document this also disables Save.
void ImageBrowserVC::clearPendingSource()
{
    m_fileURL.clear();
    m_inputImagePathName.clear();
    m_imageSnapshot = QImage();
    m_mediaLibraryFile.clear();
    updateSaveButton();
}

// The one way in for a source the user picks. Callers check the source first, so that a refused
// one does not cost the user the one already pending. setSource runs before this returns, which is
// why callers may capture their local variables by reference.
void ImageBrowserVC::choose(const std::function<void()>& setSource)
{
    // Must come before setSource, or it would wipe the new source as well.
    clearPendingSource();
    setSource();
    m_sourceChosen = true;
    // Only an existing record has a file to replace; for a new document the flag is left as it
    // was.
    if (m_documentRecord)
        m_isReplacingOldFile = true;
    m_errorLabel->hide();
    updateSaveButton();
}

void ImageBrowserVC::updateSaveButton()
{
    // An existing document can be saved for a changed name or date alone, while a new one needs
    // something to attach.
    m_saveButton->setEnabled(m_documentRecord || pendingSource().kind != AttachSource::Kind::None);
}

// True means the file was refused and the user has been told in the error label, so the caller
// must stop before choose.
bool ImageBrowserVC::refusedAsUnreadable(const QString& path)
{
    if (!UnreadablePicture::at(path))
        return false;
    showError(tr("\"%1\" cannot be attached: %2")
                  .arg(QFileInfo(path).fileName(), UnreadablePicture::reason()));
    return true;
}

// Reports the failure from the event loop and not from within the caller, so a drop or paste
// handler finishes before the modal dialog opens. With the sheet as context, the queued call is
// dropped if the sheet is destroyed first.
void ImageBrowserVC::refuseSource()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_imageView->setImage({});
            Dialogs::critical(this, tr("Error - Invalid image/document source"),
                              tr("A source file cannot be successfully obtained from the file "
                                 "drop."));
            m_imageView->setImage({});
        },
        Qt::QueuedConnection);
}

void ImageBrowserVC::folderClick()
{
    // Reads m_mediaSource to find the button to reset, so it has to run before the new source is
    // stored. The other source buttons keep the same order.
    deselectButton();
    m_mediaSource = FolderSource;
    // The folder source has no photos: the browser must not keep offering the last source's,
    // whose choice would replace the file chosen here.
    reloadBrowser();
    animateClickSelect(m_folderButton, QStringLiteral("FolderMediaE"), true, m_folderLabelB,
                       m_folderLabel);
    const QString path = Dialogs::openFile(this, tr("Add a document"), FileFolders::Kind::Document);
    // Cancelling the dialog keeps the pending source, though the folder button stays selected.
    if (path.isEmpty())
        return;
    // A folder, a device or a file that has gone in the meantime is no regular file.
    if (!QFileInfo(path).isFile()) {
        refuseSource();
        return;
    }
    if (refusedAsUnreadable(path))
        return;
    choose([this, &path] { m_fileURL = path; });
    showFilePreview(path);
}

void ImageBrowserVC::photosClick()
{
    deselectButton();
    m_mediaSource = PhotosSource;
    // The first call, at start, comes before there is anything to show.
    if (m_initReloadFinished)
        reloadBrowser();
    // Set after the check, so the first call skips the reload and each later one does it.
    m_initReloadFinished = true;
    animateClickSelect(m_photosButton, QStringLiteral("PhotosMediaE"), true, m_photosLabelB,
                       m_photosLabel);
}

void ImageBrowserVC::photoBoothClick()
{
    deselectButton();
    m_mediaSource = BoothSource;
    reloadBrowser();
    animateClickSelect(m_photoBoothButton, QStringLiteral("BoothMediaE"), true, m_photoBoothLabelB,
                       m_photoBoothLabel);
}

void ImageBrowserVC::pasteClick()
{
    readSelectionFromPasteboard(QGuiApplication::clipboard()->mimeData());
}

// Returns true only when a picture was taken as the new source. A clipboard without a picture is
// passed over silently, while one that announces a picture but yields none is reported to the
// user.
bool ImageBrowserVC::readSelectionFromPasteboard(const QMimeData* pasteboard)
{
    if (!pasteboard || !pasteboard->hasImage())
        return false;
    // Decoded within Qt's allocation limit; data that does not give a picture is refused.
    const QImage image = qvariant_cast<QImage>(pasteboard->imageData());
    if (image.isNull()) {
        refuseSource();
        return false;
    }
    choose([this, &image] { m_imageSnapshot = image; });
    // The handler gets its thumbnail made from the pasted bitmap, while the well receives the
    // bitmap itself.
    m_docHandler.createThumbnail(image);
    showPicture(image);
    return true;
}

// Called by the well after a drop. A null path means that the drop gave no local regular file.
void ImageBrowserVC::dropComplete(const QString& path)
{
    if (path.isNull()) {
        refuseSource();
        return;
    }
    // The well shows what was dropped, which is no source; the pending one stays.
    if (refusedAsUnreadable(path)) {
        m_imageView->setImage({});
        m_dropLabel->show();
        return;
    }
    // The well is already loading the dropped file's picture. Setting an image here would cancel
    // that work, so only the source is recorded and the hint hidden.
    choose([this, &path] { m_inputImagePathName = path; });
    m_dropLabel->hide();
}

// ---- Source bar ------------------------------------------------------------------------------

void ImageBrowserVC::deselectButton()
{
    // Puts the button of the current source back to its unselected image and caption. Any other
    // value of m_mediaSource changes nothing.
    switch (m_mediaSource) {
    case FolderSource:
        animateClickSelect(m_folderButton, QStringLiteral("FolderMediaD"), false, m_folderLabelB,
                           m_folderLabel);
        break;
    case PhotosSource:
        animateClickSelect(m_photosButton, QStringLiteral("PhotosMediaD"), false, m_photosLabelB,
                           m_photosLabel);
        break;
    case BoothSource:
        animateClickSelect(m_photoBoothButton, QStringLiteral("BoothMediaD"), false,
                           m_photoBoothLabelB, m_photoBoothLabel);
        break;
    default:
        break;
    }
}

// Hands the button a callback that swaps its image and captions together, so exactly one caption
// is visible afterwards. The callback copies its arguments, so it does not depend on the caller's
// temporary image name.
void ImageBrowserVC::animateClickSelect(MediaSourceButton* button, const QString& imageName,
                                        bool isSelected, QLabel* selectedLabel, QLabel* normalLabel)
{
    button->animateSelection(isSelected, [=] {
        button->setImageName(imageName);
        selectedLabel->setVisible(isSelected);
        normalLabel->setVisible(!isSelected);
    });
}

// ---- Date --------------------------------------------------------------------------------------

void ImageBrowserVC::calendarButtonClick()
{
    m_calendar->open(DocumentFields::calendarDay(m_documentTSB));
}

Popover* ImageBrowserVC::calendarPopover() const
{
    return m_calendar->popover();
}

MonthCalendarView* ImageBrowserVC::calendarView() const
{
    return m_calendar->view();
}

// Puts the picked day into the field and leaves m_documentTSB to the field's dateChanged
// connection, which keeps the time of day. An invalid day closes the calendar and changes nothing
// else.
void ImageBrowserVC::didSelectDate(const QDate& date)
{
    m_calendar->close();
    if (date.isValid())
        m_dateField->setOptionalDate(date);
}

// ---- Log and closing ---------------------------------------------------------------------------

void ImageBrowserVC::logBtnClick()
{
    QString text;
    // Every entry ends with a line break, the last one included; an empty log gives an empty text.
    for (const QString& line : m_logArray)
        text += line + u'\n';
    QGuiApplication::clipboard()->setText(text);
}

void ImageBrowserVC::cancelClick()
{
    removeAllObservers();
    // The sheet can sit in a popover or directly in a window, so it closes whichever holds it.
    if (Popover* popover = Popover::enclosing(this))
        popover->close();
    else
        window()->close();
}
