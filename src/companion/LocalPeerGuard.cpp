/*
 * Decides whether a peer is local by comparing its plain address with loopback, link-local and the
 * interface subnets.
 */
#include "LocalPeerGuard.h"

#include <QNetworkInterface>

QList<QNetworkAddressEntry> LocalPeerGuard::systemEntries()
{
    QList<QNetworkAddressEntry> entries;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        if (interface.flags().testFlag(QNetworkInterface::IsUp))
            entries += interface.addressEntries();
    }
    return entries;
}

LocalPeerGuard::LocalPeerGuard(QList<QNetworkAddressEntry> entries) : m_entries(std::move(entries))
{
}

QHostAddress LocalPeerGuard::plain(const QHostAddress& peer)
{
    bool isV4 = false;
    const quint32 v4 = peer.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4) : peer;
}

bool LocalPeerGuard::isLocal(const QHostAddress& peer) const
{
    // Entries are compared by protocol below, so an IPv4 peer still in its mapped IPv6 form would
    // miss its own IPv4 subnet.
    const QHostAddress address = plain(peer);
    if (address.isNull())
        return false;
    if (address.isLoopback() || address.isLinkLocal())
        return true;
    // A given list is used even when empty; then only loopback and link-local peers pass.
    const QList<QNetworkAddressEntry> entries = m_entries ? *m_entries : systemEntries();
    for (const QNetworkAddressEntry& entry : entries) {
        if (entry.ip().protocol() != address.protocol() || entry.prefixLength() < 0)
            continue;
        // With a prefix length of 24, the first 24 bits must agree.
        if (address.isInSubnet(entry.ip(), entry.prefixLength()))
            return true;
    }
    return false;
}
