/*
 * Turns calls for messages, file dialogs and printing into a Request, which goes either to the
 * installed answerer or to a real Qt dialog. Messages pass through alert() to message(), and file
 * dialogs through files(); ask() and print() check the answerer themselves, as their results take
 * another form. The answerer is one slot shared by the whole process, looked up again at each
 * call, so setting it affects the next dialog and not one already open. File dialogs chosen by
 * kind also take their start folder and filter from FileFolders and report the choice back to it.
 */
#include "Dialogs.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

namespace {

// Returns a reference to the one stored function, so setAnswerer() can assign through it. It
// starts out empty, and an empty std::function tests as false, which is how callers know to show
// the real dialog.
Dialogs::Answerer& answerer()
{
    static Dialogs::Answerer a;
    return a;
}

// A dialog belongs to the window: a view's style sheet (a chart host's transparent background)
// would otherwise reach the dialog as its child and leave it unpainted.
QWidget* ownerOf(QWidget* parent)
{
    return parent ? parent->window() : nullptr;
}

// Kinds without an icon of their own, the file and print kinds among them, fall to the information
// icon.
QMessageBox::Icon iconOf(Dialogs::Kind kind)
{
    switch (kind) {
    case Dialogs::Kind::Warning:
        return QMessageBox::Warning;
    case Dialogs::Kind::Critical:
        return QMessageBox::Critical;
    case Dialogs::Kind::Question:
        return QMessageBox::Question;
    default:
        return QMessageBox::Information;
    }
}

// A button titled otherwise than its standard one says what it does in its title; the
// standard one's image (a waste bin on Discard) could say the opposite.
void titleButtons(QMessageBox& box, const Dialogs::Request& request)
{
    for (auto it = request.buttonTexts.cbegin(); it != request.buttonTexts.cend(); ++it) {
        // button() returns null for a standard button the box does not have, so a text for a
        // button that was not asked for is skipped.
        if (QAbstractButton* button = box.button(it.key())) {
            button->setText(it.value());
            button->setIcon(QIcon());
        }
    }
}

// The window system cuts a title that is wider than its box: the box is made wide enough for
// the title as title bars draw it (bold), with room for the bar's icon and buttons.
void fitTitle(QMessageBox& box)
{
    constexpr int titleBarRoom = 160;
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    QFont bold = box.font();
    bold.setBold(true);
    const int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + titleBarRoom;
    // A spacer of no height in a new last row, spanning all columns, forces the minimum width
    // without moving the other rows. A bold title 300 pixels wide makes the row 460 wide. The
    // title must already be set, as it is measured here.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

QMessageBox::StandardButton message(QWidget* parent, const Dialogs::Request& request,
                                    QMessageBox::StandardButton defaultButton)
{
    // Checked before any widget is made, so an answered message never touches the window system.
    // The default button is not part of the request, so the answerer does not learn of it.
    if (answerer())
        return answerer()(request).button;
    const QString title =
        request.windowTitle.isEmpty() ? QCoreApplication::applicationName() : request.windowTitle;
    QMessageBox box(iconOf(request.kind), title, request.text, request.buttons, ownerOf(parent));
    // Set before the labels are collected below, so that the label of the informative text is
    // among those made selectable.
    box.setInformativeText(request.informativeText);
    // A reason, an address or a path can be copied out of any message.
    for (QLabel* label : box.findChildren<QLabel*>())
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    titleButtons(box, request);
    fitTitle(box);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    // With standard buttons only, exec() returns the value of the button pressed, so the cast
    // gives the caller's own constant.
    return QMessageBox::StandardButton(box.exec());
}

// The path's nearest folder that is there: a file dialog handed a folder that is not (the
// Documents folder of a new account) offers the folder's name as the file's name.
QString existingFolder(const QString& path)
{
    // Climbs one folder at a time: with only /home/a there, /home/a/Documents/x becomes
    // /home/a/Documents and then /home/a. A root is its own parent, so a root that is missing,
    // such as an absent drive, ends the loop with the home folder instead of running forever.
    QFileInfo folder(path);
    while (!folder.isDir()) {
        const QString parent = folder.absolutePath();
        if (parent == folder.absoluteFilePath())
            return QDir::homePath();
        folder.setFile(parent);
    }
    return folder.absoluteFilePath();
}

// Where a file dialog opens: the request's folder, or for a save its file in its folder, in a
// folder that is there.
QString startOf(const Dialogs::Request& request)
{
    // An empty directory is passed on as it is, which leaves the starting place to QFileDialog.
    if (request.directory.isEmpty())
        return request.directory;
    if (request.kind != Dialogs::Kind::SaveFile)
        return existingFolder(request.directory);
    // A save request holds folder and file name in one path. If the whole path is a folder there
    // is no name to propose and it is used unchanged. Otherwise only the folder part is replaced:
    // /home/a/Documents/r.pdf becomes /home/a/r.pdf when Documents is missing.
    const QFileInfo proposed(request.directory);
    if (proposed.isDir())
        return request.directory;
    return QDir(existingFolder(proposed.absolutePath())).filePath(proposed.fileName());
}

// Built by hand instead of with getExistingDirectory(), because only a dialog object lets the
// accept button be retitled. It does not look at the answerer; files() has done so before calling
// it.
QString directory(QWidget* parent, const Dialogs::Request& request)
{
    QFileDialog dialog(ownerOf(parent), request.text, startOf(request));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!request.prompt.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, request.prompt);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

// Gives all four file kinds one result type, a list that is empty when the user cancelled. The
// kinds that choose a single path get an empty string from Qt on cancel, which the last line turns
// into an empty list rather than a list holding an empty string.
QStringList files(QWidget* parent, const Dialogs::Request& request)
{
    if (answerer())
        return answerer()(request).paths;
    QString one;
    switch (request.kind) {
    case Dialogs::Kind::OpenFiles:
        return QFileDialog::getOpenFileNames(ownerOf(parent), request.text, startOf(request),
                                             request.filter);
    case Dialogs::Kind::SaveFile:
        one = QFileDialog::getSaveFileName(ownerOf(parent), request.text, startOf(request),
                                           request.filter);
        break;
    case Dialogs::Kind::Directory:
        one = directory(parent, request);
        break;
    default:
        one = QFileDialog::getOpenFileName(ownerOf(parent), request.text, startOf(request),
                                           request.filter);
        break;
    }
    return one.isEmpty() ? QStringList() : QStringList{one};
}

// Brings a list back to the single path that most callers want, with a null string for a cancelled
// dialog. An answerer that gives several paths has the rest ignored.
QString first(const QStringList& paths)
{
    return paths.isEmpty() ? QString() : paths.first();
}

// Runs after a cancelled dialog too, so remember() is then called with an empty path.
QString remembered(FileFolders::Kind kind, const QString& chosen)
{
    FileFolders::remember(kind, chosen);
    return chosen;
}

} // namespace

void Dialogs::setAnswerer(Answerer a)
{
    answerer() = std::move(a);
}

void Dialogs::information(QWidget* parent, const QString& text, const QString& informativeText)
{
    alert(parent, Kind::Information, text, informativeText, QMessageBox::Ok, QMessageBox::Ok);
}

void Dialogs::warning(QWidget* parent, const QString& text, const QString& informativeText)
{
    alert(parent, Kind::Warning, text, informativeText, QMessageBox::Ok, QMessageBox::Ok);
}

void Dialogs::critical(QWidget* parent, const QString& text, const QString& informativeText)
{
    alert(parent, Kind::Critical, text, informativeText, QMessageBox::Ok, QMessageBox::Ok);
}

QMessageBox::StandardButton Dialogs::question(QWidget* parent, const QString& text,
                                              const QString& informativeText,
                                              QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton defaultButton)
{
    return alert(parent, Kind::Question, text, informativeText, buttons, defaultButton);
}

std::function<void()> Dialogs::ask(QWidget* parent, const QString& text,
                                   QMessageBox::StandardButtons buttons,
                                   const QMap<QMessageBox::StandardButton, QString>& buttonTexts,
                                   std::function<void(QMessageBox::StandardButton)> answered)
{
    // Filled by position, here and in the other functions below, so the order of Request's fields
    // matters: a field inserted in the middle would shift the values after it.
    const Request request{Kind::Question, text, {}, buttons, {}, {}, buttonTexts, {}};
    if (answerer()) {
        const QMessageBox::StandardButton button = answerer()(request).button;
        // Delivered from the event loop rather than at once, so the callback runs after ask() has
        // returned, as it does with a real box. Callers may therefore store the returned function
        // before any answer arrives.
        QTimer::singleShot(0, [answered, button] { answered(button); });
        return [] {};
    }
    // On the heap because ask() returns while the box is still open; WA_DeleteOnClose below frees
    // it. Its parent is the whole window, so the end of the asking view alone would not remove it,
    // hence the connection to destroyed.
    auto* box = new QMessageBox(QMessageBox::Question, QCoreApplication::applicationName(), text,
                                buttons, ownerOf(parent));
    box->setWindowModality(Qt::WindowModal);
    // Goes unanswered with the view that asked, as it did while it was the box's parent.
    if (parent) {
        QObject::connect(parent, &QObject::destroyed, box, [box] {
            // Disconnected first, since closing the box finishes it and would otherwise call
            // answered().
            box->disconnect();
            box->close();
        });
    }
    box->setAttribute(Qt::WA_DeleteOnClose);
    titleButtons(*box, request);
    fitTitle(*box);
    // Return takes nothing away where the question offers to cancel.
    if (buttons & QMessageBox::Cancel)
        box->setDefaultButton(QMessageBox::Cancel);
    QObject::connect(box, &QMessageBox::finished, box,
                     [box, answered] { answered(box->standardButton(box->clickedButton())); });
    box->open();
    // The guard becomes null once the box is deleted, so the caller may call this late or more
    // than once. As above, disconnecting before closing keeps the callback from running.
    return [guard = QPointer<QMessageBox>(box)] {
        if (guard) {
            guard->disconnect();
            guard->close();
        }
    };
}

QMessageBox::StandardButton
Dialogs::alert(QWidget* parent, Kind kind, const QString& text, const QString& informativeText,
               QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
               const QMap<QMessageBox::StandardButton, QString>& buttonTexts,
               const QString& windowTitle)
{
    return message(
        parent, Request{kind, text, informativeText, buttons, {}, {}, buttonTexts, {}, windowTitle},
        defaultButton);
}

QString Dialogs::openFileName(QWidget* parent, const QString& caption, const QString& directory,
                              const QString& filter)
{
    return first(
        files(parent, Request{Kind::OpenFile, caption, {}, {}, directory, filter, {}, {}}));
}

QStringList Dialogs::openFileNames(QWidget* parent, const QString& caption,
                                   const QString& directory, const QString& filter)
{
    return files(parent, Request{Kind::OpenFiles, caption, {}, {}, directory, filter, {}, {}});
}

QString Dialogs::saveFileName(QWidget* parent, const QString& caption, const QString& directory,
                              const QString& filter)
{
    return first(
        files(parent, Request{Kind::SaveFile, caption, {}, {}, directory, filter, {}, {}}));
}

QString Dialogs::existingDirectory(QWidget* parent, const QString& caption,
                                   const QString& directory, const QString& prompt)
{
    return first(
        files(parent, Request{Kind::Directory, caption, {}, {}, directory, {}, {}, prompt}));
}

QString Dialogs::openFile(QWidget* parent, const QString& caption, FileFolders::Kind kind)
{
    return remembered(kind, openFileName(parent, caption, FileFolders::startFolder(kind),
                                         FileFolders::filter(kind)));
}

QString Dialogs::saveFile(QWidget* parent, const QString& caption, FileFolders::Kind kind,
                          const QString& proposedName)
{
    // Joins folder and name into the one path that startOf() takes apart again if the folder turns
    // out to be missing.
    const QString proposed = QDir(FileFolders::startFolder(kind)).filePath(proposedName);
    return remembered(kind, saveFileName(parent, caption, proposed, FileFolders::filter(kind)));
}

QString Dialogs::chooseFolder(QWidget* parent, const QString& caption, FileFolders::Kind kind,
                              const QString& prompt)
{
    return remembered(kind,
                      existingDirectory(parent, caption, FileFolders::startFolder(kind), prompt));
}

bool Dialogs::print(QWidget* parent, QPrinter* printer, const QString& caption,
                    const PageBounds& pages)
{
    // The default {} gives 0, 0, 0, which fails first > 0 and means no bounds. Pages 1 to 5 are
    // bounded; an empty span such as 3 to 2 is not.
    const bool bounded = pages.last >= pages.first && pages.first > 0;
    // Clears a range left on the printer by an earlier print, before either path below sets its
    // own.
    printer->setPrintRange(QPrinter::AllPages);
    if (answerer()) {
        Request request{Kind::Print, caption, {}, QMessageBox::Ok | QMessageBox::Cancel,
                        {},          {},      {}, {}};
        request.firstPage = pages.first;
        request.lastPage = pages.last;
        request.currentPage = pages.current;
        const Answer answer = answerer()(request);
        if (answer.button != QMessageBox::Ok)
            return false;
        // A path sends the output to a PDF file; without one the printer keeps the output it was
        // given with.
        if (!answer.paths.isEmpty()) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(answer.paths.first());
        }
        printer->setPrintRange(answer.printRange);
        if (answer.printRange == QPrinter::PageRange)
            printer->setFromTo(answer.fromPage, answer.toPage);
        return true;
    }
    QPrintDialog dialog(printer, ownerOf(parent));
    if (!caption.isEmpty())
        dialog.setWindowTitle(caption);
    if (bounded) {
        // A report has no selection to offer; its own pages are the range's bounds.
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                          QAbstractPrintDialog::PrintCollateCopies |
                          QAbstractPrintDialog::PrintShowPageSize |
                          QAbstractPrintDialog::PrintCurrentPage);
        dialog.setMinMax(pages.first, pages.last);
        printer->setFromTo(pages.first, pages.last);
        // Set after setFromTo(), so the printer enters the dialog asking for all pages while
        // carrying the bounds as its from and to.
        printer->setPrintRange(QPrinter::AllPages);
    }
    return dialog.exec() == QDialog::Accepted;
}
