#include "ListReportWalk.h"

#include <algorithm>
#include <cmath>

// Where the walk stands: the ordinal of the last step reached, the page-local y and whether it
// is still skipping the steps a previous page placed.
struct ListReportWalk::Cursor {
    enum Outcome { Place, Skip, Break };

    int resumeAt = 0;
    bool skipping = false;
    int ordinal = 0;
    int first = 1; // the page's first step
    double y = kContentTop;
    double pageHeight = 0;

    // A tested step: skipped before the resumption step, placed at it (at the top of the page,
    // without a test), else placed when y + ahead fits. What lies ahead belongs to a group that
    // begins groupBack steps before this one; a group that begins the page is not moved, as the
    // next page would hold no more of it. An untested step is placed wherever it falls.
    Outcome step(double ahead = 0, int groupBack = 0, bool tested = true)
    {
        ++ordinal;
        if (skipping) {
            if (ordinal < resumeAt)
                return Skip;
            skipping = false;
            y = kContentTop;
            return Place;
        }
        if (!tested)
            return Place;
        if (ordinal - groupBack <= first)
            ahead = 0;
        return y + ahead + kBottomReserve <= pageHeight ? Place : Break;
    }
    bool live() const { return !skipping; }
};

ListReportWalk::ListReportWalk(const ListReportContent& content, double pageWidth,
                               double pageHeight)
    : m_content(content), m_width(pageWidth), m_height(pageHeight)
{
    m_locationOrdinals.reserve(content.locations.size());
    for (const ListReportContent::Location& location : content.locations)
        m_locationOrdinals.append(ordinalsOf(location));
}

bool ListReportWalk::photoOf(const ListReportContent::Row& row) const
{
    return m_content.includeMainImage && row.hasPhoto;
}

int ListReportWalk::ordinalsOf(const ListReportContent::Location& location) const
{
    int count = 2; // heading and gap
    for (const ListReportContent::Room& room : location.rooms) {
        ++count;
        for (const ListReportContent::Row& row : room.rows)
            count += photoOf(row) ? 2 : 1;
    }
    return count;
}

double ListReportWalk::rowHeight(const ListReportContent::Row& row) const
{
    return kItemH + kItemSpacing + (photoOf(row) ? photoHeight() : 0);
}

// A room's heading with its first row, which keep together.
double ListReportWalk::roomStart(const ListReportContent::Room& room) const
{
    return kRoomInfoH + kRoomInfoSpacing + (room.rows.isEmpty() ? 0 : rowHeight(room.rows.first()));
}

double ListReportWalk::locationStart(const ListReportContent::Location& location) const
{
    return kLocationNameH + kRoomTableOffset +
           (location.rooms.isEmpty() ? 0 : roomStart(location.rooms.first()));
}

