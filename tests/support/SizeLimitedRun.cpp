/*
 * Forks a child that lowers its own file size limit, runs the callback and sends the resulting
 * text back through a pipe. The parent keeps its own limits, reads the text and then collects the
 * exit status.
 */
#include "SizeLimitedRun.h"

#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

QString SizeLimitedRun::errorOf(qint64 limit, const std::function<QString()>& write)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit size{rlim_t(limit), rlim_t(limit)};
        ::setrlimit(RLIMIT_FSIZE, &size);
        const QByteArray error = write().toUtf8();
        const ssize_t sent = ::write(pipeEnds[1], error.constData(), size_t(error.size()));
        ::_exit(sent == error.size() ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    // Reading to the end comes before waitpid: a child with more text than the pipe holds would
    // otherwise block while the parent waits for it.
    QByteArray received;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        received.append(buffer, n);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? QString::fromUtf8(received)
                                                         : QStringLiteral("child failed");
}
