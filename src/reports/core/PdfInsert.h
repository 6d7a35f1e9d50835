#pragma once

#include <QRectF>
#include <QString>

// A page of another PDF document that a report prints as it is, in a box of one of its pages:
// an invoice a shop sent as a PDF, its text still text.
struct PdfInsert {
    // The report's page, from 0 for the first.
    int reportPage = 0;
    // The document, resolved inside the inventory's folder, and its page, from 0.
    QString path;
    int page = 0;
    // Where on the report's page, in points from the top-left corner of its printable area:
    // the page is scaled to fit the box whole and centred in it.
    QRectF box;
};
