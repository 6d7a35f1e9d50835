#include "PdfPageSelection.h"

#include <QCoreApplication>
#include <QFile>

#include <qpdf/qpdf-c.h>

#include <stdexcept>

namespace {

// The context the texts are looked up in; a class lupdate can see, unlike a plain tr().
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(PdfPageSelection)
};

// The progress of the work, its first half the copying of the pages, its second the writing;
// a stop ends either. The library takes the exception thrown here for the failure of its write.
struct Reporter {
    const PdfPageSelection::Progress& progress;
    const std::atomic_bool* stop;

    bool stopped() const { return stop && stop->load(); }
    void copied(double done) const
    {
        if (progress)
            progress(done / 2);
    }
    static void written(int percent, void* data)
    {
        const Reporter& reporter = *static_cast<const Reporter*>(data);
        if (reporter.stopped())
            throw std::runtime_error("stopped");
        if (reporter.progress)
            reporter.progress(0.5 + percent / 200.0);
    }
};

// One document of the library; one read from memory needs that memory, and its name, while it
// lives.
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

// The pages of source, in their order, into the empty picked, with the document's information
// (its title): only what they refer to is copied.
QString copyPages(const Document& source, const Document& picked, const QList<int>& pages,
                  const Reporter& reporter)
{
    const int count = qpdf_get_num_pages(source.get());
    if (count < 0)
        return source.error();
    for (const int page : pages)
        if (page < 0 || page >= count)
            return Messages::tr("The report has no page %1.").arg(page + 1);
    if (qpdf_empty_pdf(picked.get()) & QPDF_ERRORS)
        return picked.error();
    for (qsizetype index = 0; index < pages.size() && !reporter.stopped(); ++index) {
        const qpdf_oh page = qpdf_get_page_n(source.get(), size_t(pages.at(index)));
        if (qpdf_add_page(picked.get(), source.get(), page, QPDF_FALSE) & QPDF_ERRORS)
            return picked.error();
        reporter.copied(double(index + 1) / double(pages.size()));
    }
    const qpdf_oh info =
        qpdf_oh_get_key_if_dict(source.get(), qpdf_get_trailer(source.get()), "/Info");
    if (qpdf_oh_is_dictionary(source.get(), info))
        qpdf_oh_replace_key(
            picked.get(), qpdf_get_trailer(picked.get()), "/Info",
            qpdf_make_indirect_object(
                picked.get(), qpdf_oh_copy_foreign_object(picked.get(), source.get(), info)));
    return picked.error();
}

// The pages of the PDF in bytes written into target; null on success, else the reason.
QString pick(const QByteArray& name, const char* bytes, qint64 size, const QList<int>& pages,
             const QString& target, Reporter& reporter)
{
    Document document;
    if (qpdf_read_memory(document.get(), name.constData(), bytes, (unsigned long long)size,
                         nullptr) &
        QPDF_ERRORS)
        return document.error();
    Document picked;
    if (const QString error = copyPages(document, picked, pages, reporter); !error.isNull())
        return error;
    if (reporter.stopped())
        return {};
    // The library keeps the name, not a copy, until it writes.
    const QByteArray targetName = QFile::encodeName(target);
    if (qpdf_init_write(picked.get(), targetName.constData()) & QPDF_ERRORS)
        return picked.error();
    qpdf_register_progress_reporter(picked.get(), &Reporter::written, &reporter);
    return qpdf_write(picked.get()) & QPDF_ERRORS ? picked.error() : QString();
}

} // namespace

PdfPageSelection::Result PdfPageSelection::write(QFile& source, const QList<int>& pages,
                                                 const QString& target, const Progress& progress,
                                                 const std::atomic_bool* stop)
{
    Reporter reporter{progress, stop};
    if (reporter.stopped())
        return {Outcome::Stopped, {}};
    // Mapped, the open file is read as it is, whatever becomes of its name, and never copied.
    const qint64 size = source.size();
    uchar* bytes = size > 0 ? source.map(0, size) : nullptr;
    if (!bytes)
        return {Outcome::Failed, Messages::tr("The report file could not be read.")};
    const QString error = pick(QFile::encodeName(source.fileName()),
                               reinterpret_cast<const char*>(bytes), size, pages, target, reporter);
    source.unmap(bytes);
    if (reporter.stopped())
        return {Outcome::Stopped, {}};
    return error.isNull() ? Result{Outcome::Written, {}} : Result{Outcome::Failed, error};
}
