#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <functional>

class QAbstractItemView;
class QMimeData;

// Takes the drags of files onto a list for its screen: every drag that carries addresses is
// offered the drop, and the drop goes to the screen's handler, whose answer accepts or refuses
// it. Installed on the list's viewport, which it makes accept drops.
class FileDropFilter : public QObject {
public:
    using Handler = std::function<bool(const QMimeData*)>;

    FileDropFilter(QAbstractItemView* table, Handler handler);

    // The local paths of the URLs; an address that is not a local file keeps its text, so that
    // the attach service names it among the files it refuses.
    static QStringList pathsOf(const QList<QUrl>& urls);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler m_handler;
};
