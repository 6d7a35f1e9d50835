/*
 * Turns the panes' frames into a list of texts in the user defaults and back. A divider move
 * rewrites the whole list, while reading waits for a call of restoreAutosavedPositions(), which
 * needs the name set and the panes added first. Saving and restoring both do nothing while the
 * name is empty.
 */
#include "AutosaveSplitter.h"

#include "platform/UserDefaults.h"

namespace {

const QString partSeparator = QStringLiteral(", ");

// The reading of a stored flag: after blanks, signs and zeros, Y, y, T, t or a digit 1-9.
bool readsAsYes(const QString& text)
{
    // The first character that is not skipped decides: "01" is yes through its 1, "NO" is no
    // through its N, and "0" or an empty text runs out of characters and is no.
    for (const QChar c : text) {
        if (c.isSpace() || c == u'+' || c == u'-' || c == u'0')
            continue;
        return c == u'Y' || c == u'y' || c == u'T' || c == u't' || (c >= u'1' && c <= u'9');
    }
    return false;
}

} // namespace

AutosaveSplitter::AutosaveSplitter(Qt::Orientation orientation, QWidget* parent)
    : QSplitter(orientation, parent)
{
    connect(this, &QSplitter::splitterMoved, this, &AutosaveSplitter::saveAutosavedPositions);
}

void AutosaveSplitter::setAutosaveName(const QString& name)
{
    m_autosaveName = name;
}

QString AutosaveSplitter::autosaveKey(const QString& name)
{
    return QStringLiteral("NSSplitView Subview Frames %1").arg(name);
}

void AutosaveSplitter::restoreAutosavedPositions()
{
    if (m_autosaveName.isEmpty())
        return;
    const QStringList entries = UserDefaults::stringListForKey(autosaveKey(m_autosaveName));
    if (entries.isEmpty())
        return;
    // Starting from the present sizes lets a pane without a readable entry hand its own size back
    // to setSizes().
    QList<int> paneSizes = sizes();
    const int sizePart = orientation() == Qt::Horizontal ? 2 : 3;
    for (int i = 0; i < entries.size() && i < count(); ++i) {
        const QStringList parts = entries.at(i).split(partSeparator);
        if (parts.size() < 5)
            continue;
        widget(i)->setHidden(readsAsYes(parts.at(4)));
        paneSizes[i] = qRound(parts.at(sizePart).trimmed().toFloat());
    }
    // setSizes() fits the values to the splitter's present extent, so panes may end up at other
    // sizes than the saved ones.
    setSizes(paneSizes);
}

void AutosaveSplitter::saveAutosavedPositions() const
{
    if (m_autosaveName.isEmpty())
        return;
    QStringList entries;
    for (int i = 0; i < count(); ++i) {
        const QWidget* pane = widget(i);
        const QRect frame = pane->geometry();
        // isHidden() is true only for a pane hidden itself, not for one that is off screen because
        // its window is, so saving then does not mark every pane as hidden.
        entries.append(QStringList{
            QString::number(frame.x(), 'f', 6), QString::number(frame.y(), 'f', 6),
            QString::number(frame.width(), 'f', 6), QString::number(frame.height(), 'f', 6),
            pane->isHidden() ? QStringLiteral("YES") : QStringLiteral("NO")}
                           .join(partSeparator));
    }
    UserDefaults::setValue(autosaveKey(m_autosaveName), entries);
}
