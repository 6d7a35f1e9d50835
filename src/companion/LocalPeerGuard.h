#pragma once

#include <QHostAddress>
#include <QList>
#include <QNetworkAddressEntry>

// Tells whether a peer is on one of this computer's own networks: in the subnet of one of its
// interface addresses, link-local or loopback. The interface list can be injected by tests.
class LocalPeerGuard {
public:
    // The machine's interface addresses as they are now.
    static QList<QNetworkAddressEntry> systemEntries();

    explicit LocalPeerGuard(QList<QNetworkAddressEntry> entries = systemEntries());

    bool isLocal(const QHostAddress& peer) const;
    // An IPv4 peer on the dual-stack listener arrives as "::ffff:a.b.c.d"; its IPv4 form.
    static QHostAddress plain(const QHostAddress& peer);

private:
    QList<QNetworkAddressEntry> m_entries;
};
