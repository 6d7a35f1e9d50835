#pragma once

#include <QHash>
#include <QString>

// Small secrets kept apart from the settings, as named items of text. The application's store
// is a file in its configuration folder that only its owner may read; tests install a fake.
class SecretStore {
public:
    struct Contents {
        // Whether the store exists at all (a file that was written once).
        bool present = false;
        QHash<QString, QString> items;
        // Null when the store could be read; otherwise why not, and then there are no items.
        QString error;
    };

    virtual ~SecretStore() = default;

    virtual Contents read() const = 0;
    // Where the store lives, as the user finds it: removing it there removes every item.
    virtual QString location() const = 0;
    // Sets the given items in one write: a non-empty text stores the item, an empty one removes
    // it. Null on success; otherwise the reason, and the store is as it was.
    virtual QString write(const QHash<QString, QString>& changes) = 0;

    // The store in use: the application's file unless a test installed another.
    static SecretStore* shared();
    // nullptr goes back to the application's file.
    static void setShared(SecretStore* store);
};
