#include "pages/system/transfer/TransferRunner.h"

#include "protocol/sessions/Transfers.h"

#include <algorithm>
#include <span>

using namespace Intp;

namespace Transfer
{

Ui::TPicture TRowStatus::Picture() const
{
    using enum Ui::TPicture;
    constexpr std::array pictures{None, Running, WritingFlash, Done, Failed, TimedOut};
    return pictures.at(size_t(State));
}

TRowStatus Failure(const QString& text)
{
    return {TState::Failed, text};
}

TRowStatus FailureOf(TStatus status)
{
    if (status == stTimeout)
        return {TState::TimedOut, "Timeout"};
    return Failure(QString::asprintf("Error: 0x%04x", status));
}

TRowStatus InitializeError()
{
    return Failure("Initialize Error");
}

bool TRunner::Start(const std::vector<TMacAddr>& devices, TPolicy policy)
{
    Abandon();
    m_Policy = std::move(policy);
    for (const TMacAddr mac : devices)
        if (m_Index.emplace(mac, m_Jobs.size()).second)
            m_Jobs.push_back({mac});
    const bool toEveryone = m_Policy.KeepAliveTo == TPolicy::TKeepAliveTo::Everyone;
    if (toEveryone)
        KeepAlive();
    StartBatch();
    m_Running = m_InFlight > 0;
    if (!toEveryone)
        KeepAlive();
    if (!m_Running)
        m_KeepAlive.Stop();
    return m_Running;
}

TDuration TRunner::KeepAliveInterval(size_t roundSize, int requestsPerMillisecond)
{
    constexpr int64_t ShareOfSender = 5; // the round takes a fifth
    const TDuration interval{ShareOfSender * int64_t(roundSize) / std::max(1, requestsPerMillisecond)};
    return std::clamp(interval, ShortestKeepAlive, LongestKeepAlive);
}

void TRunner::Abandon()
{
    m_Resume.Stop();
    m_KeepAlive.Stop();
    m_Jobs.clear();
    m_Index.clear();
    m_Next = 0;
    m_InFlight = 0;
    m_Running = false;
}

bool TRunner::IsAnyDone() const
{
    return std::ranges::any_of(m_Jobs, [](const TJob& job) { return job.Status.State == TState::Done; });
}

void TRunner::OnResult(const TResult& result)
{
    TJob* const job = Find(result.Mac);
    if (!job || job->Session != result.Session || !(job->HoldsBatch || result.Final))
        return;
    Apply(*job, result);
    GoOn();
}

void TRunner::OnDeviceDeleted(TMacAddr mac)
{
    TJob* const job = Find(mac);
    if (!job || !(job->HoldsBatch || job->Status.State == TState::Waiting))
        return;
    EndSession(job->Session);
    End(*job, job->HoldsBatch ? m_Policy.Lost : InitializeError());
    // Devices are usually deleted all at once, so the next one may be about to go as well.
    m_Resume.StartOnce({});
}

void TRunner::Apply(TJob& job, const TResult& result)
{
    TDevice* const device = result.Device();
    const uint32_t code = result.Progress.value_or(TProgress{}).Code;
    if (!device)
        End(job, m_Policy.Lost);
    else if (job.Then)
    {
        const TAskedBy asker(TAsker::Operator);
        Follow(job, std::exchange(job.Then, {})(*device, result.Status));
    }
    else if (result.Status != stOk)
        End(job, FailureOf(result.Status));
    else if (code == tcFailed)
        OnDeviceFailure(job, result.Final);
    else if (result.Final)
        End(job, m_Policy.Outcome(*device));
    else if (code == tcWritingFlash)
        SetStatus(job, {TState::WritingFlash, "Writing flash"});
}

void TRunner::OnDeviceFailure(TJob& job, bool isFinal)
{
    using enum TPolicy::TAfterFailure;
    const TSessionId session = job.Session;
    if (m_Policy.AfterFailure == AwaitLastWord && !isFinal && m_Next < m_Jobs.size())
        SetStatus(job, Failure("Error"));
    else
        End(job, Failure("Error"));
    if (m_Policy.AfterFailure != Forget)
        job.Session = session;
}

void TRunner::GoOn()
{
    if (!m_Running || m_InFlight > 0)
        return;
    if (m_Next < m_Jobs.size())
        StartBatch();
    m_Running = m_InFlight > 0;
    if (m_Running)
        return;
    m_KeepAlive.Stop();
    OnFinished();
}

void TRunner::StartBatch()
{
    const int limit = m_Policy.Limit();
    while (m_InFlight < limit && m_Next < m_Jobs.size())
    {
        TJob& job = m_Jobs[m_Next++];
        if (job.Status.State != TState::Waiting)
            continue;
        TDevice* const device = GetDevice(job.Mac);
        const TAskedBy asker(TAsker::Operator);
        Follow(job, device ? m_Policy.Start(*device, *this) : InitializeError());
    }
}

// A walk of the run's devices, so it comes only at the start and on the interval, never with each batch. A device
// whose transfer is under way is not sent one: the transfer itself is its traffic. The next round is spaced by what
// this one cost. It goes ahead of the station's own polls, whose queue would otherwise let the logins lapse, but
// behind the transfers, so that a round does not hold up the run that it keeps.
void TRunner::KeepAlive()
{
    if (!m_Policy.KeepAlive)
        return;
    const TAskedBy asker(TAsker::Upkeep);
    const bool toEveryone = m_Policy.KeepAliveTo == TPolicy::TKeepAliveTo::Everyone;
    size_t sent = 0;
    for (const TJob& job : std::span(m_Jobs).subspan(toEveryone ? 0 : m_Next))
        if (TDevice* const device = GetDevice(job.Mac); device && device->IsLogin() && !job.HoldsBatch)
        {
            m_Policy.KeepAlive(*device);
            ++sent;
        }
    m_KeepAlive.StartOnce(KeepAliveInterval(sent, SessionCallback().RequestsPerMillisecond()));
}

void TRunner::Follow(TJob& job, TStart start)
{
    if (!start.Session)
    {
        End(job, start.Refusal);
        return;
    }
    job.Session = start.Session;
    job.Then = std::move(start.Then);
    if (!std::exchange(job.HoldsBatch, true))
        ++m_InFlight;
    SetStatus(job, {TState::Running, m_Policy.RunningText});
}

void TRunner::End(TJob& job, const TRowStatus& status)
{
    job.Session = {};
    if (std::exchange(job.HoldsBatch, false))
        --m_InFlight;
    SetStatus(job, status);
}

void TRunner::SetStatus(TJob& job, const TRowStatus& status)
{
    if (std::exchange(job.Status, status) != status)
        OnStatus(job.Mac, status);
}

TRunner::TJob* TRunner::Find(TMacAddr mac)
{
    const auto entry = m_Index.find(mac);
    return m_Running && entry != m_Index.end() ? &m_Jobs[entry->second] : nullptr;
}

} // namespace Transfer
