#pragma once

#include "FakeUserNotificationCenter.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A fresh home for one test: the standard paths in test mode under a temporary HOME, so that
// the documents folder and the settings start empty, and the store and the inventory list back
// in their state of creation; reminders go to a fake instead of the desktop. Everything is
// removed again at the end.
class TempInventory {
public:
    TempInventory();
    ~TempInventory();
    TempInventory(const TempInventory&) = delete;
    TempInventory& operator=(const TempInventory&) = delete;

    QString documentsFolder() const;
    // Path of a file inside the documents folder.
    QString path(const QString& relative) const;
    // The data file of the primary inventory, or of the inventory with the given file ID.
    QString dataFile(const QString& fileID = {}) const;

    void write(const QString& relative, const QByteArray& bytes) const;
    QByteArray read(const QString& relative) const;
    bool exists(const QString& relative) const;

    FakeUserNotificationCenter& reminders() { return m_reminders; }

private:
    static void resetStores();

    QTemporaryDir m_home;
    QByteArray m_previousHome;
    FakeUserNotificationCenter m_reminders;
};
