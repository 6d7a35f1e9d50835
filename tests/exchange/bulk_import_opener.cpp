// Opens the bulk image import panel in a popover over a stand-in window, on the inventory of
// the current home, so that it can be tried by hand until a command opens it:
//
//     HOME=/tmp/somewhere bulk_import_opener
//
// The import goes into that home's open inventory (start the application with the same HOME
// to see the photos); the program ends when the panel reports back.

#include "exchange/BulkImportPanelVC.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/QNData.h"
#include "ui/common/Popover.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The application's own folders, so that it shows what was imported.
    QApplication::setOrganizationName(QStringLiteral("Ashgrove"));
    QApplication::setApplicationName(QStringLiteral("Stowbook"));
    QNData::shared()->getApplicationData();

    QWidget screen;
    screen.setWindowTitle(QStringLiteral("Bulk image import"));
    screen.resize(900, 700);
    auto* open = new QPushButton(QStringLiteral("Bulk image import"), &screen);
    open->move(20, 20);
    auto* popover = new Popover(&screen);
    popover->setContentWidget(new BulkImportPanelVC);
    popover->setDefaultProperties_ItemEdit();
    QObject::connect(open, &QPushButton::clicked, popover,
                     [=] { popover->showRelativeTo({}, open, Qt::BottomEdge); });
    for (const auto& name :
         {NotificationNames::BULKImporterClose, NotificationNames::BULKImporterImport})
        NotificationCenter::defaultCenter()->observe(name, &screen, [&app](const auto&) {
            QTimer::singleShot(0, &app, &QApplication::quit);
        });
    screen.show();
    QTimer::singleShot(0, open, &QPushButton::click);
    return app.exec();
}
