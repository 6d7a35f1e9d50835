#pragma once

#include <QHostAddress>
#include <QList>
#include <QNetworkAddressEntry>

#include <optional>

// Tells whether a peer is on one of this computer's own networks: in the subnet of one of its
// interface addresses, link-local or loopback. Without a given list the machine's interfaces
// are read at each check, since the computer may have joined another network meanwhile.
class LocalPeerGuard {
public:
    // The machine's interface addresses as they are now.
    static QList<QNetworkAddressEntry> systemEntries();

    LocalPeerGuard() = default;
    explicit LocalPeerGuard(QList<QNetworkAddressEntry> entries);

    bool isLocal(const QHostAddress& peer) const;
    // An IPv4 peer on the dual-stack listener arrives as "::ffff:a.b.c.d"; its IPv4 form.
    static QHostAddress plain(const QHostAddress& peer);

private:
    std::optional<QList<QNetworkAddressEntry>> m_entries;
};
