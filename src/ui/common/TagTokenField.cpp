/*
 * Turns tags into token names and colours them again by looking each name up in m_categoryTags.
 * TokenField asks attachmentCellForRepresentedObject() for a cell both when it measures and when
 * it paints, so the tags must be in place before the names. A click is remembered by name in
 * m_selectedCellName, not by position.
 */
#include "TagTokenField.h"

#include "TokenFieldDelegate.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Tags.h"
#include "store/records/ShownName.h"

namespace {

const QString white = QStringLiteral("WHITE");

} // namespace

TagTokenField::TagTokenField(QWidget* parent) : TokenField(parent) {}

void TagTokenField::setCategoryTags(const TagList& tags)
{
    m_categoryTags = tags;
    update();
}

void TagTokenField::showTags(const TagList& tags)
{
    QStringList names;
    for (const auto& tag : tags)
        names.append(ShownName::of(tag->name));
    // Set before the value, because setObjectValue() measures the tokens, and the edge weight
    // found through the tags is part of their size.
    m_categoryTags = tags;
    setObjectValue(names);
}

TagTokenField::TagList TagTokenField::tagsForIDs(const IdList& tagIDs)
{
    TagList tags;
    if (!tagIDs)
        return tags;
    for (const QString& tagID : *tagIDs)
        if (auto tag = QNData::shared()->getTagFromID(tagID))
            tags.append(tag);
    return tags;
}

bool TagTokenField::endEditing()
{
    QWidget* focused = window()->focusWidget();
    if (!focused)
        return true;
    // Losing the focus makes a token field turn its typed text into tokens; the focus then goes
    // back to the same widget.
    focused->clearFocus();
    focused->setFocus(Qt::OtherFocusReason);
    return true;
}

TokenAttachmentCell TagTokenField::attachmentCellForRepresentedObject(const QString& token) const
{
    // Compared by name, so two tokens with the same text are both drawn as clicked.
    return cellForTag(token, m_categoryTags, m_selectedCellName == token);
}

TokenAttachmentCell TagTokenField::cellForTag(const QString& token, const TagList& tags,
                                              bool clicked)
{
    TokenAttachmentCell cell;
    cell.stringValue = token;
    cell.baselineOffset = 2.0;
    cell.textFont =
        QFont(QStringLiteral("Helvetica Neue"), 11, clicked ? QFont::Bold : QFont::Light);
    cell.selectable = true;
    cell.selected = true;

    // Each colour has up to three entries: "WHITE" for the fill, "WHITE_LINE" for the edge and
    // "WHITE_TEXT" for the text. A missing entry gives an invalid colour.
    const QHash<QString, QColor>& colors = QNData::shared()->tagColors;
    QString colorName = white;
    for (const auto& tag : tags) {
        if (ShownName::of(tag->name) != token)
            continue;
        // A colour name outside the table draws as white.
        const QString name = tag->hexColorString.value_or(QString());
        if (colors.contains(name)) {
            colorName = name;
            cell.strokeWeight = clicked ? 3.0 : 1.0;
        }
        break;
    }
    cell.fillColor = colors.value(colorName);
    cell.strokeColor = colors.value(colorName + QStringLiteral("_LINE"));
    cell.textColor = colors.value(colorName + QStringLiteral("_TEXT"));
    return cell;
}

void TagTokenField::clickedOnToken(int index)
{
    TokenField::clickedOnToken(index);
    // Read before endEditing(), which can change the token list.
    const QString token = objectValue().value(index);
    m_selectedCellName = token;
    update();
    endEditing();
    // Ending the editing may have added typed tokens after it; the clicked one keeps its place.
    selectToken(index);
    if (delegate())
        delegate()->didClickOnToken(this);
}
