/*
 * Edits a list of text tokens: finished ones are painted from m_tokens, new ones are typed in a
 * child QLineEdit. Typed text becomes tokens at a comma, on Return, when a completion is chosen or
 * when the focus leaves, and each of these ways leads to addTokens(), where the delegate may
 * change the list. Changes of tokens or size end in relayout(), which places the typing line, sets
 * the scroll bar and fills m_tokenRects; hit testing and painting read those rectangles. Measuring
 * and painting both take their cells from cellForToken(), so the two agree.
 */
#include "TokenField.h"

#include "CompletionClicks.h"
#include "TokenFieldDelegate.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QWheelEvent>

#include <cmath>

namespace {

constexpr int frameMargin = 3;
constexpr int tokenSpacing = 4;
constexpr int lineSpacing = 3;
constexpr int minimumTypingWidth = 60;
constexpr int defaultWidth = 240;
// Many tags would make an editor taller than the screen.
constexpr int shownEditableLines = 4;

// Parts are trimmed and empty ones dropped: "red, ,blue " gives "red" and "blue".
QStringList splitTokens(const QString& text)
{
    QStringList tokens;
    for (const QString& part : text.split(u',')) {
        const QString token = part.trimmed();
        if (!token.isEmpty())
            tokens.append(token);
    }
    return tokens;
}

} // namespace

TokenField::TokenField(QWidget* parent)
    : QWidget(parent), m_lineEdit(new QLineEdit(this)), m_completer(new QCompleter(this)),
      m_completions(new QStringListModel(this)), m_scrollBar(new QScrollBar(Qt::Vertical, this))
{
    m_scrollBar->hide();
    // Scrolling has no viewport of its own: a new value lays the tokens and the typing line out
    // again at the new offset.
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this] { relayout(); });
    setFocusProxy(m_lineEdit);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Tokens wrap, so the height depends on the width a layout gives.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    m_lineEdit->setFrame(false);
    m_lineEdit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_lineEdit->setStyleSheet(QStringLiteral("background: transparent;"));
    m_lineEdit->installEventFilter(this);
    // textEdited is emitted for the user's edits, not for setText(), so the handlers below can set
    // the text without calling themselves.
    connect(m_lineEdit, &QLineEdit::textEdited, this, &TokenField::textEdited);

    // The delegate filters the completions itself; the completer only shows them.
    m_completer->setModel(m_completions);
    // The completer is attached as a plain helper, not with QLineEdit::setCompleter(), so the list
    // opens when showCompletions() asks for it.
    m_completer->setWidget(m_lineEdit);
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    CompletionClicks::passOn(m_completer);
    connect(m_completer, qOverload<const QString&>(&QCompleter::activated), this,
            &TokenField::completionChosen);
}

TokenField::~TokenField()
{
    // Children go after this object: no late focus change may reach the delegate.
    m_lineEdit->removeEventFilter(this);
    m_delegate = nullptr;
}

// The tokens are taken as given, without asking the delegate. Text still being typed is dropped,
// not added to the new value.
void TokenField::setObjectValue(const QStringList& tokens)
{
    m_tokens = tokens;
    m_lineEdit->clear();
    m_completer->popup()->hide();
    m_selectedToken = -1;
    relayout();
}

void TokenField::setEditable(bool editable)
{
    m_editable = editable;
    m_lineEdit->setVisible(editable);
    setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
    relayout();
}

void TokenField::tokenizeTypedText()
{
    const QStringList typed = splitTokens(m_lineEdit->text());
    // Cleared before the delegate is asked, so a focus change during that call finds no text to
    // add a second time.
    m_lineEdit->clear();
    m_completer->popup()->hide();
    addTokens(typed);
}

void TokenField::selectToken(int index)
{
    // An index outside the list selects nothing, so callers may pass -1 or the last index of an
    // empty list.
    m_selectedToken = index >= 0 && index < m_tokens.size() ? index : -1;
    update();
}

QRect TokenField::tokenRect(int index) const
{
    return index >= 0 && index < m_tokenRects.size() ? m_tokenRects.at(index) : QRect();
}

// The point is in widget coordinates; the rectangles already include the scroll offset.
int TokenField::tokenAt(const QPoint& point) const
{
    for (int index = 0; index < m_tokenRects.size(); ++index)
        if (m_tokenRects.at(index).contains(point))
            return index;
    return -1;
}

