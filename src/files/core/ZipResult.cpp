/*
 * Builds the two kinds of failure and picks the text shown for either.
 */
#include "ZipResult.h"

ZipResult ZipResult::failure(ZipErrorEx error, QString detail)
{
    ZipResult result;
    result.m_error = error;
    result.m_detail = std::move(detail);
    return result;
}

ZipResult ZipResult::fileSystemError(QString description)
{
    ZipResult result;
    // A null description would make isSuccess() true, so an empty one becomes "?".
    result.m_fileSystemError = description.isEmpty() ? QStringLiteral("?") : std::move(description);
    return result;
}

QString ZipResult::localizedDescription() const
{
    if (!m_fileSystemError.isNull())
        return m_fileSystemError;
    if (!m_error)
        return {};
    return m_detail.isEmpty() ? zipErrorDescription(*m_error) : m_detail;
}
