#pragma once

#include <QString>

// A file whose name calls it a picture of a format the application reads, yet no reader opens
// it: a zero-byte ".jpg", a text file named ".png". Every road that attaches files refuses it,
// naming it, instead of taking it as a blank photo. A picture of a format that no reader here
// knows (a camera's raw file) is none: it is attached as a file like any other.
class UnreadablePicture {
public:
    // Reads no more than the file's first bytes. Any thread.
    static bool at(const QString& path);
    // Whether the file's extension names a picture format the application reads.
    static bool namesAReadableFormat(const QString& path);
    // Why such a file is refused, for a message that names it.
    static QString reason();

    // Whether the file is a JPEG picture that stops before its end, as a copy cut off does: it
    // decodes without an error, grey below where its data ends. Walks the file's segments
    // without decoding them. Any thread.
    static bool isCutOff(const QString& path);
    // Why a picture that cannot be read whole is refused, for a message that names it.
    static QString cutOffReason();
};
