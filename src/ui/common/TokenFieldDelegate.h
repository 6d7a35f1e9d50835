#pragma once

#include "TokenAttachmentCell.h"

#include <QStringList>

#include <optional>

class TokenField;

// What the owner of a token field may answer. Every operation has an answer that leaves the
// field to itself, so an owner overrides only what it needs.
class TokenFieldDelegate {
public:
    virtual ~TokenFieldDelegate() = default;

    // Completions offered for the text being typed, which would become the token at
    // tokenIndex; selectedIndex (-1: none) is the completion to preselect.
    virtual QStringList completionsForSubstring(TokenField* field, const QString& substring,
                                                int tokenIndex, int* selectedIndex)
    {
        Q_UNUSED(field);
        Q_UNUSED(substring);
        Q_UNUSED(tokenIndex);
        Q_UNUSED(selectedIndex);
        return {};
    }
    // The tokens to insert at index in place of the typed ones.
    virtual QStringList shouldAddObjects(TokenField* field, const QStringList& tokens, int index)
    {
        Q_UNUSED(field);
        Q_UNUSED(index);
        return tokens;
    }
    // A cell of the owner's own for the token; none lets the field draw it.
    virtual std::optional<TokenAttachmentCell>
    attachmentCellForRepresentedObject(TokenField* field, const QString& token)
    {
        Q_UNUSED(field);
        Q_UNUSED(token);
        return std::nullopt;
    }
    // The user clicked a token, which is now selected.
    virtual void didClickOnToken(TokenField* field) { Q_UNUSED(field); }
};
