#include "app/SingleInstance.h"

#include "ui/Text.h"

#include <QDir>
#include <QLocalSocket>

QString TSingleInstance::SocketName()
{
    return QString("%1-%2").arg(Ui::ProductName).arg(qHash(QDir::homePath(), 0), 0, 16);
}

// An abstract socket goes with its process, so a crash leaves no stale lock. It also belongs to one network
// namespace, so a station in the lab can run beside the real one.
bool TSingleInstance::Claim()
{
    m_Server.setSocketOptions(QLocalServer::AbstractNamespaceOption);
    if (m_Server.listen(SocketName()))
        return true;

    QLocalSocket call;
    call.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    call.connectToServer(SocketName());
    return !call.waitForConnected(1000);
}

void TSingleInstance::OnCalled(std::function<void()> handler)
{
    QObject::connect(&m_Server, &QLocalServer::newConnection, [this, handler = std::move(handler)] {
        delete m_Server.nextPendingConnection();
        handler();
    });
}
