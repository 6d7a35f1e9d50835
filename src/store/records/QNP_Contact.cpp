/*
 * Maps a contact's members to their stored keys, which here equal the member names; renaming a
 * member must leave its key text as it is.
 */
#include "QNP_Contact.h"

#include "store/mapping/RecordOfImpl.h"

template class RecordOf<QNP_Contact>;

const KeyTable<QNP_Contact>& QNP_Contact::keyTable()
{
    using R = QNP_Contact;
    static const KeyTable<R> table({
        field("ID", "ID", &R::ID),
        field("name", "name", &R::name),
        field("notes", "notes", &R::notes),
        field("address", "address", &R::address),
        field("email", "email", &R::email),
        field("phone", "phone", &R::phone),
        field("photo", "photo", &R::photo),
    });
    return table;
}
