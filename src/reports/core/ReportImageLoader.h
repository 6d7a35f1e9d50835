#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

#include <optional>

// The one way a report reads a photo. The document's path comes from the data file, which a
// restore, a merge or the companion device can point anywhere, so it is resolved on the GUI
// thread and kept only when it names a regular file inside the inventory's folder. The picture
// is read while its page is drawn, checked for size before it is decoded, and decoded no larger
// than three times the box it is drawn into (about 216 dpi on paper); a PDF document gives its
// first page. Any failure leaves the picture null and logs one line; the report keeps the
// empty space.
class ReportImageLoader {
public:
    static constexpr qint64 kMaxPixels = 100'000'000;
    static constexpr double kOversampling = 3.0;

    // GUI thread: the attached file of the document, or an empty text when there is none or
    // it lies outside the inventory's folder.
    static QString resolvedDocumentPath(const std::optional<QString>& documentID);
    static QString resolvedPath(const QString& path, const QString& folder);

    // Any thread: the picture of the file, or the first page of a PDF file, decoded to fit three
    // times the box (never larger than the picture itself); null for a missing, unreadable or
    // too large file.
    static QImage load(const QString& resolvedPath, const QSizeF& box);
};
