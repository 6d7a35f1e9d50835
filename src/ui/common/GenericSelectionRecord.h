#pragma once

#include <QImage>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <memory>

// One row offered by the selection popover. The owner wraps each of its records in one; the
// popover reads the texts and the image, sets isSelected, and hands obj back untouched.
class GenericSelectionRecord {
public:
    QString ID;       // the record's ID (import fields: the field's title)
    QString name;     // the row's title; the only field the search looks at
    QString subtitle; // the second line, often empty
    QImage image;     // null: the popover's stand-in image
    // Multiple selection: the row's check, which the owner may set to pre-check rows.
    // Single selection: set on the chosen row.
    bool isSelected = false;
    QVariant obj; // the owner's record

    static std::shared_ptr<GenericSelectionRecord> make(const QString& ID, const QString& name,
                                                        const QString& subtitle = {},
                                                        const QImage& image = {},
                                                        const QVariant& obj = {});
};

using GenericSelectionRecordList = QList<std::shared_ptr<GenericSelectionRecord>>;

Q_DECLARE_METATYPE(GenericSelectionRecordList)
