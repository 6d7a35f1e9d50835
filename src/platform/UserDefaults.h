#pragma once

#include <QStringList>
#include <QVariant>

// The user's settings, kept by QSettings in the application's configuration folder and synced
// to disk after each write. An absent key and a key holding NO stay distinct (contains()).
class UserDefaults {
public:
    static bool contains(const QString& key);
    static QVariant value(const QString& key, const QVariant& fallback = {});
    // Absent keys give NO, 0, a null text and an empty list.
    static bool boolForKey(const QString& key);
    static qint64 integerForKey(const QString& key);
    static QString stringForKey(const QString& key);
    static QStringList stringListForKey(const QString& key);
    // The stored flag; without one, the initial value, written at once.
    static bool boolForKeyOrWrite(const QString& key, bool initial);

    static void setValue(const QString& key, const QVariant& value);
    static void removeObjectForKey(const QString& key);
    // The settings file; it follows the standard paths (and their test mode).
    static QString filePath();
};
