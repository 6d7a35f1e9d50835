/*
 * Builds list rows that wrap an item and tells the shared record code how to treat the wrapped
 * item. Rows compare and hash by the item's values, while the item itself is neither written to
 * JSON nor read from it. The table adds the row's two members to those of the item.
 */
#include "QNP_CategoryEx.h"

#include "store/mapping/RecordOfImpl.h"

template class RecordOf<QNP_CategoryEx, SB_InventoryItem>;

namespace {

// The wrapped item compares by value, like every other field.
Field<QNP_CategoryEx> categoryField()
{
    using R = QNP_CategoryEx;
    // The same pointer, or none on both sides, is equal at once; with an item on one side only,
    // the rows differ. The hash below also goes by the item's values, so that equal rows hash
    // alike.
    auto same = [](const R& a, const R& b) {
        return a.category == b.category ||
               (a.category && b.category && a.category->equals(*b.category));
    };
    // Writing yields no value, and reading reports success without touching the row. Restoring
    // from a kept row shares its item instead of copying it.
    return Field<R>{
        QLatin1String("category"),
        QLatin1String(""),
        FieldKind::Raw,
        false,
        [](const R&, QString&) { return QJsonValue(); },
        [](const R&, JsonText&, QString&) {},
        [](R&, const QJsonValue&, const ReadContext&) { return ReadOutcome::ok(); },
        same,
        [](const R& r) { return r.category ? r.category->hashValue() : size_t(0); },
        [](const R& r) {
            return r.category ? r.category->Name.value_or(QString()) : QStringLiteral("(null)");
        },
        [](R&, QJsonValue&&, const ReadContext&) { return ReadOutcome::ok(); },
        [](R&, const DataValue&, const ReadContext&) { return ReadOutcome::ok(); },
        nullptr,
        {},
        [](R& live, const R& kept) { live.category = kept.category; },
        [](const R&, QByteArrayView) { return false; },
    };
}

} // namespace

const KeyTable<QNP_CategoryEx>& QNP_CategoryEx::keyTable()
{
    using R = QNP_CategoryEx;
    static const KeyTable<R> table = KeyTable<R>::extending(
        SB_InventoryItem::keyTable(), {categoryField(), runtimeField("isAsset", &R::isAsset)});
    return table;
}

std::shared_ptr<QNP_CategoryEx> QNP_CategoryEx::initFrom(std::shared_ptr<SB_InventoryItem> item,
                                                         bool isAsset)
{
    // The row shares ownership of the item, so later changes to the item show through it. A null
    // item is accepted and leaves the row without one.
    auto row = std::make_shared<QNP_CategoryEx>();
    row->category = std::move(item);
    row->isAsset = isAsset;
    return row;
}
