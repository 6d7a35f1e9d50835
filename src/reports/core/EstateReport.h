#pragma once

#include "DetailedReportFrame.h"

#include <QCoreApplication>

class ItemValues;

// The estate report: for every heir (a contact named as the heir of an item that is not
// archived) a block on who the heir is, in one of two layouts. "Heirs & Items" lists each heir's
// items with their values, location, optional picture, total and a signature label, every heir
// from the top of a page; "Heirs" prints the contact blocks one after the other. A title page
// comes first, naming the chosen heir when one was chosen.
//
// All is gathered and laid out once on the GUI thread; page k draws its own elements, and the
// page count is that of the layout, so every footer's total is the number of pages printed.
class EstateReport : public DetailedReportFrame {
    Q_DECLARE_TR_FUNCTIONS(EstateReport)

public:
    static constexpr double headerStartX = 15;
    static constexpr double heirBottomMargin = 15;
    static constexpr double contactInfoRowH = 14;
    static constexpr double itemH = 16;
    static constexpr double itemSpacing = 2;
    static constexpr double locationInfoRowH = 11;
    static constexpr double imageVSpacing = 4;
    static constexpr double maxImageH = 100;
    // The narrowest the item numbers' column is.
    static constexpr double kNumberWidth = 14;
    // Content starts this far below a page's top, and a page ends this far above its bottom.
    static constexpr double kPageTop = 25;
    static constexpr double kPageBottom = 20;

    struct Options {
        // The one heir to print and the name the title page shows; all heirs without them.
        std::optional<QString> filterByHeirID;
        std::optional<QString> filterHeir;
        // "Heirs & Items" when set, else "Heirs".
        bool addInventoryItemList = true;
        // Each listed item's picture ("Heirs & Items" only).
        bool showItemPhoto = false;
        // 0 purchase price, 1 replacement cost, 2 logged value.
        qint32 valueType = 0;
    };

    // What one heir's block prints, copied from the store.
    struct HeirItem {
        QString name;
        double value = 0;
        QString location;
        bool hasPicture = false;
        // Inside the inventory's folder; empty when the picture is outside, missing or none.
        QString picturePath;
    };
    struct Heir {
        QString ID;
        QString name;
        QString address;
        QString phone;
        QString email;
        QList<HeirItem> items;
    };

    EstateReport(const QPageLayout& layout, const ReportHead& head, const Options& options);

    const Options& options() const { return m_options; }
    const QList<Heir>& heirArrayList() const { return m_heirs; }
    double maxImageW() const { return pageWidth() - 4 * headerStartX; }
    // The width of the heir blocks' texts.
    double textWidth() const;

    // GUI thread.
    static bool isHeir(const std::optional<QString>& contactID);
    static QList<std::shared_ptr<SB_InventoryItem>>
    getHeirItemList(const std::optional<QString>& heirID);
    // The value the report prints for the item.
    static double valueOf(const SB_InventoryItem& item, qint32 valueType,
                          const ItemValues& snapshot);
    // "Room - Location", the room or the location alone, or empty.
    static QString locationText(const SB_InventoryItem& item);
    // Line breaks become ", ".
    static QString flatLine(const std::optional<QString>& text);

    // What content page `page` (from 2) places, in view coordinates.
    QList<ReportElement> elementsOfPage(int page) const;

protected:
    void drawContentPage(QPainter& painter, int page) override;

private:
    struct Cursor;
    void getReportData();
    // What the title page says when there is no heir to print.
    QString noHeirText() const;
    void layOut();
    void layOutItemList(const Heir& heir, Cursor& at);
    void layOutContact(const Heir& heir, Cursor& at);
    void drawPicture(QPainter& painter, const ReportElement& element) const;

    Options m_options;
    QList<Heir> m_heirs;
    // The elements of content pages 2, 3, ...
    QList<QList<ReportElement>> m_pages;
};
