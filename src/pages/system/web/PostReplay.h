// Sends form posts to many devices, a few dozen at a time, and shows each one's progress in its state bits.
#pragma once

#include "pages/system/web/PostExchange.h"

#include <QNetworkAccessManager>

#include <deque>

class TPostReplay
{
public:
    using THandler = std::function<void(const TPostResult&)>;

    TPostReplay();

    // A device that is not logged in when its turn comes gets no post, and fails.
    void Send(TPostOrder order, THandler onResult);

private:
    struct TWaiting
    {
        TPostOrder Order;
        THandler OnResult;
    };

    void StartWaiting();

    std::deque<TWaiting> m_Waiting;
    QNetworkAccessManager m_Network;
    QObject m_Running; // owns the exchanges, which must end before the network does
    int m_RunningCount = 0;
};
