#pragma once

#include <QColor>
#include <QPainterPath>
#include <QWidget>

class QStackedWidget;
class SegmentedControl;

// A tab view with its own look: a segmented control centred on its top edge, one segment per
// tab, over a rounded, slightly recessed panel that shows the selected tab's view. Clicking a
// segment selects its tab and emits selectedTabChanged(); selecting in code moves the segment
// and emits nothing.
//
// A screen adds its tabs (the view is owned by the tab view) and connects selectedTabChanged
// where it wants to hear of clicks:
//
//     auto* tabs = new CustomizableTabView;
//     tabs->addTabViewItem(documentsList, tr("Documents"), "documents");
//     tabs->addTabViewItem(journalList, tr("Journal"), "journal");
//     tabs->selectTabViewItemWithIdentifier("journal");
class CustomizableTabView : public QWidget {
    Q_OBJECT

public:
    explicit CustomizableTabView(QWidget* parent = nullptr);
    ~CustomizableTabView() override;

    // Each rebuilds the control, keeping the selected tab's segment selected. A removed view
    // stays the tab view's child, hidden; the caller may delete it.
    int addTabViewItem(QWidget* view, const QString& label, const QString& identifier = {});
    void removeTabViewItem(QWidget* view);

    int numberOfTabViewItems() const;
    QWidget* tabViewItemAtIndex(int index) const;
    QString labelOfTabViewItem(int index) const;
    QString identifierOfTabViewItem(int index) const;
    int indexOfTabViewItem(QWidget* view) const;
    // -1 without tabs.
    int indexOfSelectedTabViewItem() const;
    QWidget* selectedTabViewItem() const;

    void selectTabViewItem(QWidget* view);
    void selectTabViewItemAtIndex(int index);
    void selectTabViewItemWithIdentifier(const QString& identifier);

    // The colours last set; a colour still unset (invalid) when the control is rebuilt gets
    // its default then. backgroundColor fills the panel, windowBackgroundColor the surround
    // and the plate behind the control, bezelColor the shadow and the panel's outline.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    QColor windowBackgroundColor() const { return m_windowBackgroundColor; }
    void setWindowBackgroundColor(const QColor& color);
    QColor bezelColor() const { return m_bezelColor; }
    void setBezelColor(const QColor& color);

    SegmentedControl* segmentedControl() const { return m_segmentedControl; }
    // The natural width of the control's labels.
    double maxWidth() const { return m_maxWidth; }

    // Builds a new control from the tabs: 70 points a segment and 12 more, at most the width
    // less 32, centred; from the first layout on it takes its natural width.
    void rework();

    // A closed rounded rectangle whose corners are arcs of radius.
    static QPainterPath newPathForRoundedRect(const QRectF& rect, qreal radius);

signals:
    // A click on a segment selected the tab at index.
    void selectedTabChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ctrlSelected(int segment);
    void placeControl();
    void syncSegment();
    QRect panelRect() const;

    QStackedWidget* m_stack;
    QStringList m_labels;
    QStringList m_identifiers;
    SegmentedControl* m_segmentedControl = nullptr;
    QColor m_backgroundColor;
    QColor m_windowBackgroundColor;
    QColor m_bezelColor;
    double m_maxWidth = 0;
};
