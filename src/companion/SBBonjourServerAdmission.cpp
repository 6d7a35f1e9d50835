// Which connections reach a transfer: peers on this computer's networks that the user allowed.
#include "SBBonjourServer.h"

#include "CompanionLink.h"
#include "LocalPeerGuard.h"
#include "platform/UserDefaults.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <utility>

// Takes the whole queue in one call, since one signal can stand for several connections. The
// listener is tested again each round because stopBroadcasting() sets it to null, and admitting a
// peer emits signals and calls the approver, whose code may stop the service.
void SBBonjourServer::acceptPending()
{
    while (m_socketPub && m_socketPub->hasPendingConnections())
        admit(m_socketPub->nextPendingConnection());
}

void SBBonjourServer::admit(QTcpSocket* socket)
{
    auto* link = new CompanionLink(socket, m_limits.idleMs, this);
    // Connected before the peer is judged, so that one leaving while it waits still reaches
    // dropWaiting() through socketDidDisconnect().
    connect(link, &CompanionLink::closed, this,
            [this, link](const QString& error) { socketDidDisconnect(link, error); });
    const QHostAddress peer = LocalPeerGuard::plain(socket->peerAddress());
    const QString address = peer.toString();
    if (!m_guard->isLocal(peer)) {
        refuse(link,
               QStringLiteral("    Refused %1: not on this computer's networks").arg(address));
        return;
    }
    if (isApproved(address))
        socketDidAcceptNewSocket(link);
    else
        queueForApproval(link, address);
}

void SBBonjourServer::refuse(CompanionLink* link, const QString& reason)
{
    logMessage(reason);
    // The signals are cut before the close, so that closing cannot come back through
    // socketDidDisconnect() for a link already dealt with here.
    link->disconnect(this);
    link->close();
    link->deleteLater();
}

bool SBBonjourServer::isApproved(const QString& address)
{
    return UserDefaults::stringListForKey(approvedPeersKey).contains(address);
}

// A waiting connection gets nothing, so the running transfer goes on undisturbed.
void SBBonjourServer::queueForApproval(CompanionLink* link, const QString& address)
{
    const bool asked = std::any_of(m_waiting.cbegin(), m_waiting.cend(),
                                   [&](const Waiting& w) { return w.address == address; });
    if (asked || address == m_asking) {
        refuse(link, QStringLiteral("    Refused %1: already waiting for approval").arg(address));
        return;
    }
    // The peer being asked about stays in the list until its answer, so it counts too: with a
    // limit of 4, one is asked about and three queue behind it.
    if (m_waiting.size() >= m_limits.maxWaiting) {
        refuse(link, QStringLiteral("    Refused %1: too many connections waiting").arg(address));
        return;
    }
    logMessage(QStringLiteral("    Waiting for approval of %1").arg(address));
    m_waiting.append({link, address});
    askNext();
}

// One question at a time; an address allowed meanwhile needs no question.
void SBBonjourServer::askNext()
{
    while (m_asking.isEmpty() && !m_waiting.isEmpty()) {
        const QString address = m_waiting.first().address;
        if (isApproved(address)) {
            socketDidAcceptNewSocket(takeWaiting(address));
            continue;
        }
        m_asking = address;
        // The number ties an answer to its question; it is raised before the approver runs,
        // because the answer may come inside that call.
        const int question = ++m_question;
        m_questionTimer.start(m_limits.approvalMs);
        if (!m_approver) {
            answered(question, false);
            continue;
        }
        auto withdraw =
            m_approver(address, [this, question](bool allow) { answered(question, allow); });
        // If the approver answered at once, answered() has cleared m_asking and may already have
        // asked about the next peer. With question 1 answered inside the call and question 2 now
        // open, 1 no longer equals 2, and the withdrawal of question 1 must not replace that of
        // question 2.
        if (question == m_question && !m_asking.isEmpty())
            m_withdrawQuestion = std::move(withdraw);
    }
}

void SBBonjourServer::answered(int question, bool allow)
{
    // Drops a second answer, as m_asking is empty by then, and a late one: withdrawing question 3
    // raises the number to 4, so an answer to 3 no longer matches.
    if (question != m_question || m_asking.isEmpty())
        return;
    const QString address = m_asking;
    m_asking.clear();
    m_withdrawQuestion = {};
    m_questionTimer.stop();
    CompanionLink* link = takeWaiting(address);
    if (allow) {
        QStringList approved = UserDefaults::stringListForKey(approvedPeersKey);
        approved.append(address);
        UserDefaults::setValue(approvedPeersKey, approved);
        logMessage(QStringLiteral("    Allowed %1").arg(address));
        if (link)
            socketDidAcceptNewSocket(link);
    } else if (link) {
        refuse(link, QStringLiteral("    Denied %1").arg(address));
    }
    askNext();
}

CompanionLink* SBBonjourServer::takeWaiting(const QString& address)
{
    // The first match is the only one, since queueForApproval() refuses a second connection from a
    // waiting address.
    for (qsizetype i = 0; i < m_waiting.size(); ++i) {
        if (m_waiting.at(i).address == address)
            return m_waiting.takeAt(i).link;
    }
    return nullptr;
}

// A peer that leaves while the user is asked about it takes the question along: there is no one
// left to allow, and when it comes back it is asked anew.
void SBBonjourServer::dropWaiting(CompanionLink* link)
{
    const auto gone = std::find_if(m_waiting.cbegin(), m_waiting.cend(),
                                   [link](const Waiting& w) { return w.link == link; });
    if (gone == m_waiting.cend())
        return;
    // Copied, because erasing the entry ends the life of the string it holds.
    const QString address = gone->address;
    m_waiting.erase(gone);
    if (address != m_asking)
        return;
    logMessage(QStringLiteral("    %1 left before an answer").arg(address));
    withdrawQuestion();
    askNext();
}

void SBBonjourServer::withdrawQuestion()
{
    // All state is cleared and the number raised before the callback runs, so an answer it gives
    // on the way out is ignored by answered().
    const std::function<void()> withdraw = std::exchange(m_withdrawQuestion, {});
    m_questionTimer.stop();
    m_asking.clear();
    ++m_question;
    if (withdraw)
        withdraw();
}
