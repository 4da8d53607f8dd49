// Lets each user run the program only once on a network: a second start calls the first one instead.
#pragma once

#include <QLocalServer>

#include <functional>

class TSingleInstance
{
public:
    static QString SocketName();

    // False when the program is running already. It has then been called.
    bool Claim();
    void OnCalled(std::function<void()> handler);

private:
    QLocalServer m_Server;
};
