#pragma once

#include "TokenField.h"

#include "store/mapping/RecordTypes.h"

#include <optional>

class QNP_Tags;

// The token field of item tags: each token a tag name drawn in its tag's colours from the
// store's colour table, white for a token that names no tag of categoryTags. The token the user
// clicked last is drawn bold, with a heavier edge when it is coloured, and stays so across new
// values; the delegate then hears of the click.
//
// An owner that shows an item's tags:
//
//     field->showTags(TagTokenField::tagsForIDs(item->tags));
class TagTokenField : public TokenField {
    Q_OBJECT

public:
    using TagList = QList<std::shared_ptr<QNP_Tags>>;

    explicit TagTokenField(QWidget* parent = nullptr);

    // The tags that colour the tokens; a token takes the first of the same name.
    const TagList& categoryTags() const { return m_categoryTags; }
    void setCategoryTags(const TagList& tags);
    // The value and the colours at once: the tags' names in their order.
    void showTags(const TagList& tags);
    // The store's tags of the IDs, in their order; the first tag of each ID, IDs without one
    // skipped.
    static TagList tagsForIDs(const IdList& tagIDs);

    // The text of the token clicked last; never cleared.
    const std::optional<QString>& selectedCellName() const { return m_selectedCellName; }

    // Ends the editing in progress in the field's window, typing in this field included, and
    // gives the keyboard back to where it was.
    bool endEditing();

    TokenAttachmentCell attachmentCellForRepresentedObject(const QString& token) const override;
    // How a token is drawn among these tags, bold when it is the clicked one; for lists that
    // paint an item's tags without a field.
    static TokenAttachmentCell cellForTag(const QString& token, const TagList& tags, bool clicked);

protected:
    void clickedOnToken(int index) override;

private:
    TagList m_categoryTags;
    std::optional<QString> m_selectedCellName;
};
