/*
 * Hands the PDF to the pdftotext program through a temporary file and collects what it prints. The
 * word list is built on the same call, asking for one page's bounding boxes and parsing the markup
 * that comes back.
 */
#include "PdfText.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

QString PdfText::read(const QByteArray& pdf, const QStringList& options)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("r.pdf")));
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    // Closing flushes the buffered bytes, which the other process could otherwise miss.
    file.close();
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), QStringList(options)
                                                  << file.fileName() << QStringLiteral("-"));
    reader.waitForFinished(20000);
    return QString::fromUtf8(reader.readAllStandardOutput());
}

QList<PdfText::Word> PdfText::words(const QByteArray& pdf, int page)
{
    const QString number = QString::number(page);
    const QString html = read(
        pdf, {QStringLiteral("-bbox"), QStringLiteral("-f"), number, QStringLiteral("-l"), number});
    // Captures 1 and 2 are the left and right edges and 3 is the text; the vertical bounds are
    // matched but dropped.
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
    QList<Word> out;
    for (auto match = word.globalMatch(html); match.hasNext();) {
        const auto found = match.next();
        out.append({found.captured(3), found.captured(1).toDouble(), found.captured(2).toDouble()});
    }
    return out;
}
