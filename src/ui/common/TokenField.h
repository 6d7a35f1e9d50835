#pragma once

#include "TokenAttachmentCell.h"

#include <QStringList>
#include <QWidget>

class QCompleter;
class QLineEdit;
class QScrollBar;
class QStringListModel;
class TokenFieldDelegate;

// A field of tokens: each token a text drawn as a rounded plate, laid out in lines that wrap,
// followed by a line for typing. A comma, Return, choosing a completion or leaving the field
// turns what was typed into tokens (several at once when it holds commas, as a paste may);
// the delegate decides which are taken. Backspace in an empty line selects the last token and
// a second Backspace, or Delete, removes the selected one. An editable field grows to a few
// lines and scrolls beyond them, keeping the typing line in view while the user types; a field
// that is not editable only shows its tokens, all of them.
class TokenField : public QWidget {
    Q_OBJECT

public:
    explicit TokenField(QWidget* parent = nullptr);
    ~TokenField() override;

    // The tokens, in order; what is still being typed is not among them.
    QStringList objectValue() const { return m_tokens; }
    // Replaces the tokens and drops any typed text.
    void setObjectValue(const QStringList& tokens);

    // Not owned; it must outlive the field or be reset first.
    TokenFieldDelegate* delegate() const { return m_delegate; }
    void setDelegate(TokenFieldDelegate* delegate) { m_delegate = delegate; }

    bool isEditable() const { return m_editable; }
    void setEditable(bool editable);

    // The line the user types in.
    QLineEdit* lineEdit() const { return m_lineEdit; }
    // Turns the typed text into tokens at the end, through the delegate.
    void tokenizeTypedText();

    // -1 when no token is selected.
    int selectedTokenIndex() const { return m_selectedToken; }
    void selectToken(int index);
    // Where a token is drawn (empty for an index out of range), and the token at a point.
    QRect tokenRect(int index) const;
    int tokenAt(const QPoint& point) const;

    // The cell a token is drawn with: the delegate's when it gives one, else the field's own.
    TokenAttachmentCell cellForToken(const QString& token) const;

    // The height of an editable field that shows lines lines of tokens and scrolls beyond them.
    int heightForLines(int lines) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    // The field's own cell for a token: a light plate with the palette's text.
    virtual TokenAttachmentCell attachmentCellForRepresentedObject(const QString& token) const;
    // A click on a token: it becomes the selected one.
    virtual void clickedOnToken(int index);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Layout {
        QList<QRect> tokens;
        QRect lineEdit;
        int height = 0;      // of all lines
        int shownHeight = 0; // of the lines an editable field shows at most
    };
    Layout layoutFor(int width) const;
    Layout linesFor(int right) const;
    void relayout();
    void scrollToTypingLine();
    void addTokens(const QStringList& tokens);
    void removeToken(int index);
    void textEdited(const QString& text);
    void showCompletions(const QString& text);
    void completionChosen(const QString& completion);
    bool lineEditKeyPress(QKeyEvent* event);

    QStringList m_tokens;
    QLineEdit* m_lineEdit;
    QCompleter* m_completer;
    QStringListModel* m_completions;
    // Shown when the tokens take more lines than an editable field shows.
    QScrollBar* m_scrollBar;
    TokenFieldDelegate* m_delegate = nullptr;
    QList<QRect> m_tokenRects;
    int m_selectedToken = -1;
    bool m_editable = true;
};
