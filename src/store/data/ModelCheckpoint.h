#pragma once

#include "store/mapping/RecordTypes.h"

#include <functional>
#include <memory>
#include <vector>

class QNP_Model;

// The records of an inventory as they are at one moment, so that a command whose save failed
// can be taken back whole: the root record's own fields, each of its lists (the same list
// objects, with the same records in the same order) and every field of every record in them,
// ID lists and nested lists (a snapshot's entries) put back into the list objects the records
// hold. Records that the command made leave their lists again; records it removed come back
// as the very objects the screens held. The fields of records nested in records (a snapshot's
// entries) are kept by their lists, not field by field: no command changes an entry in place.
class ModelCheckpoint {
public:
    explicit ModelCheckpoint(std::shared_ptr<QNP_Model> model);
    ~ModelCheckpoint();
    ModelCheckpoint(const ModelCheckpoint&) = delete;
    ModelCheckpoint& operator=(const ModelCheckpoint&) = delete;

    const std::shared_ptr<QNP_Model>& model() const { return m_model; }
    // Everything back as it was at the checkpoint.
    void restore() const;

private:
    template <class T> void keep(RecordList<T> QNP_Model::*member);

    std::shared_ptr<QNP_Model> m_model;
    std::shared_ptr<const QNP_Model> m_rootFields; // a copy sharing the lists
    std::vector<std::function<void()>> m_lists;    // each puts one list back
};
