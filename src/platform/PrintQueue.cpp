#include "PrintQueue.h"

#include <QByteArrayList>

#include <cups/cups.h>

namespace {

PrintQueue::Submitter& submitter()
{
    static PrintQueue::Submitter s;
    return s;
}

QString submitToCups(const PrintQueue::Job& job)
{
    // The queue takes its own name; an instance only names the settings it was set up with.
    const QByteArray queue = job.queue.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    QByteArrayList names;
    QByteArrayList values;
    for (const auto& [name, value] : job.options) {
        names.append(name.toUtf8());
        values.append(value.toUtf8());
    }
    QList<cups_option_t> options;
    for (qsizetype index = 0; index < names.size(); ++index)
        options.append(cups_option_t{names[index].data(), values[index].data()});
    const int id = cupsPrintFile(queue.constData(), job.file.toLocal8Bit().constData(),
                                 job.title.toUtf8().constData(), int(options.size()),
                                 options.isEmpty() ? nullptr : options.data());
    return id > 0 ? QString() : QString::fromUtf8(cupsLastErrorString());
}

} // namespace

QString PrintQueue::submit(const Job& job)
{
    return submitter() ? submitter()(job) : submitToCups(job);
}

void PrintQueue::setSubmitter(Submitter replacement)
{
    submitter() = std::move(replacement);
}
