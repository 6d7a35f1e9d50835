/*
 * Turns the bytes of the data file into the root record and back. Reading tries DataDocument first
 * and falls back to Qt's JSON parser, which also supplies the message for a broken file; both ways
 * fill the record by its key table. Writing goes through a text buffer and a context that collects
 * a failure. The rest gives absent lists an empty one and finds the newest snapshot.
 */
#include "QNP_Model.h"

#include "QNPAssetLocation.h"
#include "QNP_CategoryDocument.h"
#include "QNP_Claim.h"
#include "QNP_Collections.h"
#include "QNP_Contact.h"
#include "QNP_Event.h"
#include "QNP_Insurance.h"
#include "QNP_InventoryDocument.h"
#include "QNP_Journal.h"
#include "QNP_Loan.h"
#include "QNP_PackingList.h"
#include "QNP_QNLog.h"
#include "QNP_Rooms.h"
#include "QNP_Tags.h"
#include "QNP_Trip.h"
#include "SB_InventoryItem.h"
#include "store/mapping/DataDocument.h"
#include "store/mapping/KeptReader.h"
#include "store/mapping/RecordOfImpl.h"
#include "store/mapping/TextBuffers.h"
#include "util/LocalTimeRules.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonParseError>

template class RecordOf<QNP_Model>;

const KeyTable<QNP_Model>& QNP_Model::keyTable()
{
    using R = QNP_Model;
    static const KeyTable<R> table({
        field("version", "version", &R::version),
        field("assetscat", "a_cat", &R::assetscat),
        field("liabilitycat", "l_cat", &R::liabilitycat),
        field("qnLogArray", "qn_logs", &R::qnLogArray),
        field("tags", "tags", &R::tags),
        field("rooms", "rooms", &R::rooms),
        field("locationsArray", "locations", &R::locationsArray),
        field("documentsArray", "documents", &R::documentsArray),
        field("journal", "journal", &R::journal),
        field("events", "events", &R::events),
        field("documents", "documentsarray", &R::documents),
        field("locdocs", "locdocs", &R::locdocs),
        field("collections", "collections", &R::collections),
        field("contacts", "contacts", &R::contacts),
        field("customA", "custom_a", &R::customA),
        field("customB", "custom_b", &R::customB),
        field("customC", "custom_c", &R::customC),
        field("customD", "custom_d", &R::customD),
        field("customE", "custom_e", &R::customE),
        field("customF", "custom_f", &R::customF),
        field("customG", "custom_g", &R::customG),
        field("insurance", "insurance", &R::insurance),
        field("claims", "claims", &R::claims),
        field("loans", "loans", &R::loans),
        field("trips", "trips", &R::trips),
        field("packing", "packing", &R::packing),
        field("weightUnit", "weight_unit", &R::weightUnit),
        field("unitPrice", "unit_price", &R::unitPrice),
    });
    return table;
}

namespace {

// The context the texts are looked up in; a class lupdate can see, unlike a plain tr().
struct Messages {
    // Gives the struct a static tr() whose context is QNP_Model, so the free function below can
    // translate its messages.
    Q_DECLARE_TR_FUNCTIONS(QNP_Model)
};

template <class T> void allocate(RecordList<T>& list)
{
    // Tests for a missing list, not an empty one, so records already loaded are never replaced.
    if (!list)
        list = makeRecordList<T>();
}

// The Qt reader: for the documents a DataDocument leaves to it, and the messages of broken ones,
// in the user's language (the parser's own reason comes translated by Qt's catalogue).
std::shared_ptr<QNP_Model> fromQtJson(QByteArray data, const ReadContext& ctx, QString* error)
{
    QJsonParseError parseError;
    QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    // Lets go of this function's hold on the bytes before the records are built; the parsed
    // document no longer needs them.
    data = QByteArray();
    if (parseError.error != QJsonParseError::NoError) {
        if (error)
            *error = Messages::tr("The data file is not valid JSON (%1 at offset %2).")
                         .arg(parseError.errorString())
                         .arg(parseError.offset);
        return nullptr;
    }
    // Valid JSON may still have an array at the top, which has no keys to read a root record from.
    if (!document.isObject()) {
        if (error)
            *error = Messages::tr("The data file does not hold a JSON object.");
        return nullptr;
    }
    QJsonObject root = document.object();
    // The document shares its data with root. Emptying it first leaves root without that second
    // holder when it is moved on to be taken apart.
    document = QJsonDocument();
    return QNP_Model::fromJsonTaking(std::move(root), ctx, error);
}

} // namespace

void QNP_Model::allocateEmptyArrays()
{
    allocate(assetscat);
    allocate(liabilitycat);
    allocate(qnLogArray);
    allocate(tags);
    allocate(rooms);
    allocate(collections);
    allocate(locationsArray);
    allocate(documentsArray);
    allocate(journal);
    allocate(insurance);
    allocate(claims);
    allocate(events);
    allocate(documents);
    allocate(locdocs);
    allocate(contacts);
    allocate(loans);
    allocate(packing);
    allocate(trips);
}

std::shared_ptr<QNP_QNLog> QNP_Model::currentLog() const
{
    // A missing list and an empty one both give none; constFirst must not be called on an empty
    // list.
    if (!qnLogArray || qnLogArray->isEmpty())
        return nullptr;
    return qnLogArray->constFirst();
}

QByteArray QNP_Model::toData(QString* error) const
{
    WriteContext ctx;
    // A save gives the buffer back once the bytes are written.
    QByteArray out = TextBuffers::take();
    toJsonText(out, ctx);
    // Checked after the whole text is written: on failure the partial text is dropped, so a caller
    // never receives half a file.
    if (ctx.failed()) {
        if (error)
            *error = ctx.error;
        return {};
    }
    return out;
}

std::shared_ptr<QNP_Model> QNP_Model::fromData(QByteArray data, QString* error, QStringList* log,
                                               ReadContext::Refusal* refusal, KeptReader* keeping)
{
    // Every date of the file is made in local time.
    LocalTimeRules::settle();
    // Stands in when the caller passes no reader. The context points at it, so it must outlive the
    // reading below.
    KeptReader own;
    const ReadContext ctx{true, log, refusal, keeping ? keeping : &own};
    std::shared_ptr<QNP_Model> model;
    DataDocument parsed;
    if (parsed.parse(data)) {
        // With the caller's reader, resolving happens later from bytes read again, so these can go
        // now. Without it they must stay for own.resolve at the end.
        if (keeping)
            data = QByteArray();
        model = std::make_shared<QNP_Model>();
        // A refused root record gives no model at all, which also skips the resolving step below.
        if (!keyTable().readData(*model, parsed.root(), ctx, error))
            model.reset();
    } else {
        // With the caller's reader the bytes are moved out, leaving data empty, so the Qt reader
        // can free them after parsing. Otherwise it gets a shared copy and data stays whole for
        // own.resolve.
        model = fromQtJson(keeping ? std::exchange(data, {}) : data, ctx, error);
    }
    // What the records could not read is taken from the file's text as it is there.
    if (model && !keeping)
        own.resolve(data);
    return model;
}
