#pragma once

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class Popover;
class PopoverClippingView;
class QPropertyAnimation;
class QPushButton;
class QWindow;

// A content that has something to lose, such as an editor holding typing: before a close the
// user starts (see requestClose()) the popover asks it. A content that answers false stays
// open and may close the popover itself once the user has decided, with close().
class PopoverContent {
public:
    virtual bool popoverShouldClose(Popover* popover) = 0;
    // Whether a close now would throw away something the user has not saved (typing, a
    // choice), which the way out of the inventory asks about first.
    virtual bool hasUnsavedChanges() const { return false; }
    // The IDs of the records the content edits: its own record's and that of the item or
    // location it belongs to. A delete of one of them asks about the content first and closes
    // it with the record (UnsavedChangeQuestion::mayDeleteRecords()).
    virtual QStringList editedRecordIDs() const { return {}; }
    // An editor shown over its screen rather than in a popover (the image editor) is a
    // PopoverContent as well; when the user lets its changes go on the way out of the
    // inventory, it closes itself without asking.
    virtual void closeDiscarding() {}

protected:
    ~PopoverContent() = default;
};

// An anchored popover: a frameless window with an arrow pointing at a rectangle of an anchor
// widget, holding one content widget. Every editor, confirmation and selection list is shown
// in one.
//
// How a screen uses it:
//
//     m_popover = new Popover(this);             // made once (or for each opening), owned by
//     m_popover->setContentWidget(m_editor);     // the screen; the popover owns the content
//     m_popover->setDefaultProperties_ItemEdit(); // or setBehavior(Popover::Transient) etc.
//     connect(m_popover, &Popover::popoverWillShow, this, [this] { m_editor->setRecord(r); });
//     connect(m_editButton, &QPushButton::clicked, this,
//             [this] { m_popover->showRelativeTo({}, m_editButton, Qt::BottomEdge); });
//     // the editor's save, or the observer of a confirmation:
//     m_popover->close();
//
// Closing. The owner closes the popover with close(); a content widget may also close the
// window it is shown in (window()->close()), which closes it without the fade. Besides that,
// the user closes it, through requestClose(), which a content that is a PopoverContent may
// refuse:
//  - Behavior: Transient closes on a press anywhere outside the popover, and when another
//    popover in its window or a modal dialog that it does not own opens (another step has
//    begun), except a dialog opened while the popover has the keys: its own content's step,
//    which closes it;
//    Semitransient only on a press inside the anchor's window; ApplicationDefined never on a
//    press.
//  - Every popover closes when the window it points into is hidden (a sheet closed).
//  - closesOnEscape: Escape that no widget of the content took closes it.
//  - closesWhenPopoverResignsKey: closes once another window, not one the popover owns (its
//    menus, dialogs, nested popovers), takes the keyboard after the popover had it.
//  - closesWhenApplicationBecomesInactive: closes when the application goes to the background.
//  - A press on the anchor while the popover is shown closes it and is swallowed, so the
//    anchor's button does not reopen it; showRelativeTo() with the same anchor while shown
//    closes it too. Both give a toggle without the owner tracking anything. With
//    closesOnAnchorPress off, a press on the anchor counts as any other press and reaches
//    the anchor: for owners whose button opens a fresh popover each time. An editor pointing
//    into a list (an ApplicationDefined popover whose anchor is the viewport of a scroll area:
//    a row of a table, a slide of a grid) stays open while the list is used: a press there is
//    no toggle for it, whatever closesOnAnchorPress says. A press on the opening control,
//    when it is not the anchor, closes the popover and is swallowed as one on the anchor.
//
// Return that no widget of the content took presses the content's focused push button, else
// its default one (QPushButton::setDefault()), as in a dialog. A field that acts on Return
// itself must take the key (accept it), or the default button acts as well. As in a dialog, a
// popover that opens with the focus on a push button gives it to the default button, so that
// Return confirms what it offers.
//
// A new popover is ApplicationDefined, closes on Escape only and fades in and out.
//
// Signals, always in this order for one showing: popoverWillShow (before the size and place
// are computed: fill the content here), popoverDidShow (once faded in; left out when closed
// before that), popoverWillClose, popoverDidClose (once faded out and hidden). A popover
// hidden with hide() still reports willClose and didClose. popoverKeptOpen tells that the user
// chose to keep open a popover whose content refused a close and asked (see keepOpen()), so
// that a caller of requestClose() waiting for the answer knows it.
//
// The popover sizes itself to the content's size hint and follows it while shown, never
// smaller than a size the content was given (resize()) before it was set; it moves with the
// anchor's window. Nothing is deleted on close: an owner that makes a popover for
// each opening drops it with deleteLater() in popoverDidClose or in its observer.
class Popover : public QWidget {
    Q_OBJECT

public:
    enum Behavior { ApplicationDefined, Transient, Semitransient };
    enum AnimationType { NoAnimation = 0, FadeIn = 1, FadeOut = 2, FadeInOut = 3 };

