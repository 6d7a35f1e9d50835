#include "ReportFileCopy.h"

#include "platform/AtomicFileWriter.h"

#include <QFile>
#include <QFileInfo>

QString ReportFileCopy::withPdfExtension(const QString& path)
{
    if (QFileInfo(path).suffix().toUpper() == QLatin1String("PDF"))
        return path;
    return path + QLatin1String(".pdf");
}

QString ReportFileCopy::copy(const QString& source, const QString& target)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return AtomicFileWriter::write(target, bytes);
}
