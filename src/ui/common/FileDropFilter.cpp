/*
 * Filters the events of a list's viewport: a drag is accepted or refused by whether it carries
 * URLs, a drop by what the stored handler returns for its mime data. Both are consumed, so the
 * view's own drag handling does not see them; other events pass on.
 */
#include "FileDropFilter.h"

#include <QAbstractItemView>
#include <QDropEvent>
#include <QMimeData>

FileDropFilter::FileDropFilter(QAbstractItemView* table, Handler handler)
    : QObject(table), m_handler(std::move(handler))
{
    // A scroll area gets its drag events on the viewport, not on the view itself, so both calls go
    // there.
    table->viewport()->setAcceptDrops(true);
    table->viewport()->installEventFilter(this);
}

QStringList FileDropFilter::pathsOf(const QList<QUrl>& urls)
{
    QStringList paths;
    for (const QUrl& url : urls)
        paths << (url.isLocalFile() ? url.toLocalFile() : url.toString());
    return paths;
}

bool FileDropFilter::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (drag->mimeData()->hasUrls())
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (m_handler(drop->mimeData()))
            drop->acceptProposedAction();
        else
            drop->ignore();
        return true;
    }
    default:
        return false;
    }
}
