#pragma once

#include "lists/editors/QNTagCellView.h"
#include "lists/editors/TagEditControl.h"
#include "store/data/CategoryRowCache.h"
#include "store/data/ItemValues.h"
#include "store/records/QNP_Tags.h"
#include "ui/lists/RecordListScreenOf.h"

// The tags screen: the tags with their colours and the number and value of the items carrying
// each, searched and sorted by name, added and edited in TagEditControl; at the right the items
// that carry the selected tag.
class TagsViewController : public RecordListScreenOf<QNP_Tags, QNTagCellView, TagEditControl> {
    Q_OBJECT

public:
    static constexpr const char* ClassName = "TagsViewController";

    explicit TagsViewController(QWidget* parent = nullptr);

protected:
    std::optional<Details> detailsOf(int row) override;

private:
    // The count and its tooltip are worked out again at every paint.
    QNTagCellView tagCell(const QNP_Tags& tag);

    // Kept from one paint to the next, so an unchanged snapshot is not indexed again.
    ItemValues m_itemValues;
    CategoryRowCache m_itemRows;
};