TokenAttachmentCell TokenField::cellForToken(const QString& token) const
{
    // The delegate's cell comes first; when it gives none, the virtual method decides, which is
    // where a subclass sets its own look. The cast is there because the delegate takes a non-const
    // field.
    if (m_delegate) {
        auto* self = const_cast<TokenField*>(this);
        if (auto cell = m_delegate->attachmentCellForRepresentedObject(self, token))
            return *cell;
    }
    return attachmentCellForRepresentedObject(token);
}

TokenAttachmentCell TokenField::attachmentCellForRepresentedObject(const QString& token) const
{
    TokenAttachmentCell cell;
    cell.stringValue = token;
    cell.fillColor = palette().color(QPalette::AlternateBase);
    cell.strokeColor = palette().color(QPalette::Mid);
    cell.textColor = palette().color(QPalette::Text);
    cell.textFont = font();
    return cell;
}

void TokenField::clickedOnToken(int index)
{
    selectToken(index);
    if (m_editable)
        m_lineEdit->setFocus(Qt::MouseFocusReason);
}

QSize TokenField::sizeHint() const
{
    return {defaultWidth, heightForWidth(width() > 0 ? width() : defaultWidth)};
}

QSize TokenField::minimumSizeHint() const
{
    return {minimumTypingWidth + 2 * frameMargin, heightForWidth(defaultWidth)};
}

int TokenField::heightForLines(int lines) const
{
    // A sample token is measured, so the result does not depend on the tokens the field holds.
    const int lineHeight =
        std::max(m_lineEdit->sizeHint().height(),
                 int(std::ceil(cellForToken(QStringLiteral("Ag")).cellSize().height())));
    // Gaps lie between lines only: 3 lines of 20 need 6 + 60 + 6 = 72.
    return 2 * frameMargin + lines * lineHeight + (lines - 1) * lineSpacing;
}

int TokenField::heightForWidth(int width) const
{
    return layoutFor(width).shownHeight;
}

TokenField::Layout TokenField::layoutFor(int width) const
{
    // A field that is not editable draws no frame, so it needs no margin.
    const int margin = m_editable ? frameMargin : 0;
    // Right edge of the usable width: 237 for an editable field 240 wide, and never less than 63,
    // so that the typing line fits even before the widget has a real width.
    const int right = std::max(width - margin, margin + minimumTypingWidth);
    // The first pass assumes no scroll bar. Only when its lines exceed the shown height are they
    // wrapped again in the narrower width.
    Layout layout = linesFor(right);
    // Lines that scroll leave room for the scroll bar.
    if (m_editable && layout.height > layout.shownHeight)
        layout = linesFor(
            std::max(right - m_scrollBar->sizeHint().width(), margin + minimumTypingWidth));
    return layout;
}

// The lines of tokens, each ending before right, and the typing line after them.
TokenField::Layout TokenField::linesFor(int right) const
{
    const int margin = m_editable ? frameMargin : 0;
    // All lines share one height, that of the tallest token or the line edit.
    int lineHeight = m_editable ? m_lineEdit->sizeHint().height() : 0;
    QList<QSize> sizes;
    for (const QString& token : m_tokens) {
        const QSizeF size = cellForToken(token).cellSize();
        sizes.append(QSize(int(std::ceil(size.width())), int(std::ceil(size.height()))));
        lineHeight = std::max(lineHeight, sizes.last().height());
    }
    // Without tokens or a typing line, the field still keeps the height of one text line.
    if (lineHeight == 0)
        lineHeight = fontMetrics().height();

    Layout layout;
    int x = margin;
    int y = margin;
    for (const QSize& size : sizes) {
        // A token wider than a whole line is cut to the line's width.
        const int tokenWidth = std::min(size.width(), right - margin);
        // With right at 237, a token 150 wide moves x from 3 to 157; one of 100 would end at 257
        // and so starts the next line. The test of x keeps a wide first token from leaving an
        // empty line above it.
        if (x > margin && x + tokenWidth > right) {
            x = margin;
            y += lineHeight + lineSpacing;
        }
        layout.tokens.append(
            QRect(x, y + (lineHeight - size.height()) / 2, tokenWidth, size.height()));
        x += tokenWidth + tokenSpacing;
    }
    if (m_editable) {
        // The typing line shares the last token line while at least 60 remain: at x 157 there are
        // 80, so it stays; at x 190 there are 47, so it moves down.
        if (x > margin && right - x < minimumTypingWidth) {
            x = margin;
            y += lineHeight + lineSpacing;
        }
        layout.lineEdit = QRect(x, y, right - x, lineHeight);
    }
    // y is the top of the last line here, so its height and the lower margin are added.
    layout.height = y + lineHeight + margin;
    layout.shownHeight = layout.height;
    // With lines of 20, five lines are 118 high, but an editable field asks for 95, the height of
    // four; the rest is scrolled.
    if (m_editable)
        layout.shownHeight = std::min(layout.height, 2 * margin + shownEditableLines * lineHeight +
                                                         (shownEditableLines - 1) * lineSpacing);
    return layout;
}

