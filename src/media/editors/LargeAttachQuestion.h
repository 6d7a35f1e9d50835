#pragma once

#include "media/core/AttachRequest.h"

#include <QCoreApplication>
#include <QList>

class QWidget;

// Asks before files larger than a few hundred MB are attached, naming each with its size: an
// attached file is copied whole into the inventory's folder, and goes into every backup.
class LargeAttachQuestion {
    Q_DECLARE_TR_FUNCTIONS(LargeAttachQuestion)

public:
    // Files above this many bytes are asked about.
    static constexpr qint64 largeFileSize = 300'000'000;

    // True when none of the files is that large, or the user chose to attach them all the same.
    static bool mayAttach(QWidget* parent, const QList<AttachSource>& sources);
    static bool mayAttach(QWidget* parent, const QStringList& paths);
};
