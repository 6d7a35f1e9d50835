#pragma once

#include <QObject>
#include <QString>

struct AvahiClient;
struct AvahiEntryGroup;
struct AvahiGLibPoll;

// Publishes one TCP service in the local domain through the Avahi daemon. Avahi's GLib poll
// runs on the default main context, which the GUI thread's GLib event dispatcher serves, so
// every callback arrives on that thread. The empty name is the computer's host name; a name
// taken, by another host or by another program on this one, is replaced by Avahi's alternative
// ("name #2", then "name #3" ...).
class ServicePublisher : public QObject {
    Q_OBJECT

public:
    // How often a name taken on this computer is replaced before the publication fails.
    static constexpr int maxRenames = 20;

    explicit ServicePublisher(QString type, QObject* parent = nullptr);
    ~ServicePublisher() override;

    void publish(quint16 port);
    // Withdraws the publication; says stopped() when one was made.
    void withdraw();

signals:
    void published(const QString& name, quint16 port);
    void failed(const QString& name, const QString& reason);
    void stopped();

private:
    static void clientChanged(AvahiClient* client, int state, void* self);
    static void groupChanged(AvahiEntryGroup* group, int state, void* self);
    void addService(AvahiClient* client);
    int addEntry();
    void takeAlternativeName();
    void fail(const QString& reason);
    void release();

    QString m_type;
    QString m_name;
    quint16 m_port = 0;
    int m_generation = 0;
    AvahiGLibPoll* m_poll = nullptr;
    AvahiClient* m_client = nullptr;
    AvahiEntryGroup* m_group = nullptr;
};
