/*
 * Opens the folder itself and takes a flock on that descriptor, so closing it is all that
 * releasing the lock needs.
 */
#include "StagingLock.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

StagingLock::StagingLock(const QString& folder)
{
    m_fd = ::open(QFile::encodeName(folder).constData(),
                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

StagingLock::~StagingLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}