void TokenField::relayout()
{
    const Layout layout = layoutFor(width());
    // The part of the content that does not fit the present height, and so the scroll range: 118
    // in a field 95 high gives 23. A field taller than its content gives 0.
    const int hidden = layout.height - std::min(layout.height, std::max(height(), 0));
    {
        // A smaller range can change the value, and its signal would call relayout() from within
        // itself.
        const QSignalBlocker blocker(m_scrollBar);
        m_scrollBar->setRange(0, m_editable ? hidden : 0);
        m_scrollBar->setPageStep(std::max(height(), 1));
        m_scrollBar->setSingleStep(std::max(layout.lineEdit.height(), 1));
    }
    const bool scrolls = m_editable && hidden > 0;
    m_scrollBar->setVisible(scrolls);
    if (scrolls) {
        const int barWidth = m_scrollBar->sizeHint().width();
        m_scrollBar->setGeometry(width() - frameMargin - barWidth, frameMargin, barWidth,
                                 height() - 2 * frameMargin);
    }
    // Read after setRange(), which has brought the value into the new range.
    const QPoint offset(0, -m_scrollBar->value());
    m_tokenRects.clear();
    for (const QRect& token : layout.tokens)
        m_tokenRects.append(token.translated(offset));
    if (m_editable)
        m_lineEdit->setGeometry(layout.lineEdit.translated(offset));
    // The wanted height may have changed with the tokens, so the parent layout has to ask again.
    updateGeometry();
    update();
}

// The typing line is the last one.
void TokenField::scrollToTypingLine()
{
    // A changed value lays the field out again through the valueChanged connection. The range must
    // be current, so addTokens() calls relayout() first.
    m_scrollBar->setValue(m_scrollBar->maximum());
}

void TokenField::addTokens(const QStringList& tokens)
{
    if (tokens.isEmpty())
        return;
    const int index = int(m_tokens.size());
    // The delegate sees the whole batch and the position at the end of the list. Its answer
    // replaces the batch, so it may drop or rewrite tokens.
    const QStringList accepted =
        m_delegate ? m_delegate->shouldAddObjects(this, tokens, index) : tokens;
    for (int offset = 0; offset < accepted.size(); ++offset)
        m_tokens.insert(index + offset, accepted.at(offset));
    relayout();
    scrollToTypingLine();
}

// The index must be valid; both callers pass m_selectedToken after checking that it is not
// negative.
void TokenField::removeToken(int index)
{
    m_tokens.removeAt(index);
    m_selectedToken = -1;
    relayout();
}

void TokenField::textEdited(const QString& text)
{
    selectToken(-1);
    scrollToTypingLine();
    // Splitting at the last comma handles pasted text: "red,blue,gr" adds "red" and "blue" and
    // leaves "gr" in the line.
    const qsizetype comma = text.lastIndexOf(u',');
    if (comma >= 0) {
        const QString rest = text.mid(comma + 1);
        m_lineEdit->setText(rest);
        addTokens(splitTokens(text.left(comma)));
    }
    // Read from the line edit again, since text still holds the part that has just become tokens.
    showCompletions(m_lineEdit->text());
}

