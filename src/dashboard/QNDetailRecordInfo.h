#pragma once

#include <QMetaType>

// The month of a chart point whose snapshot the user asked to see.
struct QNDetailRecordInfo {
    int year = 0;
    int month = 0;
    friend bool operator==(const QNDetailRecordInfo&, const QNDetailRecordInfo&) = default;
};
Q_DECLARE_METATYPE(QNDetailRecordInfo)
