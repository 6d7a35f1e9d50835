#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What poppler's pdftotext reads from a PDF, for checking reports as another program reads them.
namespace PdfText {

struct Word {
    QString text;
    double xMin, xMax;
};

// The output of pdftotext with the options given; empty when it cannot run.
QString read(const QByteArray& pdf, const QStringList& options = {});
// The words of a page (from 1) with their horizontal bounds.
QList<Word> words(const QByteArray& pdf, int page);

} // namespace PdfText