int ListReportWalk::walkPage(int page, int resumeAt, QList<ReportElement>* out) const
{
    Cursor c;
    c.resumeAt = resumeAt;
    c.skipping = resumeAt > 0;
    c.first = std::max(resumeAt, 1);
    c.pageHeight = m_height;
    QList<ReportElement> unused;
    QList<ReportElement>& placed = out ? *out : unused;
    const bool placing = out != nullptr;
    for (qsizetype index = 0; index < m_content.locations.size(); ++index) {
        const ListReportContent::Location& location = m_content.locations.at(index);
        // A location wholly placed by earlier pages is passed over by its count of steps.
        if (c.skipping && c.ordinal + m_locationOrdinals.at(index) < resumeAt) {
            c.ordinal += m_locationOrdinals.at(index);
            continue;
        }
        c.y += kRoomTableOffset;
        // A heading never stands alone at the foot of a page: the location's and its first
        // room's go on with the first row.
        switch (c.step(locationStart(location))) {
        case Cursor::Break:
            return c.ordinal;
        case Cursor::Place:
            if (placing)
                placed.append(ReportElement::lineText(ReportStyle::LocationName, {15, c.y},
                                                      locationHeadingWidth(m_width),
                                                      location.heading));
            break;
        case Cursor::Skip:
            break;
        }
        c.y += kLocationNameH;
        c.y += kRoomTableOffset;
        if (c.step(location.rooms.isEmpty() ? 0 : roomStart(location.rooms.first()), 1) ==
            Cursor::Break)
            return c.ordinal;
        for (qsizetype r = 0; r < location.rooms.size(); ++r) {
            const ListReportContent::Room& room = location.rooms.at(r);
            if (c.live() && placing)
                placed.append(ReportElement::lineText(ReportStyle::RoomInfo, {20, c.y},
                                                      roomHeadingWidth(m_width), room.heading));
            c.y += kRoomInfoH + kRoomInfoSpacing;
            if (c.step() == Cursor::Break)
                return c.ordinal;
            for (qsizetype k = 0; k < room.rows.size(); ++k) {
                const ListReportContent::Row& row = room.rows.at(k);
                const bool photo = photoOf(row);
                // The photo check tests the row and its photo together.
                if (photo && c.step(rowHeight(row)) == Cursor::Break)
                    return c.ordinal;
                const bool live = c.live();
                if (live && placing)
                    placeRow(row, c.y, placed);
                c.y += kItemH + kItemSpacing;
                if (photo) {
                    if (live && placing)
                        placed.append(
                            ReportElement::picture({0, c.y - (kItemH + kItemSpacing) / 1.5},
                                                   m_width - 10, photoHeight(), row.photoPath));
                    c.y += photoHeight();
                }
                const bool lastOfRoom = k + 1 == room.rows.size();
                const bool lastOfLocation = lastOfRoom && r + 1 == location.rooms.size();
                const double ahead =
                    lastOfRoom && !lastOfLocation ? roomStart(location.rooms.at(r + 1)) : 0;
                // Without a total nothing follows a location's last row on its page: a page
                // is not begun for nothing (the next location's heading tests itself).
                if (c.step(ahead, 0, !lastOfLocation || m_content.includeTotalValue) ==
                    Cursor::Break)
                    return c.ordinal;
            }
        }
        if (c.live()) {
            if (placing)
                placeLocationEnd(location, page, c.y, placed);
            c.y += kLocationInfoH;
        }
    }
    return 0;
}

void ListReportWalk::placeRow(const ListReportContent::Row& row, double y,
                              QList<ReportElement>& out) const
{
    const double n = m_content.hasThirdColumn ? m_width - 200 : m_width - 45;
    out.append(ReportElement::lineText(ReportStyle::Item, {30, y},
                                       m_content.includeQuantity ? n - 80 : n, row.name));
    if (m_content.includeQuantity)
        out.append(ReportElement::lineText(ReportStyle::SN, {n - 45, y}, 75, row.quantity));
    if (m_content.hasThirdColumn)
        out.append(ReportElement::lineText(ReportStyle::SN, {n + 35, y}, 150, row.third));
}

void ListReportWalk::placeLocationEnd(const ListReportContent::Location& location, int page,
                                      double y, QList<ReportElement>& out) const
{
    if (!m_content.includeTotalValue)
        return;
    // The rule's whole-point position is taken in the view, whose pages follow each other.
    const double top = page * m_height;
    const double ruleY = std::floor(top + y - 15) - top;
    out.append(ReportElement::rule({20 + roomHeadingWidth(m_width), ruleY, m_width - 15, ruleY},
                                   0.5, 0.1));
    out.append(ReportElement::lineText(ReportStyle::LocationValue, {m_width - 215, y + 5}, 200,
                                       location.total));
}

QList<int> ListReportWalk::pageStarts() const
{
    QList<int> starts;
    if (m_content.locations.isEmpty())
        return starts;
    int resumeAt = 0;
    do {
        starts.append(resumeAt);
        resumeAt = walkPage(int(starts.size()), resumeAt, nullptr);
    } while (resumeAt > 0);
    return starts;
}
