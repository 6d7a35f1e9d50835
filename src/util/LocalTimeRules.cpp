#include "LocalTimeRules.h"

#include <QByteArray>
#include <QMutex>
#include <QtGlobal>

#include <ctime>
#include <sys/stat.h>

namespace {

constexpr const char* kZoneFile = "/etc/localtime";

struct State {
    QMutex mutex;
    bool named = false; // TZ was set here
    struct stat file {};
};

State& state()
{
    static State s;
    return s;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

} // namespace

void LocalTimeRules::settle()
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    if (!s.named && qEnvironmentVariableIsSet("TZ"))
        return; // the user's zone
    struct stat file {};
    // Without a zone file the C library's own default (UTC) stays in force.
    if (::stat(kZoneFile, &file) != 0) {
        if (s.named)
            qunsetenv("TZ");
        s.named = false;
        return;
    }
    if (s.named && sameFile(file, s.file))
        return;
    // With TZ unset, tzset() reads the zone file again if it changed; naming the same file then
    // keeps those rules without further checks.
    if (s.named)
        qunsetenv("TZ");
    tzset();
    qputenv("TZ", QByteArray(":") + kZoneFile);
    s.named = true;
    s.file = file;
}
