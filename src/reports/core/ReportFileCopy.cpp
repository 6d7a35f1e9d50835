/*
 * Reads a report whole into memory and hands the bytes to the atomic writer, so a read error
 * returns before the target is touched.
 */
#include "ReportFileCopy.h"

#include "platform/AppPaths.h"
#include "platform/AtomicFileWriter.h"

#include <QDir>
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
    // readAll() returns what it got even when reading stops early, so error() has to tell.
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return AtomicFileWriter::write(target, bytes);
}

QString ReportFileCopy::forMail(const QString& source, const QString& name, QString* error)
{
    // fileName() drops folder parts: "a/b.pdf" becomes "b.pdf" in the mail folder.
    const QString target = QDir(AppPaths::reportMailFolder()).filePath(QFileInfo(name).fileName());
    const QString failure = copy(source, target);
    if (error)
        *error = failure;
    return failure.isNull() ? target : QString();
}
