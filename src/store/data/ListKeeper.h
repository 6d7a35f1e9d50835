#pragma once

#include "store/records/QNP_Model.h"

#include <functional>

// Puts one list of the root record back as it is now: the same list object (screens and
// indexes hold it) with the same records in the same order.
template <class T> std::function<void()> keeper(QNP_Model& model, RecordList<T> QNP_Model::*member)
{
    RecordList<T> list = model.*member;
    QList<std::shared_ptr<T>> contents = list ? *list : QList<std::shared_ptr<T>>();
    return [&model, member, list, contents] {
        model.*member = list;
        if (list)
            *list = contents;
    };
}
