#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QString>

#include <optional>

class QByteArray;

// A contact's photo as the data file keeps it: the TIFF data of a 100 x 100 picture as Base64
// text without line breaks, the empty text for none. Pictures from files and address books are
// read as documents' pictures are (HEIC from phones included), and they are outside input:
// files over maximumFileSize are refused, and every decode stays within the image reader's
// allocation limit.
class ContactPhoto {
    Q_DECLARE_TR_FUNCTIONS(ContactPhoto)

public:
    static constexpr int side = 100;
    static constexpr qint64 maximumFileSize = 16 * 1024 * 1024;

    // The stored text of a picture ("" for a null one); none when no TIFF writer is installed.
    static std::optional<QString> text(const QImage& picture);
    // Why a picture cannot be stored here: the missing TIFF image support.
    static QString missingWriterMessage();

    // A picked or dropped file filled into the square and cut around the centre; null with
    // the reason in error when it is too large, and null with no reason when it is no picture.
    static QImage fromFile(const QString& path, QString* error);
    // An address book's picture fitted whole into the square with empty margins; null when the
    // data is no picture.
    static QImage fromAddressBook(const QByteArray& data);
};
