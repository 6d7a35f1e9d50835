#include "SBBonjourServer.h"

SBBonjourServer::SBBonjourServer(QObject* parent) : QObject(parent) {}

void SBBonjourServer::startBroadCasting()
{
    if (!m_commLog)
        m_commLog = std::make_shared<QStringList>();
    m_broadcasting = true;
}

void SBBonjourServer::stopBroadcasting()
{
    m_broadcasting = false;
}
