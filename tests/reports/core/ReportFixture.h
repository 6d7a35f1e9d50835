#pragma once

#include "support/FakeClock.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "reports/core/ReportHead.h"

#include <QColor>
#include <QDateTime>
#include <QString>

// What a report test starts from: an open inventory in a temporary home, the clock standing at
// now, and the report head with the titles and colours the report screen gives it.
struct ReportFixture {
    TempInventory home;
    StoreFixture store;
    FakeClock clock;
    ReportHead head;

    ReportFixture(const QDateTime& now, const QString& subTitle) : clock(now)
    {
        head.mainTitle = QStringLiteral("Stowbook Report");
        head.subTitle = subTitle;
        head.titleColor = QColor(255, 149, 0);
        head.subTitleColor = QColor::fromRgbF(0.4f, 0.4f, 0.4f);
    }
};