    // The parent is the owner; the popover is a window of its own, kept above the parent's
    // window. Without a parent it is kept above the anchor's window.
    explicit Popover(QWidget* parent = nullptr);
    ~Popover() override;

    // The content, reparented into the popover; a previous content is deleted. A content given
    // a size of its own keeps at least that size.
    void setContentWidget(QWidget* content);
    QWidget* contentWidget() const { return m_content; }

    // Shows the popover next to rect (in the anchor's coordinates; a null rect is the whole
    // anchor) on the given side of it: Qt::BottomEdge opens it below the rectangle with the
    // arrow on its top pointing up. It stays inside the window it is shown over (for a
    // popover within a popover or a sheet: the window under those), on the screen: where it
    // does not fit on that side it opens on the opposite side, else on a side across, else it
    // is moved over the anchor without its arrow. See above for a second call while shown.
    void showRelativeTo(const QRect& rect, QWidget* anchor, Qt::Edge edge);
    // Shows the popover as a sheet: centred over the window, without an arrow, for commands
    // that come from no control of their own (the menu bar). A press on the window counts as
    // any other press; a second call shows it afresh.
    void showAsSheet(QWidget* window);
    // Begins closing: fades out, then hides. A close of the window through QWidget (the
    // application quitting, window()->close() from a content) closes at once.
    bool close();
    // A close the user asked for (the owner's command that toggles the popover, and every
    // close on a key or a press): begins closing unless the content refuses (PopoverContent).
    void requestClose();
    // A content that refused a close to ask the user says that the user kept it open.
    void keepOpen();
    // The owner's toggle: when the popover is shown, asks it to close (an editor holding
    // changes asks first, and stays the one shown when kept) and forgets it once it closed.
    // False when it was not shown.
    static bool closeIfShown(QPointer<Popover>& popover);
    // Shown or fading in; false once closing has begun. A suspended popover counts as shown.
    bool isShown() const;
    // Hides a shown popover without closing it, for a cover over its window (the password
    // lock): its content keeps what it holds, as its owner keeps it, and no press, key or
    // change of the active window closes it. resume() shows it again where it was.
    void suspend();
    void resume();
    bool isSuspended() const { return m_suspended; }
    // Shown over window itself, or over a popover shown over it.
    bool isShownOver(const QWidget* window) const;
    QWidget* anchorWidget() const { return m_anchor; }
    // The rectangle it points at, in the anchor's coordinates, as last shown.
    QRect anchorRect() const { return m_anchorRect; }
    // The side of the anchor the popover opened on, after fitting it into its window.
    Qt::Edge shownEdge() const { return m_shownEdge; }
    // False for a sheet, and where the popover had to be moved over its anchor to fit.
    bool arrowShown() const { return m_arrowShown; }
    bool isSheet() const { return m_sheet; }

    // The presets. Each sets the border width to 2 and fades in and out. The border follows
    // the palette's accent (highlight) colour at the alpha given, the background the palette's
    // base colour, so both follow the appearance.
    // Border alpha 0.4; escape, resign and inactive as given.
    void setDefaultProperties(bool escape, bool resign, bool inactive);
    // Editors: border alpha 0.5; closes on Escape only.
    void setDefaultProperties_ItemEdit();
    // Warnings: border alpha 0.7; closes on Escape, on resigning and when inactive.
    void setDefaultProperties_ItemWarning();

