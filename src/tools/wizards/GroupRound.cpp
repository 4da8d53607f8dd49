#include "tools/wizards/GroupRound.h"

using namespace Intp;

bool TGroupRound::Start(const std::vector<TMacAddr>& macs, TDuration guard, const TStarter& starter)
{
    Abandon();
    const TAskedBy asker(TAsker::Operator);
    for (size_t position = macs.size(); position-- > 0;)
    {
        const TMacAddr mac = macs[position];
        TDevice* device = GetDevice(mac);
        const TSessionId session = device ? starter(*device, position, this) : TSessionId();
        if (!session)
        {
            m_Listener.OnAnswer(mac, false);
            continue;
        }
        m_Awaited[mac] = session;

        // A reply goes to the oldest session of its command, which must not be one of an earlier round.
        for (auto [old, end] = m_Abandoned.equal_range(mac); old != end; ++old)
            if (old->second.Command == session.Command)
            {
                EndSession(old->second);
                m_Abandoned.erase(old);
                break;
            }
    }
    if (!m_Awaited.empty())
        m_ErrorTime.StartOnce(guard);
    return !m_Awaited.empty();
}

void TGroupRound::GiveUp()
{
    for (const auto& [mac, session] : m_Awaited)
        m_Listener.OnAnswer(mac, false);
    Abandon();
}

void TGroupRound::Abandon()
{
    m_ErrorTime.Stop();
    m_Abandoned.merge(m_Awaited);
}

void TGroupRound::OnResult(const TResult& result)
{
    const auto awaited = m_Awaited.find(result.Mac);
    if (awaited != m_Awaited.end() && awaited->second == result.Session)
        Answer(result.Mac, result.Status == stOk);
}

void TGroupRound::EventOnDeviceDeleted(TMacAddr mac)
{
    const auto awaited = m_Awaited.find(mac);
    if (awaited == m_Awaited.end())
        return;
    EndSession(awaited->second);
    Answer(mac, false);
}

void TGroupRound::Answer(TMacAddr mac, bool isDone)
{
    m_Awaited.erase(mac);
    m_Listener.OnAnswer(mac, isDone);
    if (!m_Awaited.empty())
        return;
    m_ErrorTime.Stop();
    m_Listener.OnRoundCompleted();
}
