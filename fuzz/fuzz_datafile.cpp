// The data file read by both readers: the simdjson document and, for what it leaves aside, the
// Qt reader. Whatever the document takes, the Qt reader must read to the same outcome and the
// same records, keeping the same values it cannot read; and what either writes reads back to
// the same text.
#include "FuzzApp.h"

#include "store/mapping/DataDocument.h"
#include "store/mapping/KeptReader.h"
#include "store/mapping/KeyTable.h"
#include "store/mapping/ReadContext.h"
#include "store/records/QNP_Model.h"
#include "util/LocalTimeRules.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cstddef>
#include <cstdint>

namespace {

struct Outcome {
    bool read = false;
    QByteArray written;
    QString writeError;
    QStringList log;
};

Outcome outcomeOf(const std::shared_ptr<QNP_Model>& model, QStringList log)
{
    Outcome outcome;
    outcome.log = std::move(log);
    if (!model)
        return outcome;
    outcome.read = true;
    outcome.written = model->toData(&outcome.writeError);
    return outcome;
}

Outcome viaDocument(const DataDocument& parsed, const QByteArray& bytes)
{
    QStringList log;
    KeptReader keeping;
    const ReadContext ctx{true, &log, nullptr, &keeping};
    auto model = std::make_shared<QNP_Model>();
    QString error;
    if (!QNP_Model::keyTable().readData(*model, parsed.root(), ctx, &error))
        model.reset();
    else
        keeping.resolve(bytes);
    return outcomeOf(model, log);
}

Outcome viaQt(const QByteArray& bytes)
{
    QStringList log;
    KeptReader keeping;
    const ReadContext ctx{true, &log, nullptr, &keeping};
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return {};
    QString error;
    auto model = QNP_Model::fromJsonTaking(document.object(), ctx, &error);
    if (model)
        keeping.resolve(bytes);
    return outcomeOf(model, log);
}

// What was written reads back to the same text: the values kept stay where they were put.
void checkWrittenReadsBack(const Outcome& outcome)
{
    if (!outcome.read || !outcome.writeError.isEmpty())
        return;
    QString error;
    const auto again = QNP_Model::fromData(outcome.written, &error);
    if (!again)
        FuzzApp::fail(QStringLiteral("what was written cannot be read: %1").arg(error));
    if (again->toData(&error) != outcome.written)
        FuzzApp::fail(QStringLiteral("what was written reads back otherwise:\n%1")
                          .arg(QString::fromUtf8(outcome.written)));
}

void compare(const Outcome& fast, const Outcome& qt)
{
    if (fast.read != qt.read)
        FuzzApp::fail(QStringLiteral("one reader refused, the other read (simdjson %1, Qt %2)")
                          .arg(fast.read)
                          .arg(qt.read));
    if (fast.written != qt.written || fast.writeError != qt.writeError)
        FuzzApp::fail(QStringLiteral("the readers' records differ:\n%1\n%2")
                          .arg(QString::fromUtf8(fast.written), QString::fromUtf8(qt.written)));
    if (fast.log != qt.log)
        FuzzApp::fail(QStringLiteral("the readers' notes differ:\n%1\n%2")
                          .arg(fast.log.join(u'\n'), qt.log.join(u'\n')));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzApp::start(argc, argv, false);
    LocalTimeRules::settle();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    DataDocument parsed;
    const Outcome qt = viaQt(bytes);
    if (parsed.parse(bytes))
        compare(viaDocument(parsed, bytes), qt);
    checkWrittenReadsBack(qt);
    return 0;
}
