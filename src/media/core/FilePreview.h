#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// What stands in for a desktop preview service: a small picture of a file's content, no larger
// than the size asked for. A picture file is decoded straight to that size, a PDF gives its
// first page, and any other file the preview the desktop keeps for it in the freedesktop
// thumbnail cache. No file is read into memory whole. Safe on any thread.
class FilePreview {
public:
    // Null for a missing file, a folder, or a file with no preview.
    static QImage of(const QString& path, const QSize& size);
    // The first page of a PDF file on white paper, fitted within size; null for a file that is
    // no readable PDF document.
    static QImage firstPdfPage(const QString& path, const QSize& size);
    // Whether the file begins as a PDF document does.
    static bool isPdf(const QString& path);
};
