#pragma once

#include "ui/common/FileFolders.h"

#include <QMap>
#include <QMessageBox>
#include <QPrinter>
#include <QStringList>

#include <functional>

class QWidget;

// Every modal question, alert and file dialog goes through here, so that a test can answer it
// in advance instead of blocking on a window.
class Dialogs {
public:
    enum class Kind {
        Information,
        Warning,
        Critical,
        Question,
        OpenFile,
        OpenFiles,
        SaveFile,
        Directory,
        Print
    };
    struct Request {
        Kind kind;
        QString text; // the message, or a file dialog's caption
        QString informativeText;
        QMessageBox::StandardButtons buttons;
        QString directory;
        QString filter;
        // Buttons titled otherwise than the standard ones.
        QMap<QMessageBox::StandardButton, QString> buttonTexts;
        // A file dialog's accept button, when it is titled otherwise than the standard one.
        QString prompt;
        // A message's window title; the application's name when empty.
        QString windowTitle = {};
        // A print's pages, from 1: those it offers, and the one shown.
        int firstPage = 0;
        int lastPage = 0;
        int currentPage = 0;
    };
    struct Answer {
        QMessageBox::StandardButton button = QMessageBox::NoButton;
        QStringList paths; // chosen files or folder, or a print's PDF file; empty when cancelled
        // The pages a print asks for; fromPage and toPage (from 1) with a PageRange.
        QPrinter::PrintRange printRange = QPrinter::AllPages;
        int fromPage = 0;
        int toPage = 0;
    };
    // The pages of a document to print, from 1; all 0 (as {} makes them) for no bounds.
    struct PageBounds {
        int first;
        int last;
        int current;
    };
    using Answerer = std::function<Answer(const Request&)>;
    // Test seam: every dialog is answered by the function instead of being shown. An empty
    // function shows the real dialogs again.
    static void setAnswerer(Answerer answerer);

    static void information(QWidget* parent, const QString& text,
                            const QString& informativeText = {});
    static void warning(QWidget* parent, const QString& text, const QString& informativeText = {});
    static void critical(QWidget* parent, const QString& text, const QString& informativeText = {});
    static QMessageBox::StandardButton
    question(QWidget* parent, const QString& text, const QString& informativeText = {},
             QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
             QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    // A question that leaves the event loop running: a window-modal box whose answer comes back
    // once through the callback. Returns what closes the box unanswered.
    static std::function<void()> ask(QWidget* parent, const QString& text,
                                     QMessageBox::StandardButtons buttons,
                                     const QMap<QMessageBox::StandardButton, QString>& buttonTexts,
                                     std::function<void(QMessageBox::StandardButton)> answered);

    // Any of the kinds of message with the given buttons, titled as buttonTexts says where it
    // names one, in a window titled windowTitle (the application's name when empty).
    static QMessageBox::StandardButton
    alert(QWidget* parent, Kind kind, const QString& text, const QString& informativeText,
          QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
          const QMap<QMessageBox::StandardButton, QString>& buttonTexts = {},
          const QString& windowTitle = {});

    // Paths chosen by the user; null or empty when cancelled.
    static QString openFileName(QWidget* parent, const QString& caption,
                                const QString& directory = {}, const QString& filter = {});
    static QStringList openFileNames(QWidget* parent, const QString& caption,
                                     const QString& directory = {}, const QString& filter = {});
    static QString saveFileName(QWidget* parent, const QString& caption,
                                const QString& directory = {}, const QString& filter = {});
    // A dialog for one kind of file: it starts in the folder last used for that kind, offers
    // the kind's files first and all files second, and keeps the chosen file's folder for the
    // next time. A save dialog proposes the name in that folder.
    static QString openFile(QWidget* parent, const QString& caption, FileFolders::Kind kind);
    static QString saveFile(QWidget* parent, const QString& caption, FileFolders::Kind kind,
                            const QString& proposedName);
    static QString chooseFolder(QWidget* parent, const QString& caption, FileFolders::Kind kind,
                                const QString& prompt = {});
    // The print panel for the printer, which it sets up as the user chooses. True when the user
    // chose to print. An answer prints with Ok, to the PDF file of its first path when it names
    // one. With page bounds the panel offers those pages, all, a range or the current one, and
    // the printer's range says which were chosen.
    static bool print(QWidget* parent, QPrinter* printer, const QString& caption = {},
                      const PageBounds& pages = {});
    // Folders only, hidden ones not shown; the accept button titled prompt when one is given.
    static QString existingDirectory(QWidget* parent, const QString& caption,
                                     const QString& directory = {}, const QString& prompt = {});
};
