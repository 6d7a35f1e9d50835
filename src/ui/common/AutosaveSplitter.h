#pragma once

#include <QSplitter>

// A splitter that keeps its pane sizes and hidden states in the user defaults under its
// autosave name, in the form the split views of the data always had: the key
// "NSSplitView Subview Frames <name>" holds one text per pane, "x, y, width, height, hidden"
// (hidden YES or NO). Moving a divider writes the entry; restoreAutosavedPositions() reads it.
class AutosaveSplitter : public QSplitter {
    Q_OBJECT

public:
    explicit AutosaveSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);

    QString autosaveName() const { return m_autosaveName; }
    void setAutosaveName(const QString& name);
    static QString autosaveKey(const QString& name);

    // Sets each pane that has an entry: hidden from part 4, and its width (side by side) or
    // height (one above the other) from part 2 or 3. Without an entry nothing changes; entries
    // past the last pane, and entries too short to read, are passed over. Nothing is written.
    void restoreAutosavedPositions();
    // Writes the entry now; done by itself whenever the user moves a divider.
    void saveAutosavedPositions() const;

private:
    QString m_autosaveName;
};
