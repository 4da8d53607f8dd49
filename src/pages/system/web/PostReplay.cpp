#include "pages/system/web/PostReplay.h"

#include <QNetworkProxy>

using namespace Intp;

namespace
{

constexpr int MostAtOnce = 32;

void ShowProgress(TMacAddr mac, int state)
{
    TDevice* device = GetDevice(mac);
    if (!device)
        return;
    // Of two posts that overlap, the one that failed is the one to be seen.
    if (state == dsPostDone && device->HasState(dsPostFailed))
        state = dsPostFailed;
    device->ClearState((dsPostPending | dsPostDone | dsPostFailed) & ~state);
    device->SetState(state);
}

} // namespace

TPostReplay::TPostReplay()
{
    m_Network.setProxy(QNetworkProxy::NoProxy);
}

void TPostReplay::Send(TPostOrder order, THandler onResult)
{
    const TMacAddr mac = order.Site.Mac;
    ShowProgress(mac, dsPostPending);
    m_Waiting.push_back({std::move(order), [mac, onResult = std::move(onResult)](const TPostResult& result) {
                             const bool isDone = result.Outcome == TPostResult::TOutcome::Done;
                             ShowProgress(mac, isDone ? dsPostDone : dsPostFailed);
                             onResult(result);
                         }});
    StartWaiting();
}

void TPostReplay::StartWaiting()
{
    while (m_RunningCount < MostAtOnce && !m_Waiting.empty())
    {
        TWaiting next = std::move(m_Waiting.front());
        m_Waiting.pop_front();
        const TDeviceSite& site = next.Order.Site;
        if (!site.Device() || !site.Device()->IsLogin() || site.AwaitsWebLogin())
        {
            next.OnResult({});
            continue;
        }

        ++m_RunningCount;
        auto* exchange = new TPostExchange(m_Network, std::move(next.Order),
                                           [this, onResult = std::move(next.OnResult)](const TPostResult& result) {
                                               --m_RunningCount;
                                               onResult(result);
                                               StartWaiting();
                                           });
        exchange->setParent(&m_Running);
    }
}