    Behavior behavior() const { return m_behavior; }
    void setBehavior(Behavior behavior) { m_behavior = behavior; }
    bool closesOnEscape() const { return m_closesOnEscape; }
    void setClosesOnEscape(bool closes) { m_closesOnEscape = closes; }
    bool closesWhenPopoverResignsKey() const { return m_closesOnResign; }
    void setClosesWhenPopoverResignsKey(bool closes) { m_closesOnResign = closes; }
    bool closesWhenApplicationBecomesInactive() const { return m_closesOnInactive; }
    void setClosesWhenApplicationBecomesInactive(bool closes) { m_closesOnInactive = closes; }
    bool closesOnAnchorPress() const { return m_closesOnAnchorPress; }
    void setClosesOnAnchorPress(bool closes) { m_closesOnAnchorPress = closes; }
    // The control whose command opened the popover, where it is not the anchor (a button
    // beside the list whose row the popover points at): a press on it while the popover is
    // shown closes it and is swallowed, so that pressing it again toggles.
    QWidget* openingControl() const { return m_openingControl; }
    void setOpeningControl(QWidget* control) { m_openingControl = control; }
    // The popover was opened by a menu command that toggles it. A press on a menu (the menu
    // bar, the menu shown) leaves it open for the menu's choice, so that choosing the same
    // command closes it; once the menus close with another choice or none, it closes.
    bool openedByMenuCommand() const { return m_openedByMenuCommand; }
    void setOpenedByMenuCommand(bool opened) { m_openedByMenuCommand = opened; }
    // Whether showing gives the popover the keyboard (so its buttons and fields take keys).
    bool canBecomeKey() const { return m_canBecomeKey; }
    void setCanBecomeKey(bool can) { m_canBecomeKey = can; }
    AnimationType animationType() const { return m_animationType; }
    void setAnimationType(AnimationType type) { m_animationType = type; }

    // The colours in effect. An invalid colour given to a setter goes back to the preset's.
    QColor borderColor() const;
    void setBorderColor(const QColor& color);
    QColor color() const;
    void setColor(const QColor& color);
    qreal borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qreal width);

    // Length of a fade in milliseconds, for every popover; 0 shows and closes at once (tests).
    static int animationDuration();
    static void setAnimationDuration(int milliseconds);

    // The popover a widget is shown in, if any.
    static Popover* enclosing(const QWidget* widget);

signals:
    void popoverWillShow(Popover* popover);
    void popoverDidShow(Popover* popover);
    void popoverWillClose(Popover* popover);
    void popoverDidClose(Popover* popover);
    void popoverKeptOpen(Popover* popover);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum class State { Closed, Opening, Open, Closing };

    void beginClose();
    void closeEarlierTransients();
    static QWidget* screenWindowOf(QWidget* window);
    // The content's button that Return presses: the focused push button, else the default one.
    QPushButton* returnButton() const;
    QPushButton* defaultButton() const;
    // Before showing: the keyboard goes to the content's first field to type in, so that
    // typing at once lands there and Space types a space; a content without one gives it to
    // its default button rather than to another push button.
    void focusFirstField();
    // Closes without the fade, reporting willClose unless closing had begun.
    void closeNow();
    void finishClose();
    // Where the popover goes: the side of the target it opened on, whether it points there,
    // and its frame before it is kept inside its area.
    struct Placement {
        Qt::Edge side = Qt::BottomEdge;
        bool arrow = false;
        QRect frame;
    };

    void open(const QRect& rect, QWidget* anchor, Qt::Edge edge, bool sheet);
    void reposition();
    QRect fitArea(const QSize& body) const;
    static const QWidget* overWindow(const QWidget* window);
    Placement besideTarget(const QRect& target, const QSize& body, const QRect& area) const;
    void setArrowSide(const Placement& placement);
    void shapeOutline(const Placement& placement, const QRect& target, const QRect& frame);
    void applyLook();
    bool closesOnPressOfAnchor() const;
    bool owns(const QWidget* widget) const;
    bool owns(const QWindow* window) const;
    void focusWindowChanged(QWindow* window);
    bool waitsForMenuChoice(const QWidget* widget, QEvent::Type type);
    void applicationStateChanged(Qt::ApplicationState state);

    PopoverClippingView* m_clip = nullptr;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_anchor;
    QPointer<QWidget> m_anchorWindow;
    QPointer<QWidget> m_openingControl;
    QRect m_anchorRect;
    Qt::Edge m_edge = Qt::BottomEdge;
    Qt::Edge m_shownEdge = Qt::BottomEdge;
    QPropertyAnimation* m_fade = nullptr;
    State m_state = State::Closed;
    bool m_hadKey = false;
    bool m_hasKey = false; // it or a window it owns is the focus window
    bool m_finishing = false;
    bool m_repositioning = false;
    bool m_sheet = false;
    bool m_arrowShown = true;
    bool m_suspended = false;

    Behavior m_behavior = ApplicationDefined;
    bool m_closesOnEscape = true;
    bool m_closesOnResign = false;
    bool m_closesOnInactive = false;
    bool m_canBecomeKey = true;
    bool m_closesOnAnchorPress = true;
    bool m_openedByMenuCommand = false;
    bool m_menuChoicePending = false;
    AnimationType m_animationType = FadeInOut;
    qreal m_borderAlpha = 0.4;
    QColor m_borderColor; // invalid: the accent colour at m_borderAlpha
    QColor m_color;       // invalid: the palette's base colour
    qreal m_borderWidth = 2.0;
};