void TokenField::showCompletions(const QString& text)
{
    QAbstractItemView* popup = m_completer->popup();
    const QString substring = text.trimmed();
    // Blank input closes the list, so the delegate is never asked to complete nothing.
    if (!m_delegate || substring.isEmpty()) {
        popup->hide();
        return;
    }
    int selected = -1;
    const QStringList completions =
        m_delegate->completionsForSubstring(this, substring, int(m_tokens.size()), &selected);
    m_completions->setStringList(completions);
    if (completions.isEmpty()) {
        popup->hide();
        return;
    }
    m_completer->complete();
    if (selected >= 0 && selected < completions.size())
        popup->setCurrentIndex(m_completions->index(selected));
}

void TokenField::completionChosen(const QString& completion)
{
    // The completion replaces the typed part, then takes the same way as text ended with Return.
    m_lineEdit->setText(completion);
    tokenizeTypedText();
}

// Returns true when the key is used up here and must not reach the line edit.
bool TokenField::lineEditKeyPress(QKeyEvent* event)
{
    const bool empty = m_lineEdit->text().isEmpty();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return on an empty line is passed on, so it keeps its usual effect there.
        if (empty)
            return false;
        tokenizeTypedText();
        return true;
    case Qt::Key_Backspace:
        if (!empty)
            break;
        // On an empty line the first Backspace selects the last token and the second removes it,
        // so one press too many does not lose a token.
        if (m_selectedToken >= 0)
            removeToken(m_selectedToken);
        else
            selectToken(int(m_tokens.size()) - 1);
        return true;
    case Qt::Key_Delete:
        // Unlike Backspace, Delete selects nothing by itself; without a selected token it goes to
        // the line edit.
        if (!empty || m_selectedToken < 0)
            break;
        removeToken(m_selectedToken);
        return true;
    default:
        break;
    }
    // Other keys drop the token selection, so a later Backspace cannot remove a token selected
    // before them.
    selectToken(-1);
    return false;
}

bool TokenField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lineEdit) {
        if (event->type() == QEvent::KeyPress)
            return lineEditKeyPress(static_cast<QKeyEvent*>(event));
        // Leaving the field ends the token; the completion list opening, the window going
        // to the background or closing do not.
        if (event->type() == QEvent::FocusOut && isVisible()) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                tokenizeTypedText();
        }
        if (event->type() == QEvent::FocusIn)
            scrollToTypingLine();
        // The frame's colour and width show the focus, which the line edit holds, so this widget
        // has to be repainted too.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            update();
    }
    return QWidget::eventFilter(watched, event);
}

void TokenField::mousePressEvent(QMouseEvent* event)
{
    const int index = tokenAt(event->position().toPoint());
    if (index >= 0) {
        // Virtual, so a subclass can add to a click; the press is not passed to QWidget.
        clickedOnToken(index);
        return;
    }
    selectToken(-1);
    if (m_editable)
        m_lineEdit->setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void TokenField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_editable) {
        painter.setRenderHint(QPainter::Antialiasing);
        const bool focused = m_lineEdit->hasFocus();
        painter.setPen(QPen(palette().color(focused ? QPalette::Highlight : QPalette::Mid),
                            focused ? 2.0 : 1.0));
        painter.setBrush(palette().color(QPalette::Base));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
    }
    // Tokens scrolled out of view stay inside the frame.
    painter.setClipRect(rect().adjusted(frameMargin, 1, -frameMargin, -1));
    // m_tokenRects is filled by relayout(), after m_tokens has changed, so both lengths are
    // checked.
    for (int index = 0; index < m_tokens.size() && index < m_tokenRects.size(); ++index) {
        const QRect frame = m_tokenRects.at(index);
        cellForToken(m_tokens.at(index)).drawWithFrame(painter, frame);
        if (index == m_selectedToken) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(palette().color(QPalette::Highlight), 2.0));
            painter.setBrush(Qt::NoBrush);
            // The ring lies one pixel outside the token, leaving the token's own edge visible.
            const QRectF ring = QRectF(frame).adjusted(-1, -1, 1, 1);
            painter.drawRoundedRect(ring, ring.height() / 2, ring.height() / 2);
            painter.restore();
        }
    }
}

void TokenField::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void TokenField::wheelEvent(QWheelEvent* event)
{
    // With nothing to scroll, the base class ignores the event, so a scroll area around the field
    // can take it.
    if (m_scrollBar->isHidden()) {
        QWidget::wheelEvent(event);
        return;
    }
    QCoreApplication::sendEvent(m_scrollBar, event);
}
