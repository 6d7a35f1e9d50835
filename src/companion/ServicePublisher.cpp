/*
 * Registers one service with the Avahi daemon and reports the outcome through signals. publish()
 * sets up the poll and the client; once the client reports that it is running, addService()
 * creates the entry group, adds the entry and commits it, and groupChanged() then emits
 * published(). Errors go through fail(), which emits at once but queues the release, with
 * m_generation telling a stale release from a current one.
 */
#include "ServicePublisher.h"

#include <QAbstractEventDispatcher>

#include <avahi-client/client.h>
#include <avahi-client/publish.h>
#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-glib/glib-watch.h>

namespace {

// Avahi's callbacks need the GLib main context to be served; other dispatchers never do.
bool dispatcherRunsGlib()
{
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    return dispatcher && dispatcher->inherits("QEventDispatcherGlib");
}

QString errorText(int error)
{
    return QString::fromUtf8(avahi_strerror(error));
}

} // namespace

ServicePublisher::ServicePublisher(QString type, QObject* parent)
    : QObject(parent), m_type(std::move(type))
{
}

ServicePublisher::~ServicePublisher()
{
    release();
}

void ServicePublisher::publish(quint16 port)
{
    // A repeated call replaces the earlier publication without emitting stopped().
    release();
    // Outdates a release still queued by fail(): one queued at generation 2 finds 3 here and
    // leaves the new client alone.
    ++m_generation;
    m_port = port;
    m_name.clear();
    if (!dispatcherRunsGlib()) {
        emit failed(m_name, tr("The event loop does not serve the GLib main context"));
        return;
    }
    m_poll = avahi_glib_poll_new(nullptr, G_PRIORITY_DEFAULT);
    int error = 0;
    // The client may call back from inside avahi_client_new, with the client as argument.
    m_client = avahi_client_new(
        avahi_glib_poll_get(m_poll), AvahiClientFlags(0),
        [](AvahiClient* c, AvahiClientState s, void* self) { clientChanged(c, s, self); }, this,
        &error);
    if (!m_client) {
        emit failed(m_name, errorText(error));
        release();
    }
}

void ServicePublisher::withdraw()
{
    // Read before release() clears the pointer. An attempt that never got as far as a group is
    // withdrawn without a signal.
    const bool wasPublished = m_group != nullptr;
    release();
    if (wasPublished)
        emit stopped();
}

void ServicePublisher::release()
{
    // The order matters: freeing the client also frees its groups, and the client still uses the
    // poll. Clearing the pointers makes a second call harmless.
    if (m_group)
        avahi_entry_group_free(m_group);
    m_group = nullptr;
    if (m_client)
        avahi_client_free(m_client);
    m_client = nullptr;
    if (m_poll)
        avahi_glib_poll_free(m_poll);
    m_poll = nullptr;
}

// Avahi's objects are not freed inside their own callbacks: the release waits for the event loop,
// unless another publication has begun by then.
void ServicePublisher::fail(const QString& reason)
{
    emit failed(m_name, reason);
    const int generation = ++m_generation;
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
            if (generation == m_generation)
                release();
        },
        Qt::QueuedConnection);
}

void ServicePublisher::clientChanged(AvahiClient* client, int state, void* self)
{
    auto* publisher = static_cast<ServicePublisher*>(self);
    // The group check keeps a client that reports running again from adding the service twice.
    if (state == AVAHI_CLIENT_S_RUNNING && !publisher->m_group)
        publisher->addService(client);
    else if (state == AVAHI_CLIENT_FAILURE)
        publisher->fail(errorText(avahi_client_errno(client)));
}

void ServicePublisher::addService(AvahiClient* client)
{
    // Filled only when empty, so that an alternative name chosen after a collision survives the
    // next call.
    if (m_name.isEmpty())
        m_name = QString::fromUtf8(avahi_client_get_host_name(client));
    // After a collision groupChanged() calls this again with the group already made, and it is
    // reused.
    if (!m_group) {
        m_group = avahi_entry_group_new(
            client,
            [](AvahiEntryGroup* g, AvahiEntryGroupState s, void* self) {
                groupChanged(g, s, self);
            },
            this);
    }
    if (!m_group) {
        fail(errorText(avahi_client_errno(client)));
        return;
    }
    int result = addEntry();
    // Another program on this computer, a second copy of this one, has the name already.
    for (int renames = 0; result == AVAHI_ERR_COLLISION && renames < maxRenames; ++renames) {
        takeAlternativeName();
        avahi_entry_group_reset(m_group);
        result = addEntry();
    }
    // The commit is tried only when the entry was added; the sign of result then tells which of
    // the two errors to report.
    if (result < 0 || avahi_entry_group_commit(m_group) < 0)
        fail(errorText(result < 0 ? result : avahi_client_errno(client)));
}

int ServicePublisher::addEntry()
{
    return avahi_entry_group_add_service(m_group, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC,
                                         AvahiPublishFlags(0), m_name.toUtf8().constData(),
                                         m_type.toUtf8().constData(), nullptr, nullptr, m_port,
                                         nullptr);
}

void ServicePublisher::takeAlternativeName()
{
    // Avahi allocates the returned string, so it is copied and then given back with avahi_free().
    char* other = avahi_alternative_service_name(m_name.toUtf8().constData());
    m_name = QString::fromUtf8(other);
    avahi_free(other);
}

void ServicePublisher::groupChanged(AvahiEntryGroup* group, int state, void* self)
{
    auto* publisher = static_cast<ServicePublisher*>(self);
    switch (state) {
    case AVAHI_ENTRY_GROUP_ESTABLISHED:
        emit publisher->published(publisher->m_name, publisher->m_port);
        break;
    case AVAHI_ENTRY_GROUP_COLLISION:
        // Here the collision shows up after the commit. The group must be emptied before
        // addService() fills it again under the new name.
        publisher->takeAlternativeName();
        avahi_entry_group_reset(group);
        publisher->addService(avahi_entry_group_get_client(group));
        break;
    case AVAHI_ENTRY_GROUP_FAILURE:
        publisher->fail(errorText(avahi_client_errno(avahi_entry_group_get_client(group))));
        break;
    default:
        break;
    }
}
