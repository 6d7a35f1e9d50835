#include "PdfPageSelection.h"

#include <QCoreApplication>
#include <QFile>

#include <qpdf/qpdf-c.h>

#include <stdexcept>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("PdfPageSelection", text);
}

// The progress of a write, which a stop ends: the library takes the exception thrown from here
// for the failure of its write.
struct Reporter {
    const PdfPageSelection::Progress& progress;
    const std::atomic_bool* stop;

    static void report(int percent, void* data)
    {
        const Reporter& reporter = *static_cast<const Reporter*>(data);
        if (reporter.stop && reporter.stop->load())
            throw std::runtime_error("stopped");
        if (reporter.progress)
            reporter.progress(percent / 100.0);
    }
};

// One document of the library, read from memory that stays mapped while it lives.
class Document {
public:
    Document() : m_pdf(qpdf_init()) { qpdf_set_suppress_warnings(m_pdf, QPDF_TRUE); }
    ~Document() { qpdf_cleanup(&m_pdf); }
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    qpdf_data get() const { return m_pdf; }
    // Null unless the last call failed.
    QString error() const
    {
        return qpdf_has_error(m_pdf)
                   ? QString::fromLocal8Bit(qpdf_get_error_full_text(m_pdf, qpdf_get_error(m_pdf)))
                   : QString();
    }

private:
    qpdf_data m_pdf;
};

// The document's page tree holds only the pages, in their order: what they do not refer to
// is not written.
QString keepPages(const Document& document, const QList<int>& pages)
{
    const int count = qpdf_get_num_pages(document.get());
    if (count < 0)
        return document.error();
    QList<qpdf_oh> all;
    for (int page = 0; page < count; ++page)
        all.append(qpdf_get_page_n(document.get(), size_t(page)));
    for (const int page : pages)
        if (page < 0 || page >= count)
            return tr("The report has no page %1.").arg(page + 1);
    for (const qpdf_oh page : all)
        if (qpdf_remove_page(document.get(), page) & QPDF_ERRORS)
            return document.error();
    for (const int page : pages)
        if (qpdf_add_page(document.get(), document.get(), all.at(page), QPDF_FALSE) & QPDF_ERRORS)
            return document.error();
    return {};
}

} // namespace

PdfPageSelection::Result PdfPageSelection::write(QFile& source, const QList<int>& pages,
                                                 const QString& target, const Progress& progress,
                                                 const std::atomic_bool* stop)
{
    const auto stopped = [stop] { return stop && stop->load(); };
    if (stopped())
        return {Outcome::Stopped, {}};
    // Mapped, the open file is read as it is, whatever becomes of its name, and never copied.
    const qint64 size = source.size();
    uchar* bytes = size > 0 ? source.map(0, size) : nullptr;
    if (!bytes)
        return {Outcome::Failed, tr("The report file could not be read.")};
    Result result{Outcome::Written, {}};
    {
        Document document;
        const QByteArray name = QFile::encodeName(source.fileName());
        QString error;
        if (qpdf_read_memory(document.get(), name.constData(), reinterpret_cast<char*>(bytes),
                             (unsigned long long)size, nullptr) &
            QPDF_ERRORS)
            error = document.error();
        if (error.isNull())
            error = keepPages(document, pages);
        if (error.isNull() &&
            qpdf_init_write(document.get(), QFile::encodeName(target).constData()) & QPDF_ERRORS)
            error = document.error();
        if (error.isNull()) {
            Reporter reporter{progress, stop};
            qpdf_register_progress_reporter(document.get(), &Reporter::report, &reporter);
            if (qpdf_write(document.get()) & QPDF_ERRORS)
                error = document.error();
        }
        if (stopped())
            result = {Outcome::Stopped, {}};
        else if (!error.isNull())
            result = {Outcome::Failed, error};
    }
    source.unmap(bytes);
    return result;
}
