// The data file read by both readers: the simdjson document and, for what it leaves aside, the
// Qt reader. Whatever the document takes, the Qt reader must read to the same outcome and the
// same records.
#include "FuzzApp.h"

#include "store/mapping/DataDocument.h"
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

Outcome viaDocument(const DataDocument& parsed)
{
    QStringList log;
    const ReadContext ctx{true, &log};
    auto model = std::make_shared<QNP_Model>();
    QString error;
    if (!QNP_Model::keyTable().readData(*model, parsed.root(), ctx, &error))
        model.reset();
    return outcomeOf(model, log);
}

Outcome viaQt(const QByteArray& bytes)
{
    QStringList log;
    const ReadContext ctx{true, &log};
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return {};
    QString error;
    return outcomeOf(QNP_Model::fromJsonTaking(document.object(), ctx, &error), log);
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
    if (parsed.parse(bytes))
        compare(viaDocument(parsed), viaQt(bytes));
    else
        (void)viaQt(bytes);
    return 0;
}
