/*
 * Turns an engine failure into its translated text; a value outside the three cases falls past the
 * switch and gives a null string.
 */
#include "ZipErrorEx.h"

#include <QCoreApplication>

QString zipErrorDescription(ZipErrorEx error)
{
    switch (error) {
    case ZipErrorEx::fileNotFound:
        return QCoreApplication::translate("ZipErrorEx", "File not found.");
    case ZipErrorEx::unzipFail:
        return QCoreApplication::translate("ZipErrorEx", "Failed to unzip file.");
    case ZipErrorEx::zipFail:
        return QCoreApplication::translate("ZipErrorEx", "Failed to zip file.");
    }
    return {};
}
