/*
 * Builds a record behind a shared pointer, so that the controller's list, the model's rows and the
 * list of chosen records can hold the same object; its check starts off.
 */
#include "GenericSelectionRecord.h"

std::shared_ptr<GenericSelectionRecord>
GenericSelectionRecord::make(const QString& ID, const QString& name, const QString& subtitle,
                             const QImage& image, const QVariant& obj)
{
    auto record = std::make_shared<GenericSelectionRecord>();
    record->ID = ID;
    record->name = name;
    record->subtitle = subtitle;
    record->image = image;
    record->obj = obj;
    return record;
}
