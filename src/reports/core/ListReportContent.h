#pragma once

#include <QList>
#include <QString>

// What the list report engine lays out, copied on the GUI thread: every text already formatted
// and on one line, every photo path already resolved, so that the pages can be drawn on another
// thread without reading the store.
struct ListReportContent {
    struct Row {
        QString name;
        QString quantity;
        QString third;
        // The row has a primary photo: its space is kept even when the file gives no picture.
        bool hasPhoto = false;
        QString photoPath;
    };
    struct Room {
        QString heading;
        QList<Row> rows;
    };
    struct Location {
        QString heading;
        QString total;
        QList<Room> rooms;
    };

    QList<Location> locations;
    bool includeTotalValue = false;
    bool includeQuantity = false;
    bool hasThirdColumn = false;
    bool includeMainImage = false;
    double imageSizeMultiplier = 3.7;
};
